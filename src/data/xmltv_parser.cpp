#include "data/xmltv_parser.h"

#include "data/text_folding.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace tovik {

namespace {

// The white space of the guide's matching rules (\s): ASCII spaces and the
// Unicode space separators.
bool isPatternSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r') || u == 0x00A0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A)
        || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// The first occurrence of a needle at or after a position. It remembers the
// stretch it has already searched, so the repeated look-ups of one scan stay linear.
class NextFinder {
public:
    NextFinder(QStringView text, QStringView needle) : m_text(text), m_needle(needle) {}

    qsizetype from(qsizetype start)
    {
        if (m_searchedFrom < 0 || (m_found >= 0 && start > m_found)) {
            m_searchedFrom = start;
            m_found = m_text.indexOf(m_needle, start);
        } else if (start < m_searchedFrom) {
            // Only the gap before the searched stretch is new.
            const qsizetype gapEnd = std::min(m_text.size(), m_searchedFrom + m_needle.size() - 1);
            const qsizetype hit = m_text.sliced(start, gapEnd - start).indexOf(m_needle);
            if (hit >= 0)
                m_found = start + hit;
            m_searchedFrom = start;
        }
        return m_found;
    }

private:
    QStringView m_text;
    QStringView m_needle;
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = -1;  // first occurrence at or after m_searchedFrom; -1 for none
};

// `<name[^>]*>(.*?)</name>`, first match in text: the element's inner text.
std::optional<QStringView> firstElementText(QStringView text, QStringView open, QStringView close)
{
    const qsizetype at = text.indexOf(open);
    if (at < 0)
        return std::nullopt;
    // When the first opening has no ">" or no closing after it, no later one has either.
    const qsizetype tagEnd = text.indexOf(u'>', at + open.size());
    if (tagEnd < 0)
        return std::nullopt;
    const qsizetype end = text.indexOf(close, tagEnd + 1);
    if (end < 0)
        return std::nullopt;
    return text.sliced(tagEnd + 1, end - tagEnd - 1);
}

struct ChannelEntry {
    QString id;
    QString displayName;
};

// `<channel\s+id="([^"]*)"[^>]*>(.*?)</channel>`, every match.
QList<ChannelEntry> scanChannels(QStringView text)
{
    static constexpr QStringView kOpen = u"<channel";
    static constexpr QStringView kId = u"id=\"";
    static constexpr QStringView kClose = u"</channel>";
    QList<ChannelEntry> channels;
    QHash<QString, qsizetype> indexById;
    NextFinder quote(text, u"\""), tagEnd(text, u">"), close(text, kClose);
    qsizetype pos = 0;
    for (qsizetype at; (at = text.indexOf(kOpen, pos)) >= 0;) {
        pos = at + 1;
        qsizetype i = at + kOpen.size();
        if (i >= text.size() || !isPatternSpace(text[i]))
            continue;
        while (i < text.size() && isPatternSpace(text[i]))
            ++i;
        if (!text.sliced(i).startsWith(kId))
            continue;
        // A missing quote, ">" or closing tag is missing for every later channel too.
        const qsizetype idStart = i + kId.size();
        const qsizetype idEnd = quote.from(idStart);
        const qsizetype bodyStart = idEnd < 0 ? -1 : tagEnd.from(idEnd + 1) + 1;
        const qsizetype bodyEnd = bodyStart <= 0 ? -1 : close.from(bodyStart);
        if (bodyEnd < 0)
            break;
        pos = bodyEnd + kClose.size();
        const QString id = text.sliced(idStart, idEnd - idStart).toString();
        if (id.isEmpty())
            continue;
        const auto name = firstElementText(text.sliced(bodyStart, bodyEnd - bodyStart), u"<display-name",
                                           u"</display-name>");
        const QString displayName = name ? xmlText(*name) : QString();
        const auto known = indexById.constFind(id);
        if (known != indexById.constEnd()) {
            channels[*known].displayName = displayName;
        } else {
            indexById.insert(id, channels.size());
            channels.append({id, displayName});
        }
    }
    return channels;
}

struct ProgrammeMatch {
    QStringView start, stop, channel, body;
    qsizetype end = 0;
};

// `<programme[^>]*\sstart="([^"]*)"[^>]*\sstop="([^"]*)"[^>]*\schannel="([^"]*)"[^>]*>(.*?)</programme>`
// without backtracking: each `[^>]*\sname="` step lies before the next ">", and the
// pattern's greedy choice is its last viable occurrence there. Whether an occurrence
// leads to a match depends on its position only, so every level remembers the
// stretch before a ">" whose occurrences all failed and never tries them again.
class ProgrammeScanner {
public:
    explicit ProgrammeScanner(QStringView text) : m_text(text) {}

    std::optional<ProgrammeMatch> next()
    {
        static constexpr QStringView kOpen = u"<programme";
        for (qsizetype at; (at = m_text.indexOf(kOpen, m_pos)) >= 0;) {
            ProgrammeMatch match;
            if (matchAttribute(0, at + kOpen.size(), match)) {
                m_pos = match.end;
                return match;
            }
            if (m_noClose)
                break;
            m_pos = at + 1;
        }
        m_pos = m_text.size();
        return std::nullopt;
    }

private:
    struct Failed {
        qsizetype tagEnd = -1;
        qsizetype from = -1;  // every occurrence in [from, tagEnd) failed
    };

    static constexpr std::array<QStringView, 3> kNames = {u"start=\"", u"stop=\"", u"channel=\""};

    bool matchAttribute(int level, qsizetype regionStart, ProgrammeMatch &match)
    {
        const qsizetype regionEnd = m_tagEnd.from(regionStart);
        if (regionEnd < 0) {
            m_noClose = true;  // no ">" ahead: nothing further can match
            return false;
        }
        Failed &failed = m_failed[level];
        const bool seen = failed.tagEnd == regionEnd;
        const QStringView name = kNames[level];
        qsizetype top = regionEnd - 1 - name.size();
        if (seen)
            top = std::min(top, failed.from - 1);
        for (qsizetype i = top; i >= regionStart; --i) {
            if (!isPatternSpace(m_text[i]) || !m_text.sliced(i + 1, name.size()).startsWith(name))
                continue;
            const qsizetype valueStart = i + 1 + name.size();
            const qsizetype valueEnd = m_quote.from(valueStart);
            if (valueEnd < 0)
                continue;
            const QStringView value = m_text.sliced(valueStart, valueEnd - valueStart);
            if (level == 0)
                match.start = value;
            else if (level == 1)
                match.stop = value;
            else
                match.channel = value;
            if (level < 2 ? matchAttribute(level + 1, valueEnd + 1, match) : matchBody(valueEnd + 1, match))
                return true;
            if (m_noClose)
                return false;
        }
        failed = Failed{regionEnd, seen ? std::min(regionStart, failed.from) : regionStart};
        return false;
    }

    bool matchBody(qsizetype from, ProgrammeMatch &match)
    {
        static constexpr qsizetype kCloseLength = 12;  // "</programme>"
        const qsizetype tagEnd = m_tagEnd.from(from);
        const qsizetype close = tagEnd < 0 ? -1 : m_close.from(tagEnd + 1);
        if (close < 0) {
            m_noClose = true;
            return false;
        }
        match.body = m_text.sliced(tagEnd + 1, close - tagEnd - 1);
        match.end = close + kCloseLength;
        return true;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_noClose = false;
    NextFinder m_quote{m_text, u"\""};
    NextFinder m_tagEnd{m_text, u">"};
    NextFinder m_close{m_text, u"</programme>"};
    std::array<Failed, 3> m_failed;
};

bool readNumber(QStringView text, qsizetype from, qsizetype length, int &value)
{
    value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

}  // namespace

namespace {

constexpr qint64 kUnixEpochJulianDay = 2440588;
constexpr qint64 kMsecsPerDay = 24 * 60 * 60 * 1000;

struct GuideTime {
    QDateTime local;
    qint64 msecsSinceEpoch;
};

std::optional<GuideTime> parseTime(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.size() < 14)
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!readNumber(t, 0, 4, year) || !readNumber(t, 4, 2, month) || !readNumber(t, 6, 2, day)
        || !readNumber(t, 8, 2, hour) || !readNumber(t, 10, 2, minute) || !readNumber(t, 12, 2, second))
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (t.size() >= 20) {
        const QStringView zone = t.sliced(15, 5);
        int hours, minutes;
        if ((zone[0] == u'+' || zone[0] == u'-') && readNumber(zone, 1, 2, hours) && readNumber(zone, 3, 2, minutes)) {
            const int offset = (hours * 60 + minutes) * 60 * (zone[0] == u'-' ? -1 : 1);
            // The instant in plain arithmetic; only the local form needs the time zone rules.
            const qint64 msecs = (date.toJulianDay() - kUnixEpochJulianDay) * kMsecsPerDay
                + time.msecsSinceStartOfDay() - qint64(offset) * 1000;
            return GuideTime{QDateTime::fromMSecsSinceEpoch(msecs), msecs};
        }
    }
    const QDateTime local(date, time);
    return GuideTime{local, local.toMSecsSinceEpoch()};
}

// Consecutive programmes of a channel usually share a boundary: the stop of
// one is the start of the next, so the last text read is kept.
class TimeReader {
public:
    std::optional<GuideTime> read(QStringView text)
    {
        if (!m_hasLast || text != m_lastText) {
            m_last = parseTime(text);
            m_lastText = text;
            m_hasLast = true;
        }
        return m_last;
    }

private:
    bool m_hasLast = false;
    QStringView m_lastText;
    std::optional<GuideTime> m_last;
};

// One channel's programmes with their start instants, to sort without
// converting local times again.
struct ChannelProgrammes {
    ProgrammeList programmes;
    std::vector<qint64> starts;

    ProgrammeList sorted() &&
    {
        if (std::is_sorted(starts.begin(), starts.end()))
            return std::move(programmes);
        std::vector<qsizetype> order(starts.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
            return starts[size_t(a)] < starts[size_t(b)];
        });
        ProgrammeList result;
        result.reserve(programmes.size());
        for (const qsizetype i : order)
            result.append(std::move(programmes[i]));
        return result;
    }
};

}  // namespace

std::optional<QDateTime> parseXmltvTime(const QString &text)
{
    std::optional<GuideTime> time = parseTime(text);
    return time ? std::optional<QDateTime>(std::move(time->local)) : std::nullopt;
}

QString xmlText(QStringView text)
{
    static constexpr QStringView kCdataOpen = u"<![CDATA[";
    static constexpr QStringView kCdataClose = u"]]>";
    QStringView t = text.trimmed();
    if (t.size() >= kCdataOpen.size() + kCdataClose.size() && t.startsWith(kCdataOpen) && t.endsWith(kCdataClose))
        t = t.sliced(kCdataOpen.size(), t.size() - kCdataOpen.size() - kCdataClose.size());
    QString result = t.toString();
    if (result.contains(u'&')) {
        result.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    return result.trimmed();
}

ParsedGuide parseXmltv(const QString &text, const QDateTime &now)
{
    ParsedGuide guide = emptyGuide(now);
    const QList<ChannelEntry> channels = scanChannels(text);

    // Channels in first-seen order; a guide lists one channel's programmes together,
    // so the last channel is kept at hand.
    std::vector<ChannelProgrammes> lists;
    QHash<QString, size_t> listOf;
    QStringView lastChannel;
    size_t lastList = 0;
    TimeReader times;
    ProgrammeScanner scanner(text);
    while (const auto match = scanner.next()) {
        const auto start = times.read(match->start);
        const auto stop = times.read(match->stop);
        if (!start || !stop || start->msecsSinceEpoch >= stop->msecsSinceEpoch)
            continue;
        if (lists.empty() || match->channel != lastChannel) {
            const QString channel = match->channel.toString();
            const auto found = listOf.constFind(channel);
            lastList = found != listOf.constEnd() ? *found : lists.size();
            if (found == listOf.constEnd()) {
                listOf.insert(channel, lastList);
                lists.emplace_back();
            }
            lastChannel = match->channel;
        }
        const auto title = firstElementText(match->body, u"<title", u"</title>");
        // Guide titles are plain text: only the short guide sends them base64-encoded.
        ChannelProgrammes &list = lists[lastList];
        list.programmes.append({title ? xmlText(*title) : QString(), start->local, stop->local});
        list.starts.push_back(start->msecsSinceEpoch);
    }
    guide.byChannelId.reserve(listOf.size());
    for (auto it = listOf.cbegin(); it != listOf.cend(); ++it)
        guide.byChannelId.insert(it.key(), std::move(lists[it.value()]).sorted());

    for (const ChannelEntry &channel : channels) {
        if (channel.displayName.isEmpty())
            continue;
        const auto programmes = guide.byChannelId.constFind(channel.id);
        if (programmes == guide.byChannelId.constEnd() || programmes->isEmpty())
            continue;
        const QString key = guideNameKey(channel.displayName);
        if (isUsableMatchKey(key) && !guide.byName.contains(key))
            guide.byName.insert(key, *programmes);
    }
    return guide;
}

}  // namespace tovik
