#pragma once

#include "data/catalog_model.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace tovik {

// The order is shared with the match card colours.
enum class SportKind {
    football,
    americanFootball,
    basketball,
    volleyball,
    handball,
    tennis,
    combat,
    motor,
    cycling,
    water,
    athletics,
    horses,
    esports,
    precision,
    other,
};

// One of today's fixtures; `channels` are the listing's channel names in its
// order, `channel` the live item that carries it (null when none matched).
struct SportEvent {
    QString homeName;
    QString awayName;
    QString name;
    QDateTime start;
    QString league;
    QString sport;
    QStringList channels;
    CatalogItemPtr channel;
};

// Local year, month and day: "2024-01-05".
QString sportsDayKey(const QDate &date);

// Programme slots and other non-match entries of the listing.
bool isNonMatchEvent(const QJsonObject &raw);
// The real matches of `now`'s local day, sorted by start.
QList<SportEvent> parseSportEvents(const QJsonArray &raw, const QDateTime &now);
// The raw events of the state object embedded in the listing's home page.
// Fails with SportsListingError when there is none, ParseError when it is not JSON.
QJsonArray extractPageEvents(const QString &page);

// Given a category id as stored (UTF-8).
using CategoryBlocked = std::function<bool(QByteArrayView categoryId)>;

// Live items by channelMatchKey, the first item for each key. Items of blocked
// categories are left out, and so are keys too short to tell channels apart.
class LiveChannelIndex {
public:
    LiveChannelIndex() = default;
    explicit LiveChannelIndex(const QList<CatalogItemPtr> &liveItems, const CategoryBlocked &isBlocked = {});

    bool isEmpty() const { return m_byKey.isEmpty(); }
    CatalogItemPtr find(const QString &key) const { return m_byKey.value(key); }

private:
    QHash<QString, CatalogItemPtr> m_byKey;
};

// Each event with the live item of its first channel name found in the index;
// events without one have none (an earlier match is not kept).
QList<SportEvent> matchEventsToChannels(const QList<SportEvent> &events, const LiveChannelIndex &index);

bool hasEventStarted(const SportEvent &event, const QDateTime &now);
bool isFinishedEvent(const SportEvent &event, const QDateTime &now);
bool isLiveEvent(const SportEvent &event, const QDateTime &now);
// 0 live, 1 upcoming, 2 finished.
int eventStatus(const SportEvent &event, const QDateTime &now);
// Live and upcoming first, by start; finished last, latest first.
bool compareEvents(const SportEvent &a, const SportEvent &b, const QDateTime &now);

SportKind sportKindOf(const QString &sport);
std::chrono::minutes typicalDuration(SportKind kind);

}  // namespace tovik
