/*
 * Turns a short guide answer into programmes, skipping entries that are not objects or whose times
 * cannot be used. parseShortEpg() reads both times of an entry through parseEpgTime() and its
 * title through decodeGuideText(), then sorts the result. Titles are decoded on a trial basis: the
 * base64 reading is taken when each check passes, otherwise the text stays as sent.
 */
#include "data/short_epg.h"

#include "core/json_text.h"
#include "data/answer_text.h"
#include "data/text_caps.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace tovik {

namespace {

bool isBase64Alphabet(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' || u == u'/';
}

// Standard base64 with its "=" padding completed; white space or any other
// irregularity gives nothing.
std::optional<QByteArray> decodeStrictBase64(QString text)
{
    // Base64 carries 6 bits per character, so one character left over after groups of four cannot
    // make a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    // Three characters such as "YWI" get one "=", six get two. A text that already ends in "=" is
    // not topped up and fails the length check below if it is too short.
    if (text.size() % 4 != 0 && !text.endsWith(u'='))
        text.append(QString(4 - text.size() % 4, u'='));
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Up to two trailing "=" are exempt from the alphabet check; an "=" anywhere else is refused
    // by it.
    const qsizetype padding = text.endsWith(QLatin1String("==")) ? 2 : text.endsWith(u'=') ? 1 : 0;
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Alphabet(text[i]))
            return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Codes 9 to 13, tab to carriage return, are allowed as they occur in ordinary text; the other
// codes below 32 suggest that the bytes were not text.
bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 9 || (u >= 14 && u <= 31);
    });
}

bool looksLikeBase64(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return isBase64Alphabet(c) || c == u'=' || c.isSpace(); });
}

// The value's text form; "" for a missing or null value.
QString textOrEmpty(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() ? QString() : jsonValueText(value);
}

}  // namespace

QString decodeGuideText(const QJsonValue &value)
{
    const QString text = textOrEmpty(value).trimmed();
    // Plain words can pass this test too. "News" is valid base64, but its bytes 35 EC 2C are not
    // UTF-8, so the checks below fail and "News" is returned unchanged.
    if (text.isEmpty() || !looksLikeBase64(text))
        return text;
    const auto bytes = decodeStrictBase64(text);
    const auto decoded = bytes ? strictUtf8(*bytes) : std::nullopt;
    if (decoded && !decoded->isEmpty() && !hasControlCharacter(*decoded))
        return decoded->trimmed();
    return text;
}

std::optional<QDateTime> parseEpgTime(const QJsonValue &timestamp, const QJsonValue &textValue)
{
    bool ok = false;
    const qint64 seconds = textOrEmpty(timestamp).toLongLong(&ok, 10);
    // Zero, negative and non-numeric timestamps fall through to the text form.
    if (ok && seconds > 0)
        return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
    return localIsoDateTime(textOrEmpty(textValue).trimmed());
}

ProgrammeList parseShortEpg(const QJsonValue &answer)
{
    const QJsonValue listings = answer.isObject() ? answer.toObject().value(QLatin1String("epg_listings")) : answer;
    if (!listings.isArray())
        return {};
    ProgrammeList programmes;
    for (const QJsonValue &element : listings.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject entry = element.toObject();
        const QJsonValue end = entry.value(QLatin1String("end"));
        // "end" takes precedence over "stop" whenever it is present and not null, even if its text
        // turns out to be unreadable.
        const bool hasEnd = !end.isNull() && !end.isUndefined();
        const auto start =
            parseEpgTime(entry.value(QLatin1String("start_timestamp")), entry.value(QLatin1String("start")));
        const auto stop = parseEpgTime(entry.value(QLatin1String("stop_timestamp")),
                                       hasEnd ? end : entry.value(QLatin1String("stop")));
        // An entry needs both times and a positive length; equal start and stop drop it.
        if (!start || !stop || *start >= *stop)
            continue;
        programmes.append({cappedShortText(decodeGuideText(entry.value(QLatin1String("title")))),
                           start->toMSecsSinceEpoch(), stop->toMSecsSinceEpoch()});
    }
    // Entries with the same start keep the order of the answer.
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const Programme &a, const Programme &b) { return a.startMs < b.startMs; });
    return programmes;
}

}  // namespace tovik
