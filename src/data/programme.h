#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace tovik {

// One guide entry; start and stop are local times.
struct Programme {
    QString title;
    QDateTime start;
    QDateTime stop;

    bool endsAfter(const QDateTime &t) const { return stop > t; }
    bool hasStartedBy(const QDateTime &t) const { return start <= t; }
};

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
