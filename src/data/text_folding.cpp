#include "data/text_folding.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace tovik {

namespace {

// The folded code points all lie below this bound, so the table is a plain array.
constexpr char32_t kTableEnd = 0x0308;

struct Replacement {
    char text[3] = {};
    quint8 length = 0;
    bool mapped = false;
};

using FoldTable = std::array<Replacement, kTableEnd>;

struct FoldRule {
    std::u32string_view characters;
    const char *replacement;
};

void addReplacement(FoldTable &table, char32_t codePoint, std::string_view text)
{
    Replacement &entry = table[codePoint];
    entry.mapped = true;
    entry.length = quint8(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        entry.text[i] = text[i];
}

FoldTable buildFoldTable()
{
    static constexpr FoldRule rules[] = {
        {U"àáâãäåāăą", "a"},  {U"çćĉċč", "c"},     {U"ďđ", "d"},  {U"èéêëēĕėęě", "e"}, {U"ĝğġģ", "g"},
        {U"ĥħ", "h"},         {U"ìíîïĩīĭįı", "i"}, {U"ĵ", "j"},   {U"ķ", "k"},         {U"ĺļľłŀ", "l"},
        {U"ñńņňŉ", "n"},      {U"òóôõöøōŏő", "o"}, {U"ŕŗř", "r"}, {U"śŝşšș", "s"},     {U"ţťŧț", "t"},
        {U"ùúûüũūŭůűų", "u"}, {U"ŵ", "w"},         {U"ýÿŷ", "y"}, {U"źżž", "z"},       {U"ß", "ss"},
        {U"æ", "ae"},         {U"œ", "oe"},        {U"ð", "d"},   {U"þ", "th"},
    };
    FoldTable table{};
    for (const FoldRule &rule : rules) {
        const std::string_view lower(rule.replacement);
        std::string upper(lower);
        for (char &c : upper)
            c = char(c - 'a' + 'A');
        for (const char32_t codePoint : rule.characters) {
            addReplacement(table, codePoint, lower);
            // Only single-code-point upper-case forms; "ß" and "ŉ" have none.
            const char32_t upperCase = QChar::toUpper(codePoint);
            if (upperCase != codePoint && upperCase < kTableEnd)
                addReplacement(table, upperCase, upper);
        }
    }
    addReplacement(table, 0x0307, {});  // combining dot above, left over by lower-casing "İ"
    return table;
}

const FoldTable &foldTable()
{
    static const FoldTable table = buildFoldTable();
    return table;
}

bool isAsciiOnly(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isLowerLetter(QChar c)
{
    return c.unicode() >= 'a' && c.unicode() <= 'z';
}

bool startsWordAt(const QString &text, qsizetype i)
{
    return i == 0 || !isAsciiWordChar(text[i - 1]);
}

bool endsWordAt(const QString &text, qsizetype end)
{
    return end == text.size() || !isAsciiWordChar(text[end]);
}

qsizetype skipSpaces(const QString &text, qsizetype i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// Replaces, left to right, every match found by `matchAt` (which gives the
// match's end, or -1) by `replacement`.
template <typename MatchAt> QString replaceMatches(const QString &text, QStringView replacement, MatchAt matchAt)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype end = matchAt(text, i);
        if (end > i) {
            out += replacement;
            i = end;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

// "(...)" and, when asked, "[...]" groups: an opening bracket up to its next closing one.
QString replaceBracketGroups(const QString &text, bool squareToo)
{
    return replaceMatches(text, u" ", [squareToo](const QString &s, qsizetype i) -> qsizetype {
        QChar close;
        if (s[i] == u'(')
            close = u')';
        else if (squareToo && s[i] == u'[')
            close = u']';
        else
            return -1;
        const qsizetype closing = s.indexOf(close, i + 1);
        return closing < 0 ? -1 : closing + 1;
    });
}

// The first of the words that stands whole at i; its end or -1.
qsizetype wholeWordAt(const QString &text, qsizetype i, std::initializer_list<std::u16string_view> words)
{
    if (!startsWordAt(text, i))
        return -1;
    const QStringView rest = QStringView(text).mid(i);
    for (const std::u16string_view word : words) {
        const QStringView candidate(word.data(), qsizetype(word.size()));
        if (rest.startsWith(candidate) && endsWordAt(text, i + candidate.size()))
            return i + candidate.size();
    }
    return -1;
}

QString replaceWholeWords(const QString &text, std::initializer_list<std::u16string_view> words)
{
    return replaceMatches(text, u" ", [words](const QString &s, qsizetype i) { return wholeWordAt(s, i, words); });
}

// A number, optional spaces and "fps", as one whole word group.
qsizetype frameRateAt(const QString &text, qsizetype i)
{
    if (!isDigit(text[i]) || !startsWordAt(text, i))
        return -1;
    qsizetype j = i;
    while (j < text.size() && isDigit(text[j]))
        ++j;
    j = skipSpaces(text, j);
    if (!QStringView(text).mid(j).startsWith(u"fps") || !endsWordAt(text, j + 3))
        return -1;
    return j + 3;
}

// A two- or three-letter country code and ":", "|" or "-", from `start`; its end or -1.
qsizetype countryPrefixEnd(const QString &text, qsizetype start)
{
    qsizetype j = start;
    while (j < text.size() && isLowerLetter(text[j]))
        ++j;
    const qsizetype letters = j - start;
    if (letters < 2 || letters > 3)
        return -1;
    j = skipSpaces(text, j);
    if (j == text.size() || (text[j] != u':' && text[j] != u'|' && text[j] != u'-'))
        return -1;
    return skipSpaces(text, j + 1);
}

// A leading "tr" word with an optional ":"; its end or -1.
qsizetype leadingTrEnd(const QString &text)
{
    qsizetype j = skipSpaces(text, 0);
    if (!QStringView(text).mid(j).startsWith(u"tr") || !endsWordAt(text, j + 2))
        return -1;
    j = skipSpaces(text, j + 2);
    if (j < text.size() && text[j] == u':')
        ++j;
    return skipSpaces(text, j);
}

QString replacePrefix(const QString &text, qsizetype end, QStringView replacement)
{
    return end < 0 ? text : replacement.toString().append(QStringView(text).mid(end));
}

QString keepLettersAndDigits(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isLowerLetter(c) || isDigit(c))
            out += c;
    }
    return out;
}

}  // namespace

QString foldToAscii(const QString &text)
{
    if (isAsciiOnly(text))
        return text;
    const FoldTable &table = foldTable();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += text[i];
            out += text[++i];
            continue;
        }
        if (unit < kTableEnd && table[unit].mapped) {
            const Replacement &replacement = table[unit];
            out += QLatin1StringView(replacement.text, replacement.length);
            continue;
        }
        out += text[i];
    }
    return out;
}

QString normalizeForSearch(const QString &text)
{
    QString form = foldToAscii(text).toLower();
    if (isAsciiOnly(form))
        return form;
    // Lower-casing "İ" gives "i" and the combining dot that folding has
    // dropped everywhere else; Greek writes a final sigma of its own.
    form.remove(QChar(0x0307));
    form.replace(QChar(0x03C2), QChar(0x03C3));
    return form;
}

int compareUtf8AsUtf16(QByteArrayView a, QByteArrayView b)
{
    const auto *x = reinterpret_cast<const uchar *>(a.data());
    const auto *y = reinterpret_cast<const uchar *>(b.data());
    const qsizetype common = std::min(a.size(), b.size());
    const qsizetype at = std::mismatch(x, x + common, y).first - x;
    if (at == common)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    // Bytes before the first difference are equal, so both differing bytes
    // start a character or both continue one of the same lead. UTF-8 follows
    // code points, UTF-16 puts U+E000..U+FFFF (leads EE, EF) after the
    // characters past U+FFFF (leads F0..F4), which it writes as surrogates.
    const auto weight = [](uchar byte) { return byte == 0xee || byte == 0xef ? 0x100 + byte : int(byte); };
    return weight(x[at]) < weight(y[at]) ? -1 : 1;
}

QString channelMatchKey(const QString &name)
{
    QString key = normalizeForSearch(name);
    const qsizetype bar = key.indexOf(u'|');
    if (bar > 0)
        key.truncate(bar);
    key = replaceBracketGroups(key, true);
    key = replaceMatches(key, u" ", frameRateAt);
    key = replaceWholeWords(
        key,
        {u"4k", u"uhd", u"fhd", u"hd", u"sd", u"1080p", u"1080", u"720p", u"720", u"576p", u"576", u"480p", u"480"});
    key = replacePrefix(key, countryPrefixEnd(key, skipSpaces(key, 0)), u" ");
    key = replacePrefix(key, leadingTrEnd(key), u" ");
    return keepLettersAndDigits(key);
}

QString guideNameKey(const QString &name)
{
    QString key = foldToAscii(name.toLower());
    key = replacePrefix(key, countryPrefixEnd(key, 0), u"");
    const qsizetype bar = key.indexOf(u'|');
    if (bar >= 0)
        key.truncate(bar);
    key = replaceBracketGroups(key, false);
    const qsizetype n = key.size();
    if (n >= 3 && key[n - 3] == u'.' && isLowerLetter(key[n - 2]) && isLowerLetter(key[n - 1]))
        key.truncate(n - 3);
    for (const std::u16string_view word : {u"fhd", u"uhd", u"hevc", u"4k", u"hd", u"sd", u"1080p", u"1080", u"720p",
                                           u"720", u"576p", u"560p", u"50fps", u"50 fps"})
        key = replaceWholeWords(key, {word});
    return keepLettersAndDigits(key);
}

}  // namespace tovik
