#include "data/address_mask.h"

#include "data/uri_component.h"

#include <QUrl>
#include <algorithm>
#include <array>

namespace tovik {

namespace {

const QString kHiddenMark = QStringLiteral("~hidden~");

// The words after which an address carries "<user>/<password>/".
constexpr std::array<QStringView, 4> kCredentialWords = {u"/live/", u"/movie/", u"/series/", u"/timeshift/"};

bool isDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u'/': case u'?': case u'&': case u'=': case u':': case u'@': case u'#': case u';':
        return true;
    default:
        return false;
    }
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
bool sameEscaped(QStringView text, QStringView form)
{
    if (text.size() != form.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool inEscape = (i >= 1 && form[i - 1] == u'%') || (i >= 2 && form[i - 2] == u'%');
        if (text[i] != form[i] && !(inEscape && text[i].toUpper() == form[i]))
            return false;
    }
    return true;
}

// Where the credential segments of the address start, -1 when it has none.
qsizetype credentialSegmentsAt(QStringView url)
{
    const qsizetype path = url.indexOf(u"://");
    const qsizetype from = path < 0 ? 0 : url.indexOf(u'/', path + 3);
    if (from < 0)
        return -1;
    qsizetype best = -1;
    for (const QStringView word : kCredentialWords) {
        const qsizetype at = url.indexOf(word, from, Qt::CaseInsensitive);
        if (at >= 0 && (best < 0 || at + word.size() < best))
            best = at + word.size();
    }
    return best;
}

}  // namespace

AddressMask::AddressMask(const QString &username, const QString &password)
{
    for (const auto &[value, secret] : {std::pair(username, false), std::pair(password, true)}) {
        if (value.isEmpty())
            continue;
        const QString name = secret ? QStringLiteral("secret") : QStringLiteral("account");
        const QStringList forms = formsOf(value);
        for (qsizetype kind = 0; kind < forms.size(); ++kind) {
            // The percent-encoded form keeps the plain mark older files used.
            const QString mark = kind == 0 ? u'~' + name + u'~' : u'~' + name + u'-' + QString::number(kind) + u'~';
            m_forms.append({forms[kind], mark, secret});
        }
    }
    std::stable_sort(m_forms.begin(), m_forms.end(),
                     [](const Form &a, const Form &b) { return a.text.size() > b.text.size(); });
    for (const Form &form : std::as_const(m_forms)) {
        m_longestText = std::max(m_longestText, form.text.size());
        m_textHasTilde = m_textHasTilde || form.text.contains(u'~');
    }
}

const AddressMask::Form *AddressMask::formAt(QStringView url, qsizetype at) const
{
    if (at > 0 && !isDelimiter(url[at - 1]))
        return nullptr;
    for (const Form &form : m_forms) {
        const qsizetype end = at + form.text.size();
        if (end <= url.size() && (end == url.size() || isDelimiter(url[end]))
            && sameEscaped(url.sliced(at, form.text.size()), form.text))
            return &form;
    }
    return nullptr;
}

const AddressMask::Form *AddressMask::formEqualTo(QStringView segment, bool secretFirst) const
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
void AddressMask::appendSegmentMarks(QString &out, QStringView url, qsizetype &at) const
{
    const qsizetype first = url.indexOf(u'/', at);
    const qsizetype second = first < 0 ? -1 : url.indexOf(u'/', first + 1);
    if (second < 0)
        return;
    // The user name comes first, the password second.
    for (const auto &[segment, secret] : {std::pair(url.sliced(at, first - at), false),
                                          std::pair(url.sliced(first + 1, second - first - 1), true)}) {
        const Form *form = formEqualTo(segment, secret);
        out += form ? form->mark : kHiddenMark;
        out += u'/';
    }
    at = second + 1;
}

QString AddressMask::masked(const QString &url) const
{
    const qsizetype segments = credentialSegmentsAt(url);
    if (segments < 0 && m_forms.isEmpty())
        return url;
    QString out;
    out.reserve(url.size() + 16);
    for (qsizetype at = 0; at < url.size();) {
        if (at == segments) {
            appendSegmentMarks(out, url, at);
            if (at == segments) {
                out += url[at++];
                continue;
            }
            // What follows in the path names the stream, not the account.
            const auto rest = std::find_if(url.cbegin() + at, url.cend(), [](QChar c) { return c == u'?' || c == u'#'; });
            const qsizetype end = rest - url.cbegin();
            out += QStringView(url).sliced(at, end - at);
            at = end;
        } else if (const Form *form = formAt(url, at)) {
            out += form->mark;
            at += form->text.size();
        } else {
            out += url[at++];
        }
    }
    return out == url ? url : out;
}

const AddressMask::Form *AddressMask::formMarked(QStringView mark) const
{
    for (const Form &form : m_forms) {
        if (form.mark == mark)
            return &form;
    }
    return nullptr;
}

std::optional<QString> AddressMask::unmaskedInTurn(const QString &url) const
{
    if (url.contains(kHiddenMark))
        return std::nullopt;
    QString out = url;
    for (const Form &form : m_forms)
        out.replace(form.mark, form.text);
    // A mark left over stands for a credential this account does not have.
    for (const QStringView name : {u"~account", u"~secret"}) {
        if (out.contains(name))
            return std::nullopt;
    }
    return out;
}

std::optional<QString> AddressMask::unmasked(const QString &url) const
{
    qsizetype open = url.indexOf(u'~');
    if (open < 0)
        return url;
    if (m_textHasTilde)
        return unmaskedInTurn(url);
    // One pass over the marks. It gives what replacing form after form gives
    // as long as every tilde belongs to a known mark and each stretch between
    // two marks holds a character no mark name has: then no replacement can
    // join its neighbours into a mark. Anything else takes the slow way.
    const QStringView view(url);
    QString out;
    out.reserve(url.size() + 2 * m_longestText);
    qsizetype copied = 0;
    for (; open >= 0; open = url.indexOf(u'~', copied)) {
        const qsizetype close = url.indexOf(u'~', open + 1);
        const Form *form = close < 0 ? nullptr : formMarked(view.sliced(open, close + 1 - open));
        if (!form)
            return unmaskedInTurn(url);
        if (copied > 0) {
            const QStringView between = view.sliced(copied, open - copied);
            const bool apart = std::any_of(between.cbegin(), between.cend(), [](QChar c) {
                return !((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-');
            });
            if (!apart)
                return unmaskedInTurn(url);
        }
        out += view.sliced(copied, open - copied);
        out += form->text;
        copied = close + 1;
    }
    out += view.sliced(copied);
    return out;
}

}  // namespace tovik
