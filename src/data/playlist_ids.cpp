#include "data/playlist_ids.h"

#include "data/utf8_lines.h"

#include <algorithm>
#include <charconv>

namespace tovik {

namespace {

constexpr quint32 kFnvOffsetBasis = 0x811C9DC5u;

quint32 fnv1aStep(quint32 hash, char16_t unit)
{
    return (hash ^ unit) * 16777619u;
}

quint32 fnv1a(QStringView text)
{
    quint32 hash = kFnvOffsetBasis;
    for (const QChar c : text)
        hash = fnv1aStep(hash, c.unicode());
    return hash;
}

// fnv1a of the UTF-16 form of valid UTF-8, without making that form.
quint32 fnv1aOfUtf8(std::string_view utf8)
{
    quint32 hash = kFnvOffsetBasis;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, at);
        if (QChar::requiresSurrogates(c)) {
            hash = fnv1aStep(hash, QChar::highSurrogate(c));
            hash = fnv1aStep(hash, QChar::lowSurrogate(c));
        } else {
            hash = fnv1aStep(hash, char16_t(c));
        }
    }
    return hash;
}

void appendHex(AsciiText &out, quint32 value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4)
        out.append(kDigits[(value >> shift) & 15]);
}

// The slug of an ASCII text appended; false (and nothing appended) for any
// other text. Lowering ASCII needs no tables; other texts go through toLower,
// whose results may hold ASCII letters (U+212A KELVIN SIGN becomes "k").
template <typename Text> bool appendAsciiSlug(AsciiText &out, const Text &text)
{
    if (!isAscii(text))
        return false;
    const qsizetype start = out.size();
    bool gap = false;
    for (const auto c : text) {
        const char16_t unit = asciiLower(unitOf(c));
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            if (gap && out.size() > start)
                out.append('-');
            gap = false;
            out.append(char(unit));
        } else {
            gap = true;
        }
    }
    return true;
}

// "m3u_" and the slug of the tvg-id, or the address hash when there is none.
// Only a tvg-id outside ASCII, or one the slug leaves empty, takes a QString.
void appendBaseId(AsciiText &out, std::string_view tvgId, std::string_view address)
{
    out.append("m3u_", 4);
    if (tvgId.empty()) {
        appendHex(out, fnv1aOfUtf8(address));
    } else if (!appendAsciiSlug(out, tvgId) || out.size() == 4) {
        const QByteArray slug = slugOf(QString::fromUtf8(tvgId.data(), qsizetype(tvgId.size()))).toUtf8();
        out.append(slug.constData(), slug.size());
    }
}

}  // namespace

PlaylistIds::Base PlaylistIds::baseOf(std::string_view tvgId, std::string_view address) const
{
    Base base;
    appendBaseId(base.text, tvgId, address);
    base.hash = m_given.hashAhead(bytesOf(base.text));
    return base;
}

TextRef PlaylistIds::take(const Base &base)
{
    const auto store = [this](QByteArrayView id) { return m_items.text(viewOf(id)); };
    const auto [given, isNew] = m_given.findOrAdd(bytesOf(base.text), base.hash, store);
    if (isNew)
        return given;
    // Each base remembers its next free suffix, so many entries sharing one
    // tvg-id cost one step each instead of a walk over all earlier suffixes.
    int &suffix = m_nextSuffix[given];
    suffix = std::max(suffix, 2);
    for (;;) {
        AsciiText id = base.text;
        id.append('_');
        char digits[16];
        const char *end = std::to_chars(digits, digits + sizeof digits, suffix++).ptr;
        id.append(digits, end - digits);
        const auto [ref, added] = m_given.findOrAdd(bytesOf(id), m_given.hashAhead(bytesOf(id)), store);
        if (added)
            return ref;
    }
}

QString slugOf(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("item");
    AsciiText slug;
    if (appendAsciiSlug(slug, text)) {
        if (!slug.isEmpty())
            return fromAscii(slug);
        return fnv1aHex(text.toString().toLower());
    }
    const QString lower = text.toString().toLower();
    bool gap = false;
    bool dropped = false;
    for (const QChar c : lower) {
        const char16_t unit = c.unicode();
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            if (gap && !slug.isEmpty())
                slug.append('-');
            gap = false;
            slug.append(char(unit));
        } else {
            gap = true;
            dropped = dropped || unit > 0x7f;
        }
    }
    // Letters the slug cannot hold would make "Спорт 1" and "Новости 1" one id:
    // the text's hash keeps them apart and does not depend on playlist order.
    if (slug.isEmpty())
        return fnv1aHex(lower);
    if (dropped)
        return fromAscii(slug) + u'-' + fnv1aHex(lower);
    return fromAscii(slug);
}

QString fnv1aHex(QStringView text)
{
    AsciiText hex;
    appendHex(hex, fnv1a(text));
    return fromAscii(hex);
}

}  // namespace tovik
