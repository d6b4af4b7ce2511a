#include "data/catalog_keys.h"

#include "data/text_folding.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace tovik {

namespace {

// Calls `f` with every whole word: a longest run of A-Z, a-z, 0-9 and "_".
template <typename F> void forEachWord(QStringView text, F f)
{
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool word = i < text.size() && isAsciiWordChar(text[i]);
        if (word && start < 0)
            start = i;
        else if (!word && start >= 0) {
            f(text.sliced(start, i - start));
            start = -1;
        }
    }
}

template <std::size_t N> bool isOneOf(QStringView word, const char *const (&words)[N])
{
    for (const char *candidate : words) {
        if (word == QLatin1StringView(candidate))
            return true;
    }
    return false;
}

// Every "[...]" and "(...)" group made one space.
QString withoutBracketGroups(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[' || c == u'(') {
            const qsizetype close = text.indexOf(c == u'[' ? u']' : u')', i + 1);
            if (close >= 0) {
                out += u' ';
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

constexpr const char *kTitleNoise[] = {"4k",   "uhd",  "fhd",  "hd",   "sd",     "1080p",   "720p",   "480p", "x264",
                                       "x265", "h264", "h265", "hevc", "dublaj", "altyazi", "turkce", "tr",   "en"};
constexpr const char *kBestQuality[] = {"4k", "uhd", "2160p"};
constexpr const char *kHighQuality[] = {"1080p", "fhd"};
constexpr const char *kGoodQuality[] = {"720p", "hd"};

int qualityScore(const QString &lowerName)
{
    int score = 0;
    forEachWord(lowerName, [&](QStringView word) {
        if (isOneOf(word, kBestQuality))
            score = std::max(score, 30);
        else if (isOneOf(word, kHighQuality))
            score = std::max(score, 20);
        else if (isOneOf(word, kGoodQuality))
            score = std::max(score, 10);
    });
    return score;
}

std::optional<qint64> isoDateMs(const QString &text)
{
    // A date-time first: the ISO date reader also takes a date followed by a time.
    QString dateTime = text;
    const qsizetype space = dateTime.indexOf(u' ');
    if (space >= 0)
        dateTime[space] = u'T';
    const QDateTime parsed = QDateTime::fromString(dateTime, Qt::ISODateWithMs);
    if (parsed.isValid() && dateTime.contains(u'T'))
        return parsed.toMSecsSinceEpoch();
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() && text.size() == 8)
        date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (date.isValid() && (text.size() == 10 || text.size() == 8))
        return date.startOfDay().toMSecsSinceEpoch();
    return std::nullopt;
}

std::optional<int> firstYear(const QString &text)
{
    std::optional<int> year;
    forEachWord(text, [&](QStringView word) {
        if (year || word.size() != 4 || !(word.startsWith(u"19") || word.startsWith(u"20")))
            return;
        bool digits = true;
        for (QChar c : word)
            digits = digits && c.unicode() >= u'0' && c.unicode() <= u'9';
        if (digits)
            year = word.toInt();
    });
    return year;
}

}  // namespace

QString titleKeyOfFolded(const QString &foldedName)
{
    const QString text = withoutBracketGroups(foldedName);
    QString key;
    key.reserve(text.size());
    forEachWord(text, [&](QStringView word) {
        if (isOneOf(word, kTitleNoise))
            return;
        // "_" belongs to a word above, but it separates the words of a title.
        for (QStringView part : word.tokenize(u'_', Qt::SkipEmptyParts)) {
            if (!key.isEmpty())
                key += u' ';
            key += part;
        }
    });
    return key;
}

QString titleKey(const QString &name)
{
    return titleKeyOfFolded(normalizeForSearch(name));
}

double ratingOutOfFive(const QString &rating)
{
    QString text = rating.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok || std::isnan(value) || value <= 0)
        return 0;
    if (value > 5)
        value /= 2;
    return std::clamp(value, 0.0, 5.0);
}

qint64 copyScore(const CatalogItem &item)
{
    return qint64(qualityScore(item.name().toLower())) + item.added() * 100
        + std::llround(ratingOutOfFive(item.rating()) * 2);
}

std::optional<qint64> releaseSortKeyOf(const QString &releaseText, qint64 added)
{
    QString text = releaseText.trimmed();
    if (text.isEmpty())
        return added >= 1 ? std::optional<qint64>(added * 1000) : std::nullopt;
    if (text.contains(u'.') && !text.contains(u'-')) {
        QStringList parts = text.split(u'.');
        std::reverse(parts.begin(), parts.end());
        text = parts.join(u'-');
    }
    if (const std::optional<qint64> ms = isoDateMs(text))
        return ms;
    if (const std::optional<int> year = firstYear(text))
        return QDate(*year, 1, 1).startOfDay().toMSecsSinceEpoch();
    return std::nullopt;
}

}  // namespace tovik
