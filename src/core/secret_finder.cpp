#include "core/secret_finder.h"

#include <QUrl>
#include <algorithm>

namespace tovik {

namespace {

// Letters and digits, and every byte of a character beyond ASCII.
bool isWordByte(char c)
{
    const uchar b = uchar(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

QByteArray formEncoded(QByteArray percentEncoded)
{
    return percentEncoded.replace("%20", "+");
}

QByteArray lowerEscapes(QByteArray text)
{
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '%') {
            text[i + 1] = asciiLower(text[i + 1]);
            text[i + 2] = asciiLower(text[i + 2]);
        }
    }
    return text;
}

// Every way a value is written into an address, in a fixed order: the order
// names the marks, so a file written earlier reads back the same.
QList<QByteArray> formsOf(const QString &value)
{
    const QByteArray component = QUrl::toPercentEncoding(value, QByteArrayLiteral("!*'()"));
    const QByteArray full = QUrl::toPercentEncoding(value);
    const QList<QByteArray> upper = {component, value.toUtf8(), full, formEncoded(full), formEncoded(component)};
    QList<QByteArray> forms = upper;
    for (const qsizetype kind : {0, 2, 3, 4})
        forms.append(lowerEscapes(upper[kind]));
    return forms;
}

// Equal texts, the two hexadecimal digits of each escape in either case.
bool sameEscaped(QByteArrayView text, QByteArrayView form)
{
    if (text.size() != form.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool inEscape = (i >= 1 && form[i - 1] == '%') || (i >= 2 && form[i - 2] == '%');
        if (text[i] != form[i] && !(inEscape && asciiUpper(text[i]) == asciiUpper(form[i])))
            return false;
    }
    return true;
}

QStringList distinctValues(const QStringList &values)
{
    QStringList distinct;
    for (const QString &value : values) {
        if (!value.isEmpty() && !distinct.contains(value))
            distinct.append(value);
    }
    return distinct;
}

}  // namespace

SecretFinder::SecretFinder(const AccountSecrets &secrets)
{
    for (const bool secret : {false, true}) {
        const QStringList values = distinctValues(secret ? secrets.passwords : secrets.names);
        for (qsizetype n = 0; n < values.size(); ++n) {
            QByteArray name = secret ? QByteArrayLiteral("secret") : QByteArrayLiteral("account");
            if (n > 0)
                name += QByteArray::number(n + 1);
            const QList<QByteArray> forms = formsOf(values[n]);
            for (qsizetype kind = 0; kind < forms.size(); ++kind) {
                // The percent-encoded form keeps the plain mark.
                const QByteArray mark =
                    kind == 0 ? '~' + name + '~' : '~' + name + '-' + QByteArray::number(kind) + '~';
                m_forms.append({forms[kind], mark, secret});
            }
        }
    }
    std::stable_sort(m_forms.begin(), m_forms.end(),
                     [](const Form &a, const Form &b) { return a.text.size() > b.text.size(); });
}

const SecretFinder::Form *SecretFinder::formAt(QByteArrayView text, qsizetype at) const
{
    if (at > 0 && isWordByte(text[at - 1]))
        return nullptr;
    const Form *found = nullptr;
    for (const Form &form : m_forms) {
        const qsizetype end = at + form.text.size();
        if (found && form.text.size() < found->text.size())
            break;
        // The first byte is never in an escape, so it has to be the same.
        if (end > text.size() || text[at] != form.text[0] || (end < text.size() && isWordByte(text[end])))
            continue;
        const QByteArrayView here = text.sliced(at, form.text.size());
        if (here == form.text)
            return &form;
        // Escapes in mixed case come back in upper case.
        if (!found && sameEscaped(here, form.text))
            found = &form;
    }
    return found;
}

QByteArray SecretFinder::masked(QByteArrayView text, Marks marks) const
{
    QByteArray out;
    qsizetype kept = 0;
    for (qsizetype at = 0; at < text.size() && !m_forms.isEmpty();) {
        if (const Form *form = formAt(text, at)) {
            out.append(text.sliced(kept, at - kept));
            if (marks == Marks::exact)
                out.append(form->mark);
            else
                out.append(form->secret ? "~secret~" : "~account~");
            at += form->text.size();
            kept = at;
        } else {
            // A form starts only where no word goes on.
            do {
                ++at;
            } while (at < text.size() && isWordByte(text[at - 1]));
        }
    }
    if (kept == 0)
        return text.toByteArray();
    out.append(text.sliced(kept));
    return out;
}

}  // namespace tovik
