#pragma once

#include "data/catalog_model.h"
#include "data/profile.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <chrono>

namespace tovik {

class ReleaseDateRun;
class XtreamClient;

// Release dates of provider titles whose own fields hold none, asked of the
// provider a few at a time and remembered for the session.
class ReleaseDates : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kRequestsPerRun = 36;

    ReleaseDates(const Profile &profile, XtreamClient &client, std::chrono::milliseconds pause,
                 QObject *parent = nullptr);

    // The item's own release text, else one found; "" when none is known.
    QString of(const CatalogItem &item) const;
    // A provider item whose release date is known neither from its own fields nor from a look-up.
    bool isMissing(const CatalogItem &item) const;
    // Looks up the newest missing ones; fails only with ProviderRateLimitError,
    // after keeping what was found. Nothing to do for playlists.
    QFuture<void> fetchMissing(const QList<CatalogItemPtr> &items);

    void forget();
    // Running look-ups stop; their futures are cancelled.
    void stop();

private:
    const Profile &m_profile;
    XtreamClient &m_client;
    std::chrono::milliseconds m_pause;
    QHash<QString, QString> m_found;
    QList<QPointer<ReleaseDateRun>> m_runs;
};

}  // namespace tovik
