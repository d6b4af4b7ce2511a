/*
 * Turns a sports listing page into today's events and ties them to live channels.
 * extractPageEvents() cuts the JSON state out of the page, parseSportEvents() filters and sorts
 * its events, and matchEventsToChannels() looks up their channel names in a LiveChannelIndex. The
 * remaining functions derive an event's state from its start and a typical length for its kind of
 * sport, since parsing reads no end time. They take the present time as an argument, so one sort
 * must use the same value throughout.
 */
#include "data/sports_events.h"

#include "core/errors.h"
#include "core/json_text.h"
#include "core/translator.h"
#include "data/answer_text.h"
#include "data/programme.h"
#include "data/text_folding.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>

namespace tovik {

namespace {

using namespace std::chrono_literals;

QString textOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isNull() || value.isUndefined() ? QString() : jsonValueText(value);
}

QString trimmedText(const QJsonObject &object, const char *key)
{
    return textOf(object, key).trimmed();
}

QStringList channelNames(const QJsonObject &raw)
{
    QStringList names;
    const QJsonValue channels = raw.value(QLatin1String("channels"));
    if (!channels.isArray())
        return names;
    for (const QJsonValue &channel : channels.toArray()) {
        if (!channel.isObject())
            continue;
        const QString name = trimmedText(channel.toObject(), "name");
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// The words are read as UTF-8 because some hold letters outside ASCII, such as "güreş". The text
// must already be in lower case.
bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&text](const char *word) { return text.contains(QString::fromUtf8(word)); });
}

SportsListingError unreadableListing()
{
    return SportsListingError(tovik::tr(QStringLiteral("match_guide_fixtures_could_not_read")));
}

}  // namespace

QString sportsDayKey(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Checks run from strongest to weakest: "program" in the sport or league name settles it, then the
// numeric type, then the type name. With none of these to go by, the entry counts as a match.
bool isNonMatchEvent(const QJsonObject &raw)
{
    if (textOf(raw, "sport_name").toLower().contains(QLatin1String("program"))
        || textOf(raw, "league_name").toLower().contains(QLatin1String("program")))
        return true;
    // The type is not consulted unless both teams are named; parseSportEvents() then keeps such an
    // entry if it has a name of its own.
    if (trimmedText(raw, "home_name").isEmpty() || trimmedText(raw, "away_name").isEmpty())
        return false;
    bool isNumber = false;
    const qint64 type = textOf(raw, "event_type_id").toLongLong(&isNumber, 10);
    // A readable number decides alone: with type 1 the entry is a match whatever event_type_name
    // says.
    if (isNumber)
        return type != 1;
    const QString typeName = trimmedText(raw, "event_type_name").toLower();
    if (!typeName.isEmpty())
        return typeName != QLatin1String("match");
    return false;
}

QList<SportEvent> parseSportEvents(const QJsonArray &raw, const QDateTime &now)
{
    // The day is taken in local time, because near midnight the UTC date can differ from the one
    // the viewer sees.
    const QDate today = now.toLocalTime().date();
    QList<SportEvent> events;
    for (const QJsonValue &value : raw) {
        if (!value.isObject())
            continue;
        const QJsonObject entry = value.toObject();
        if (isNonMatchEvent(entry))
            continue;
        SportEvent event;
        event.homeName = trimmedText(entry, "home_name");
        event.awayName = trimmedText(entry, "away_name");
        event.name = trimmedText(entry, "name");
        // Without a name, an entry needs both teams to be shown.
        if ((event.homeName.isEmpty() || event.awayName.isEmpty()) && event.name.isEmpty())
            continue;
        const auto start = localIsoDateTime(textOf(entry, "date_time"));
        // Entries without a readable start are dropped together with those of other days, as later
        // steps compare and sort by start.
        if (!start || start->date() != today)
            continue;
        event.start = *start;
        event.channels = channelNames(entry);
        event.league = trimmedText(entry, "league_name");
        event.sport = trimmedText(entry, "sport_name");
        events.append(std::move(event));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const SportEvent &a, const SportEvent &b) { return a.start < b.start; });
    return events;
}

// Finds the end of the state object by counting braces, since script text may follow it. A missing
// marker or an object that does not close throws SportsListingError, and a cut-out that is not
// JSON throws ParseError. Valid JSON without an event list gives an empty array.
QJsonArray extractPageEvents(const QString &page)
{
    static const QString kMarker = QStringLiteral("window.__INITIAL_STATE__=");
    const qsizetype marker = page.indexOf(kMarker);
    if (marker < 0)
        throw unreadableListing();
    const qsizetype start = marker + kMarker.size();
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype end = -1;
    for (qsizetype i = start; i < page.size() && end < 0; ++i) {
        const QChar c = page[i];
        // Braces inside strings must not count. In {"a":{"b":"}"}} the depth rises to 2, the
        // quoted brace is passed over, the next one lowers it to 1 and the last one ends the
        // object.
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == u'"')
                inString = false;
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            if (depth == 1)
                end = i;
            else
                --depth;
        }
    }
    if (end < 0)
        throw unreadableListing();
    QJsonParseError error;
    // end is the index of the closing brace itself, hence the + 1 to include it.
    const QJsonDocument state = QJsonDocument::fromJson(page.sliced(start, end - start + 1).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw ParseError(QStringLiteral("sports page state is not JSON"));
    const QJsonValue events = state.object().value(QLatin1String("common")).toObject().value(QLatin1String("events"));
    return events.isArray() ? events.toArray() : QJsonArray();
}

// Blocked items are skipped before their key is entered, so a blocked channel cannot take the
// place of an allowed one with the same key. Among the rest, the first item in the list keeps the
// key. An empty isBlocked lets all categories through.
LiveChannelIndex::LiveChannelIndex(const QList<CatalogItemPtr> &liveItems, const CategoryBlocked &isBlocked)
{
    for (const CatalogItemPtr &item : liveItems) {
        if (isBlocked && isBlocked(item->utf8(ItemText::categoryId)))
            continue;
        const QString key = channelMatchKey(item->name());
        if (isUsableMatchKey(key) && !m_byKey.contains(key))
            m_byKey.insert(key, item);
    }
}

QList<SportEvent> matchEventsToChannels(const QList<SportEvent> &events, const LiveChannelIndex &index)
{
    QList<SportEvent> matched;
    matched.reserve(events.size());
    // Works on a copy of each event, which leaves the caller's list unchanged.
    for (SportEvent event : events) {
        // Matched anew: a channel of an earlier match may be blocked or gone by now.
        event.channel = nullptr;
        // Names are tried in the order of the listing and the first one found wins. An event
        // without a hit stays in the result with a null channel.
        for (const QString &name : std::as_const(event.channels)) {
            if (CatalogItemPtr item = index.find(channelMatchKey(name))) {
                event.channel = std::move(item);
                break;
            }
        }
        matched.append(std::move(event));
    }
    return matched;
}

bool hasEventStarted(const SportEvent &event, const QDateTime &now)
{
    return event.start < now;
}

bool isFinishedEvent(const SportEvent &event, const QDateTime &now)
{
    // Football counts as 130 minutes: a match that began at 20:00 is live until 22:10 and finished
    // from that moment on.
    const std::chrono::milliseconds duration = typicalDuration(sportKindOf(event.sport));
    return hasEventStarted(event, now) && event.start.msecsTo(now) >= duration.count();
}

bool isLiveEvent(const SportEvent &event, const QDateTime &now)
{
    return hasEventStarted(event, now) && !isFinishedEvent(event, now);
}

// The numbers double as sort ranks for compareEvents(): 0 is live, 1 is still to come, 2 is
// finished.
int eventStatus(const SportEvent &event, const QDateTime &now)
{
    if (!hasEventStarted(event, now))
        return 1;
    return isFinishedEvent(event, now) ? 2 : 0;
}

bool compareEvents(const SportEvent &a, const SportEvent &b, const QDateTime &now)
{
    const int statusA = eventStatus(a, now);
    const int statusB = eventStatus(b, now);
    if (statusA != statusB)
        return statusA < statusB;
    // Live and coming events run from the earliest start, finished ones from the latest, so of two
    // finished events the one from 20:00 precedes the one from 18:00.
    return statusA == 2 ? a.start > b.start : a.start < b.start;
}

// The first matching group wins, so the order of the tests matters. Matching is by part of the
// text, which lets longer names and word endings through.
SportKind sportKindOf(const QString &sport)
{
    const QString s = sport.toLower();
    // Must precede the football test: "amerikan futbolu" also contains "futbol" and would
    // otherwise get the shorter football duration.
    if (containsAny(s, {"amerikan"}))
        return SportKind::americanFootball;
    if (containsAny(s, {"futbol"}))
        return SportKind::football;
    if (containsAny(s, {"basketbol"}))
        return SportKind::basketball;
    if (containsAny(s, {"voleybol"}))
        return SportKind::volleyball;
    if (containsAny(s, {"hentbol"}))
        return SportKind::handball;
    if (containsAny(s, {"tenis"}))
        return SportKind::tennis;
    if (containsAny(s, {"boks", "güreş", "dövüş", "karate", "tekvando", "taekwondo", "judo", "eskrim"}))
        return SportKind::combat;
    if (containsAny(s, {"motor", "motosiklet"}))
        return SportKind::motor;
    if (containsAny(s, {"bisiklet"}))
        return SportKind::cycling;
    if (containsAny(s, {"yüzme", "yelken"}))
        return SportKind::water;
    if (containsAny(s, {"atletizm", "jimnastik", "halter"}))
        return SportKind::athletics;
    if (containsAny(s, {"binicilik", "at yarı"}))
        return SportKind::horses;
    if (containsAny(s, {"espor", "e-spor"}))
        return SportKind::esports;
    if (containsAny(s, {"snooker", "golf", "okçuluk", "badminton"}))
        return SportKind::precision;
    return SportKind::other;
}

// These are estimates that isFinishedEvent() relies on; a longer value keeps an event live for
// longer.
std::chrono::minutes typicalDuration(SportKind kind)
{
    switch (kind) {
    case SportKind::americanFootball:
        return 3h + 30min;
    case SportKind::basketball:
        return 2h + 15min;
    case SportKind::handball:
        return 1h + 50min;
    case SportKind::tennis:
    case SportKind::cycling:
        return 4h;
    case SportKind::combat:
    case SportKind::horses:
    case SportKind::esports:
        return 3h;
    case SportKind::motor:
    case SportKind::water:
    case SportKind::athletics:
        return 2h + 30min;
    case SportKind::precision:
        return 4h + 30min;
    // These kinds share the value after the switch, which also serves unrecognised sports, as
    // sportKindOf() returns other for them.
    case SportKind::football:
    case SportKind::volleyball:
    case SportKind::other:
        break;
    }
    return 2h + 10min;
}

}  // namespace tovik
