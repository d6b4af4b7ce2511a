#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace tovik {

// One guide entry. Times are UTC milliseconds since the epoch; the local
// date-times are made only when a screen shows them.
struct Programme {
    QString title;
    qint64 startMs = 0;
    qint64 stopMs = 0;

    QDateTime start() const { return QDateTime::fromMSecsSinceEpoch(startMs); }
    QDateTime stop() const { return QDateTime::fromMSecsSinceEpoch(stopMs); }
    bool endsAfter(const QDateTime &t) const { return stopMs > t.toMSecsSinceEpoch(); }
    bool hasStartedBy(const QDateTime &t) const { return startMs <= t.toMSecsSinceEpoch(); }
};

}  // namespace tovik

Q_DECLARE_TYPEINFO(tovik::Programme, Q_RELOCATABLE_TYPE);

namespace tovik {

using ProgrammeList = QList<Programme>;

// A parsed guide: programmes by guide channel id and by the guide name key of
// the channel's display name, each list sorted by start.
struct ParsedGuide {
    QHash<QString, ProgrammeList> byChannelId;
    QHash<QString, ProgrammeList> byName;
    QDateTime fetchedAt;
};

inline ParsedGuide emptyGuide(const QDateTime &now)
{
    return ParsedGuide{{}, {}, now};
}

// A name key of fewer than two characters (a name of non-Latin letters folds to
// "") would tie unrelated channels together, so such keys match nothing.
inline bool isUsableMatchKey(const QString &key)
{
    return key.size() >= 2;
}

}  // namespace tovik
