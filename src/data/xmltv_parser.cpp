/*
 * Turns the bytes of an XMLTV document into a guide of programmes keyed by channel id and by
 * channel name. Chunks go through feed to scan, which looks for the two openings and has
 * readElement hand each finished element to addChannel or addProgramme; an unfinished one waits in
 * m_pending. The views passed down point into the buffer being scanned, so whatever outlives the
 * scan is copied or decoded first. Channels and programmes are gathered apart, since either may
 * come first, and finish joins them. Call finish once, after the last chunk, because it moves the
 * lists out.
 */
#include "data/xmltv_parser.h"

#include "data/byte_search.h"
#include "data/text_caps.h"
#include "data/text_folding.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace tovik {

namespace {

// The Julian day number of 1970-01-01; taking it from a date's Julian day leaves the days since
// the epoch.
constexpr qint64 kUnixEpochJulianDay = 2440588;
constexpr qint64 kMsecsPerDay = 24 * 60 * 60 * 1000;
// Bytes added to an unfinished element before it is tried again.
constexpr qsizetype kMinRetryBytes = 4096;

// Both arrays are indexed by Kind cast to a number, so their order must follow the enum. The
// openings stop before the ">" because attributes may follow the name.
constexpr std::array<QByteArrayView, 2> kOpenings = {"<channel", "<programme"};
constexpr std::array<QByteArrayView, 2> kClosings = {"</channel>", "</programme>"};

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return, whatever the locale.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Comparisons with short names and tags, inlined: they run several times per programme.
bool hasPrefix(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

bool isName(QByteArrayView text, QByteArrayView name)
{
    return text.size() == name.size() && hasPrefix(text, name);
}

qsizetype findByte(QByteArrayView data, char c, qsizetype from)
{
    // `from` may lie at or past the end, as it does after a last byte was consumed; without this
    // test the length below would wrap round to a huge size_t.
    if (from >= data.size())
        return -1;
    const void *hit = std::memchr(data.data() + from, c, size_t(data.size() - from));
    return hit ? static_cast<const char *>(hit) - data.data() : -1;
}

// The code point starting at `at` and its length in bytes; length 0 for a malformed sequence.
std::pair<char32_t, int> codePointAt(QByteArrayView text, qsizetype at)
{
    const auto byte = [&text](qsizetype i) { return uchar(text[i]); };
    const uchar lead = byte(at);
    // The high bits of the lead byte give the length. A continuation byte (10xxxxxx) fits none of
    // the patterns and yields 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return {0, 0};
    // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. E2 80 89 starts with 0x2, and six more bits from each following byte make it
    // 0x2009, a thin space.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return {0, 0};
        cp = (cp << 6) | (byte(at + k) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. Overlong forms are turned
    // down here: C0 A0 would decode to 0x20, which is below 0x80, and so does not count as a
    // space.
    static constexpr std::array<char32_t, 5> kShortest = {0, 0, 0x80, 0x800, 0x10000};
    return cp < kShortest[size_t(length)] ? std::pair<char32_t, int>{0, 0} : std::pair<char32_t, int>{cp, length};
}

// Trimmed of the white space QString::trimmed removes, without decoding the rest.
QByteArrayView trimmedUtf8(QByteArrayView text)
{
    const auto isWhite = [](char32_t cp) { return QChar::isSpace(cp); };
    qsizetype from = 0;
    while (from < text.size()) {
        const auto [cp, length] = codePointAt(text, from);
        if (length == 0 || !isWhite(cp))
            break;
        from += length;
    }
    qsizetype to = text.size();
    while (to > from) {
        qsizetype lead = to - 1;
        // Steps back over at most three continuation bytes to find where the last code point
        // begins.
        while (lead > from && to - lead < 4 && (uchar(text[lead]) & 0xC0) == 0x80)
            --lead;
        const auto [cp, length] = codePointAt(text, lead);
        // The sequence must end exactly at `to`. A stray continuation byte or a cut sequence fails
        // this and stays in the text, as trimming stops there.
        if (length != to - lead || !isWhite(cp))
            break;
        to = lead;
    }
    return text.sliced(from, to - from);
}

// The attributes of an opening tag, from just after the element name to its ">"
// (quoted values, in single or double quotes, may hold ">"). Answers the position
// after the tag, or -1 when the input ends inside it.
template <typename OnAttribute>
qsizetype readTag(QByteArrayView data, qsizetype from, bool &selfClosing, OnAttribute &&onAttribute)
{
    const qsizetype size = data.size();
    qsizetype i = from;
    while (true) {
        while (i < size && isSpace(data[i]))
            ++i;
        if (i >= size)
            return -1;
        if (data[i] == '>') {
            selfClosing = false;
            return i + 1;
        }
        // A "/" closes the tag only when ">" follows at once; elsewhere it is skipped. As the last
        // byte of the input it cannot be judged yet, hence -1.
        if (data[i] == '/') {
            if (i + 1 >= size)
                return -1;
            if (data[i + 1] == '>') {
                selfClosing = true;
                return i + 2;
            }
            ++i;
            continue;
        }
        // The name comes out empty only when this byte is "=", and that byte is stepped over
        // further down, so each round of the loop moves forward.
        const qsizetype nameStart = i;
        while (i < size && !isSpace(data[i]) && data[i] != '=' && data[i] != '>' && data[i] != '/')
            ++i;
        const QByteArrayView name = data.sliced(nameStart, i - nameStart);
        qsizetype j = i;
        while (j < size && isSpace(data[j]))
            ++j;
        if (j >= size)
            return -1;
        if (data[j] != '=')
            continue;  // a name without a value
        ++j;
        while (j < size && isSpace(data[j]))
            ++j;
        if (j >= size)
            return -1;
        if (data[j] != '"' && data[j] != '\'') {
            // In `start=5 stop="x"` the scan goes on at the 5, which is then taken for a name
            // without a value, and stop is still read properly.
            i = j;  // an unquoted value is no value
            continue;
        }
        // Looks for the same quote that opened the value, so the other kind may stand inside it.
        const qsizetype valueEnd = findByte(data, data[j], j + 1);
        if (valueEnd < 0)
            return -1;
        onAttribute(name, data.sliced(j + 1, valueEnd - j - 1));
        i = valueEnd + 1;
    }
}

// `<name[^>]*>(.*?)</name>`, first match in text: the element's inner text.
std::optional<QByteArrayView> firstElementText(QByteArrayView text, QByteArrayView open, QByteArrayView close)
{
    const qsizetype at = findBytes(text, open);
    if (at < 0)
        return std::nullopt;
    // When the first opening has no ">" or no closing after it, no later one has either.
    const qsizetype tagEnd = findByte(text, '>', at + open.size());
    if (tagEnd < 0)
        return std::nullopt;
    const qsizetype end = findBytes(text, close, tagEnd + 1);
    if (end < 0)
        return std::nullopt;
    return text.sliced(tagEnd + 1, end - tagEnd - 1);
}

std::optional<QString> elementText(QByteArrayView body, QByteArrayView open, QByteArrayView close)
{
    const auto raw = firstElementText(body, open, close);
    return raw ? std::optional<QString>(xmlText(*raw)) : std::nullopt;
}

// The caller makes sure that from + length lies inside text. Runs of two or four digits are all
// that is asked for here, so value cannot overflow; after a false answer it holds a partial
// number.
bool readNumber(QByteArrayView text, qsizetype from, qsizetype length, int &value)
{
    value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::optional<qint64> parseTime(QByteArrayView text, LocalZone &zone)
{
    const QByteArrayView t = trimmedUtf8(text);
    if (t.size() < 14)
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!readNumber(t, 0, 4, year) || !readNumber(t, 4, 2, month) || !readNumber(t, 6, 2, day)
        || !readNumber(t, 8, 2, hour) || !readNumber(t, 10, 2, minute) || !readNumber(t, 12, 2, second))
        return std::nullopt;
    // QDate knows the length of each month, so the 30th of February fails here although its digits
    // are readable.
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The clock reading is counted as if it were UTC; the offset is applied afterwards.
    // 19700102000000 is one day after the epoch and gives 86400000.
    const qint64 wallMs =
        (date.toJulianDay() - kUnixEpochJulianDay) * kMsecsPerDay + ((hour * 60 + minute) * 60 + second) * qint64(1000);
    // Fourteen digits, one separator and five characters of offset make 20. "20240101120000 +0200"
    // takes 120 minutes off and gives 10:00 UTC, while "-0500" would add five hours. Anything
    // unreadable in that place falls through to the local zone.
    if (t.size() >= 20) {
        const QByteArrayView offset = t.sliced(15, 5);
        int hours, minutes;
        if ((offset[0] == '+' || offset[0] == '-') && readNumber(offset, 1, 2, hours)
            && readNumber(offset, 3, 2, minutes))
            return wallMs - (hours * 60 + minutes) * qint64(60 * 1000) * (offset[0] == '-' ? -1 : 1);
    }
    return zone.toUtcMs(wallMs);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    // For a positive b. Plain division rounds towards zero, so -1 ms would land on day 0 with a
    // negative time of day; the correction makes it day -1, with the time of day counted from that
    // midnight.
    return a / b - (a % b < 0 ? 1 : 0);
}

}  // namespace

LocalZone::LocalZone() : m_zone(QTimeZone::systemTimeZone()) {}

qint64 LocalZone::toUtcMs(qint64 localMs)
{
    // Tries the offset found last. It is accepted only if the resulting UTC instant lies in the
    // span where that offset holds, from m_validFrom up to but not including m_validTo. The span
    // starts out empty, so the first call always goes on to the full lookup.
    const qint64 guess = localMs - m_offsetMs;
    if (guess >= m_validFrom && guess < m_validTo)
        return guess;
    // The local clock's own rules answer; the zone gives the span the answer's offset holds for.
    const qint64 day = floorDiv(localMs, kMsecsPerDay);
    const QDateTime local(QDate::fromJulianDay(day + kUnixEpochJulianDay),
                          QTime::fromMSecsSinceStartOfDay(int(localMs - day * kMsecsPerDay)));
    if (!local.isValid()) {
        // A time the clock skips when it is put forward: read with the offset before the change.
        m_validFrom = m_validTo = 0;
        // Where clocks go from +1 to +2 and skip 02:30, the offset of the day before is +1, so
        // 02:30 is read as 01:30 UTC. The span was emptied because m_offsetMs was not renewed on
        // this path.
        const QDateTime dayBefore = QDateTime::fromMSecsSinceEpoch(localMs - kMsecsPerDay, QTimeZone::utc());
        return localMs - qint64(m_zone.offsetFromUtc(dayBefore)) * 1000;
    }
    const qint64 utcMs = local.toMSecsSinceEpoch();
    m_offsetMs = localMs - utcMs;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone::utc());
    if (!m_zone.isValid() || qint64(m_zone.offsetFromUtc(at)) * 1000 != m_offsetMs) {
        m_validFrom = m_validTo = 0;  // the two disagree: ask the local clock every time
        return utcMs;
    }
    // previousTransition looks strictly before the time it is given. The extra millisecond lets a
    // transition at this very instant count as the start of the span.
    const QTimeZone::OffsetData previous = m_zone.previousTransition(at.addMSecs(1));
    const QTimeZone::OffsetData next = m_zone.nextTransition(at);
    // A zone with no transition on one side has an offset that holds without end in that
    // direction.
    m_validFrom = previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    m_validTo = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    return utcMs;
}

void XmltvReader::feed(QByteArrayView chunk)
{
    qsizetype offset = 0;
    // An unfinished element is completed from the chunk's head. It is tried again
    // only once the kept bytes have doubled, so every byte is scanned a bounded
    // number of times however the input is cut.
    while (!m_pending.isEmpty() && offset < chunk.size()) {
        // m_retrySize is always larger than the kept bytes, so at least one byte is taken and the
        // loop moves on.
        const qsizetype take = std::min(chunk.size() - offset, m_retrySize - m_pending.size());
        m_pending.append(chunk.sliced(offset, take));
        offset += take;
        if (m_pending.size() < m_retrySize)
            return;
        const qsizetype left = m_pending.size() - scan(m_pending, false);
        // With 3000 bytes kept, the retry size is 6000 and 3000 bytes are taken. If the scan
        // leaves 500, all of them came from this chunk, so the offset steps back to 2500 and the
        // rest is scanned in place without copying.
        if (left <= take) {
            offset -= left;  // what is left lies in the chunk: read on there
            m_pending.clear();
        } else {
            m_pending.remove(0, m_pending.size() - left);
            m_retrySize = std::max(2 * left, kMinRetryBytes);
        }
    }
    if (offset >= chunk.size())
        return;
    const QByteArrayView rest = chunk.sliced(offset);
    // Copies the unfinished tail, since the chunk belongs to the caller and may be gone by the
    // next call.
    m_pending = rest.sliced(scan(rest, false)).toByteArray();
    m_retrySize = std::max(2 * m_pending.size(), kMinRetryBytes);
}

// Answers how many bytes are done with; the caller must offer the rest again with more behind it.
// With `final` set nothing more will come, so unfinished elements are settled instead of waited
// for.
qsizetype XmltvReader::scan(QByteArrayView data, bool final)
{
    qsizetype pos = 0;
    while (pos < data.size()) {
        const qsizetype at = findByte(data, '<', pos);
        if (at < 0)
            return data.size();
        const QByteArrayView rest = data.sliced(at);
        std::optional<Kind> kind;
        bool cut = false;  // the input ends inside what may be an opening
        for (const Kind k : {Kind::channel, Kind::programme}) {
            const QByteArrayView opening = kOpenings[size_t(k)];
            // One byte beyond the opening is needed to tell that the name ends there, as
            // "<channels" must not match. With fewer bytes the test is turned round: "<prog" is a
            // beginning of "<programme", so the decision waits.
            if (rest.size() <= opening.size()) {
                cut = cut || hasPrefix(opening, rest);
            } else if (hasPrefix(rest, opening)) {
                const char after = rest[opening.size()];
                if (isSpace(after) || after == '>' || after == '/')
                    kind = k;
            }
        }
        if (!kind) {
            if (cut && !final)
                return at;
            pos = at + 1;
            continue;
        }
        const qsizetype next = readElement(*kind, data, at, final);
        if (next < 0)
            return at;
        pos = next;
    }
    return data.size();
}

// Attribute values stay views into `data` and are used before this returns. An answer of -1 makes
// scan keep everything from this element's "<", so its tag is read afresh next time.
qsizetype XmltvReader::readElement(Kind kind, QByteArrayView data, qsizetype at, bool final)
{
    // channel: id; programme: start, stop, channel. A repeated attribute keeps its last value.
    std::array<std::optional<QByteArrayView>, 3> values;
    const auto onAttribute = [&](QByteArrayView name, QByteArrayView value) {
        if (kind == Kind::channel) {
            if (isName(name, "id"))
                values[0] = value;
        } else if (isName(name, "start")) {
            values[0] = value;
        } else if (isName(name, "stop")) {
            values[1] = value;
        } else if (isName(name, "channel")) {
            values[2] = value;
        }
    };
    bool selfClosing = false;
    const qsizetype tagEnd = readTag(data, at + kOpenings[size_t(kind)].size(), selfClosing, onAttribute);
    if (tagEnd < 0)
        return final ? data.size() : -1;  // the rest of the input is one broken tag
    const bool complete = kind == Kind::channel ? bool(values[0]) : values[0] && values[1] && values[2];
    if (!complete)
        return tagEnd;  // not an element of the guide; what it holds is read on
    QByteArrayView body;
    qsizetype end = tagEnd;
    if (!selfClosing) {
        // Set only in the final scan, once a search to the end found no closing. Later elements of
        // the kind then skip that search, which would otherwise run over the whole remainder for
        // each of them.
        bool &noClose = m_noClose[size_t(kind)];
        const QByteArrayView closing = kClosings[size_t(kind)];
        const qsizetype close = noClose ? -1 : findBytes(data, closing, tagEnd);
        if (close < 0 && !final)
            return -1;
        if (close < 0) {
            noClose = true;
            // Only the tag is passed over, so elements of the other kind behind it are still
            // found.
            return tagEnd;
        }
        body = data.sliced(tagEnd, close - tagEnd);
        end = close + closing.size();
    }
    if (kind == Kind::channel)
        addChannel(*values[0], body);
    else
        addProgramme(*values[0], *values[1], *values[2], body);
    return end;
}

void XmltvReader::addChannel(QByteArrayView id, QByteArrayView body)
{
    if (id.isEmpty())
        return;
    // addProgramme cuts its channel with the same limit, so an overlong id still leads both to the
    // same key.
    id = cappedUtf8(id, kShortTextBytes);
    QString displayName = elementText(body, "<display-name", "</display-name>").value_or(QString());
    QString key = QString::fromUtf8(id);
    const auto known = m_channelIndex.constFind(key);
    if (known != m_channelIndex.constEnd()) {
        // A repeated id takes the newer name but keeps its first place in m_channels, and that
        // order decides in finish who gets a shared name.
        m_channels[*known].displayName = std::move(displayName);
        return;
    }
    // The size before the push is the index of the new entry. The key has to be copied into the
    // index first, as the next line moves it away.
    m_channelIndex.insert(key, m_channels.size());
    m_channels.push_back({std::move(key), std::move(displayName)});
}

std::optional<qint64> XmltvReader::readTime(QByteArrayView text)
{
    if (text.size() == m_lastTimeSize && std::equal(text.begin(), text.end(), m_lastTime.begin()))
        return m_lastTimeMs;
    m_lastTimeMs = parseTime(text, m_zone);
    // A text longer than the buffer cannot be kept; size -1 then matches no later text. Failed
    // parses are remembered as well, so the same bad text is not parsed twice in a row.
    const bool kept = text.size() <= qsizetype(m_lastTime.size());
    if (kept)
        std::memcpy(m_lastTime.data(), text.data(), size_t(text.size()));
    m_lastTimeSize = kept ? text.size() : -1;
    return m_lastTimeMs;
}

// A guide lists one channel's programmes together, so the last channel is kept at hand.
ProgrammeList &XmltvReader::listOf(QByteArrayView channel)
{
    // The first test keeps the shortcut from indexing an empty vector. The reference returned
    // holds only until another channel adds its list, as the vector may then move its elements.
    if (m_lists.empty() || channel != m_lastChannel) {
        const QString key = QString::fromUtf8(channel);
        const auto found = m_listIndex.constFind(key);
        m_lastList = found != m_listIndex.constEnd() ? *found : m_lists.size();
        if (found == m_listIndex.constEnd()) {
            m_listIndex.insert(key, m_lastList);
            // Channels of one guide mostly list alike numbers of programmes.
            const qsizetype expected = m_lists.empty() ? 0 : m_lists.back().size();
            m_lists.emplace_back().reserve(expected);
        }
        m_lastChannel = channel.toByteArray();
    }
    return m_lists[m_lastList];
}

void XmltvReader::addProgramme(QByteArrayView start, QByteArrayView stop, QByteArrayView channel, QByteArrayView body)
{
    if (channel.isEmpty())
        return;  // belongs to no channel
    channel = cappedUtf8(channel, kShortTextBytes);
    // Start is read before stop, which leaves the stop time remembered for the start of the next
    // programme.
    const std::optional<qint64> startMs = readTime(start);
    const std::optional<qint64> stopMs = readTime(stop);
    // A programme of no length, or one that ends before it starts, is dropped along with those
    // whose times cannot be read.
    if (!startMs || !stopMs || *startMs >= *stopMs)
        return;
    // Guide titles are plain text: only the short guide sends them base64-encoded.
    listOf(channel).append({elementText(body, "<title", "</title>").value_or(QString()), *startMs, *stopMs});
}

ParsedGuide XmltvReader::finish(const QDateTime &now)
{
    if (!m_pending.isEmpty())
        scan(m_pending, true);
    m_pending.clear();

    ParsedGuide guide = emptyGuide(now);
    guide.byChannelId.reserve(m_listIndex.size());
    for (auto it = m_listIndex.cbegin(); it != m_listIndex.cend(); ++it) {
        ProgrammeList &list = m_lists[it.value()];
        const auto byStart = [](const Programme &a, const Programme &b) { return a.startMs < b.startMs; };
        // Guides already in order skip the sort. The stable one keeps programmes with equal starts
        // in the order of the input.
        if (!std::is_sorted(list.begin(), list.end(), byStart))
            std::stable_sort(list.begin(), list.end(), byStart);
        guide.byChannelId.insert(it.key(), std::move(list));
    }
    for (const Channel &channel : m_channels) {
        if (channel.displayName.isEmpty())
            continue;
        const auto programmes = guide.byChannelId.constFind(channel.id);
        if (programmes == guide.byChannelId.constEnd() || programmes->isEmpty())
            continue;
        const QString key = guideNameKey(channel.displayName);
        // The first channel with a given key wins. Those without a name or programmes were passed
        // over above, so they cannot take the key from a later channel that has some.
        if (isUsableMatchKey(key) && !guide.byName.contains(key))
            guide.byName.insert(key, *programmes);
    }
    return guide;
}

ParsedGuide parseXmltv(QByteArrayView utf8, const QDateTime &now)
{
    XmltvReader reader;
    reader.feed(utf8);
    return reader.finish(now);
}

std::optional<QDateTime> parseXmltvTime(const QString &text)
{
    // A new zone for each call, so nothing is remembered between calls; for many times the
    // reader's own m_zone is cheaper.
    LocalZone zone;
    const std::optional<qint64> ms = parseTime(text.toUtf8(), zone);
    return ms ? std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(*ms)) : std::nullopt;
}

QString xmlText(QByteArrayView utf8)
{
    static constexpr QByteArrayView kCdataOpen = "<![CDATA[";
    static constexpr QByteArrayView kCdataClose = "]]>";
    QByteArrayView t = trimmedUtf8(utf8);
    if (t.size() >= kCdataOpen.size() + kCdataClose.size() && t.startsWith(kCdataOpen) && t.endsWith(kCdataClose))
        t = trimmedUtf8(t.sliced(kCdataOpen.size(), t.size() - kCdataOpen.size() - kCdataClose.size()));
    // Decoding adds no white space, so the text stays trimmed.
    if (findByte(t, '&', 0) < 0)
        return QString::fromUtf8(cappedUtf8(t, kShortTextBytes));
    // One pass gives what replacing the five entities one after the other, "&amp;" last,
    // would: no replacement can complete another entity.
    static constexpr std::array<std::pair<QByteArrayView, char>, 5> kEntities = {
        {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}}};
    // "&amp;lt;" becomes "&" followed by the plain text "lt;", that is "&lt;", because the scan
    // goes on after the replaced entity and never looks at its own output.
    QVarLengthArray<char, 256> decoded;
    for (qsizetype i = 0; i < t.size();) {
        const qsizetype amp = findByte(t, '&', i);
        const qsizetype plainEnd = amp < 0 ? t.size() : amp;
        decoded.append(t.data() + i, plainEnd - i);
        if (amp < 0)
            break;
        const QByteArrayView rest = t.sliced(amp);
        const auto entity = std::find_if(kEntities.begin(), kEntities.end(),
                                         [&rest](const auto &e) { return hasPrefix(rest, e.first); });
        // An "&" that starts none of the five, as in "&eacute;", is kept as it is, and the text
        // after it is copied as plain.
        decoded.append(entity != kEntities.end() ? entity->second : '&');
        i = amp + (entity != kEntities.end() ? entity->first.size() : 1);
    }
    // The cut comes after decoding, so the limit counts the bytes of the decoded text and no
    // entity is split.
    return QString::fromUtf8(cappedUtf8(QByteArrayView(decoded.constData(), decoded.size()), kShortTextBytes));
}

}  // namespace tovik
