#include "data/address_mask.h"

#include "data/uri_component.h"

#include <QUrl>
#include <algorithm>
#include <array>

namespace tovik {

namespace {

const QByteArray kHiddenMark = QByteArrayLiteral("~hidden~");

// The words after which an address carries "<user>/<password>/".
constexpr std::array<QByteArrayView, 4> kCredentialWords = {"/live/", "/movie/", "/series/", "/timeshift/"};

bool isDelimiter(char c)
{
    switch (c) {
    case '/':
    case '?':
    case '&':
    case '=':
    case ':':
    case '@':
    case '#':
    case ';':
        return true;
    default:
        return false;
    }
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return uchar(c) < 0x80; });
}

QString formEncoded(QString percentEncoded)
{
    return percentEncoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
}

// Every way a value is written into an address, in a fixed order: the order
// names the marks, so a file written earlier reads back the same.
QStringList formsOf(const QString &value)
{
    const QString component = encodeUriComponent(value);
    const QString full = QString::fromLatin1(QUrl::toPercentEncoding(value));
    return {component, value, full, formEncoded(full), formEncoded(component)};
}

// Equal texts, the two hexadecimal digits of each escape in either case.
bool sameEscaped(QByteArrayView text, QByteArrayView form)
{
    if (text.size() != form.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool inEscape = (i >= 1 && form[i - 1] == '%') || (i >= 2 && form[i - 2] == '%');
        if (text[i] != form[i] && !(inEscape && asciiUpper(text[i]) == form[i]))
            return false;
    }
    return true;
}

// The first credential word in the path of an address of letters beyond
// ASCII, in any case as Qt folds it, under which a few of them match ASCII
// letters; -1 when it has none.
qsizetype credentialSegmentsInUnicodeAt(QByteArrayView url)
{
    const QString text = QString::fromUtf8(url);
    const qsizetype path = text.indexOf(u"://");
    const qsizetype from = path < 0 ? 0 : text.indexOf(u'/', path + 3);
    if (from < 0)
        return -1;
    qsizetype best = -1;
    for (const QByteArrayView word : kCredentialWords) {
        const qsizetype at = text.indexOf(QLatin1StringView(word), from, Qt::CaseInsensitive);
        if (at >= 0 && (best < 0 || at + word.size() < best))
            best = at + word.size();
    }
    return best < 0 ? -1 : QStringView(text).first(best).toUtf8().size();
}

// Where the credential segments of the address start, -1 when it has none.
qsizetype credentialSegmentsAt(QByteArrayView url)
{
    if (!isAscii(url))
        return credentialSegmentsInUnicodeAt(url);
    const qsizetype path = url.indexOf("://");
    const qsizetype from = path < 0 ? 0 : url.indexOf('/', path + 3);
    if (from < 0)
        return -1;
    // Each word starts and ends with its only two slashes, so the first slash
    // that starts one is where the first word to end is.
    for (qsizetype at = from; at >= 0; at = url.indexOf('/', at + 1)) {
        for (const QByteArrayView word : kCredentialWords) {
            if (url.size() - at >= word.size() && url.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0)
                return at + word.size();
        }
    }
    return -1;
}

}  // namespace

AddressMask::AddressMask(const QString &username, const QString &password)
{
    struct Written {
        QString text;
        QByteArray mark;
        bool secret;
    };
    QList<Written> written;
    for (const auto &[value, secret] : {std::pair(username, false), std::pair(password, true)}) {
        if (value.isEmpty())
            continue;
        const QByteArray name = secret ? QByteArrayLiteral("secret") : QByteArrayLiteral("account");
        const QStringList forms = formsOf(value);
        for (qsizetype kind = 0; kind < forms.size(); ++kind) {
            // The percent-encoded form keeps the plain mark older files used.
            const QByteArray mark = kind == 0 ? '~' + name + '~' : '~' + name + '-' + QByteArray::number(kind) + '~';
            written.append({forms[kind], mark, secret});
        }
    }
    // Longest first as the viewer's text counts, as the marks were first written.
    std::stable_sort(written.begin(), written.end(),
                     [](const Written &a, const Written &b) { return a.text.size() > b.text.size(); });
    for (const Written &form : std::as_const(written)) {
        m_forms.append({form.text.toUtf8(), form.mark, form.secret});
        m_longestText = std::max(m_longestText, m_forms.last().text.size());
        m_textHasTilde = m_textHasTilde || form.text.contains(u'~');
    }
}

const AddressMask::Form *AddressMask::formAt(QByteArrayView url, qsizetype at) const
{
    if (at > 0 && !isDelimiter(url[at - 1]))
        return nullptr;
    for (const Form &form : m_forms) {
        // The first byte is never in an escape, so it has to be the same.
        const qsizetype end = at + form.text.size();
        if (end <= url.size() && url[at] == form.text[0] && (end == url.size() || isDelimiter(url[end]))
            && sameEscaped(url.sliced(at, form.text.size()), form.text))
            return &form;
    }
    return nullptr;
}

const AddressMask::Form *AddressMask::formEqualTo(QByteArrayView segment, bool secretFirst) const
{
    const Form *other = nullptr;
    for (const Form &form : m_forms) {
        if (!sameEscaped(segment, form.text))
            continue;
        if (form.secret == secretFirst)
            return &form;
        other = other ? other : &form;
    }
    return other;
}

// The two segments at `at` made marks, `at` moved past them; nothing when
// the address does not have two more segments there.
void AddressMask::appendSegmentMarks(QByteArray &out, QByteArrayView url, qsizetype &at) const
{
    const qsizetype first = url.indexOf('/', at);
    const qsizetype second = first < 0 ? -1 : url.indexOf('/', first + 1);
    if (second < 0)
        return;
    // The user name comes first, the password second.
    for (const auto &[segment, secret] :
         {std::pair(url.sliced(at, first - at), false), std::pair(url.sliced(first + 1, second - first - 1), true)}) {
        const Form *form = formEqualTo(segment, secret);
        out.append(form ? form->mark : kHiddenMark);
        out.append('/');
    }
    at = second + 1;
}

QByteArray AddressMask::masked(QByteArrayView url) const
{
    const qsizetype segments = credentialSegmentsAt(url);
    if (segments < 0 && m_forms.isEmpty())
        return url.toByteArray();
    QByteArray out;
    out.reserve(url.size() + 16);
    // Bytes kept as they are pile up from `kept` and are copied before each mark.
    qsizetype kept = 0;
    for (qsizetype at = 0; at < url.size();) {
        if (at == segments) {
            out.append(url.sliced(kept, at - kept));
            kept = at;
            appendSegmentMarks(out, url, at);
            if (at == segments) {
                ++at;
                continue;
            }
            kept = at;
            // What follows in the path names the stream, not the account.
            const auto rest = std::find_if(url.cbegin() + at, url.cend(), [](char c) { return c == '?' || c == '#'; });
            at = rest - url.cbegin();
        } else if (const Form *form = formAt(url, at)) {
            out.append(url.sliced(kept, at - kept));
            out.append(form->mark);
            at += form->text.size();
            kept = at;
        } else {
            // A form starts only after a delimiter.
            do {
                ++at;
            } while (at < url.size() && at != segments && !isDelimiter(url[at - 1]));
        }
    }
    out.append(url.sliced(kept));
    return out;
}

const AddressMask::Form *AddressMask::formMarked(QByteArrayView mark) const
{
    for (const Form &form : m_forms) {
        if (form.mark == mark)
            return &form;
    }
    return nullptr;
}

std::optional<QByteArray> AddressMask::unmaskedInTurn(QByteArrayView url) const
{
    if (url.contains(kHiddenMark))
        return std::nullopt;
    QByteArray out = url.toByteArray();
    for (const Form &form : m_forms)
        out.replace(form.mark, form.text);
    // A mark left over stands for a credential this account does not have.
    for (const QByteArrayView name : {"~account", "~secret"}) {
        if (out.contains(name))
            return std::nullopt;
    }
    return out;
}

std::optional<QByteArray> AddressMask::unmasked(QByteArrayView url) const
{
    qsizetype open = url.indexOf('~');
    if (open < 0)
        return url.toByteArray();
    if (m_textHasTilde)
        return unmaskedInTurn(url);
    // One pass over the marks. It gives what replacing form after form gives
    // as long as every tilde belongs to a known mark and each stretch between
    // two marks holds a character no mark name has: then no replacement can
    // join its neighbours into a mark. Anything else takes the slow way.
    QByteArray out;
    out.reserve(url.size() + 2 * m_longestText);
    qsizetype copied = 0;
    for (; open >= 0; open = url.indexOf('~', copied)) {
        const qsizetype close = url.indexOf('~', open + 1);
        const Form *form = close < 0 ? nullptr : formMarked(url.sliced(open, close + 1 - open));
        if (!form)
            return unmaskedInTurn(url);
        if (copied > 0) {
            const QByteArrayView between = url.sliced(copied, open - copied);
            const bool apart = std::any_of(between.cbegin(), between.cend(), [](char c) {
                return !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
            });
            if (!apart)
                return unmaskedInTurn(url);
        }
        out.append(url.sliced(copied, open - copied));
        out.append(form->text);
        copied = close + 1;
    }
    out.append(url.sliced(copied));
    return out;
}

std::optional<QString> AddressMask::unmasked(QStringView url) const
{
    const std::optional<QByteArray> read = unmasked(QByteArrayView(url.toUtf8()));
    return read ? std::optional<QString>(QString::fromUtf8(*read)) : std::nullopt;
}

}  // namespace tovik
