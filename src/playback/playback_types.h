#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <chrono>
#include <optional>

namespace tovik {

// Media times carry microseconds.
using MediaTime = std::chrono::microseconds;

// One engine track; the id is the engine's track number as text, or "auto"
// (the engine chooses) or "no" (off).
struct TrackInfo {
    QString id;
    std::optional<QString> title;
    std::optional<QString> language;

    static TrackInfo automatic() { return {QStringLiteral("auto"), std::nullopt, std::nullopt}; }
    static TrackInfo off() { return {QStringLiteral("no"), std::nullopt, std::nullopt}; }
    friend bool operator==(const TrackInfo &, const TrackInfo &) = default;
};

// Each list begins with the "auto" and "no" entries, then the media's tracks
// of that kind in the engine's order.
struct TrackLists {
    QList<TrackInfo> video{TrackInfo::automatic(), TrackInfo::off()};
    QList<TrackInfo> audio{TrackInfo::automatic(), TrackInfo::off()};
    QList<TrackInfo> subtitle{TrackInfo::automatic(), TrackInfo::off()};
    friend bool operator==(const TrackLists &, const TrackLists &) = default;
};

struct TrackSelection {
    TrackInfo video = TrackInfo::automatic();
    TrackInfo audio = TrackInfo::automatic();
    TrackInfo subtitle = TrackInfo::automatic();
    friend bool operator==(const TrackSelection &, const TrackSelection &) = default;
};

}  // namespace tovik

Q_DECLARE_METATYPE(tovik::TrackInfo)
Q_DECLARE_METATYPE(tovik::TrackLists)
Q_DECLARE_METATYPE(tovik::TrackSelection)
Q_DECLARE_METATYPE(tovik::MediaTime)
