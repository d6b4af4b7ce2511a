#pragma once

#include "data/catalog_model.h"
#include "data/profile.h"

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QPromise>
#include <chrono>
#include <exception>
#include <functional>

namespace tovik {

class XtreamClient;

// Asks the provider for the release dates of some films and series, one item
// at a time with a pause before every request but the first. Failures are
// skipped, except the provider's rate limit: it ends the run, whose future
// then fails with that error. Deletes itself when done or stopped.
class ReleaseDateRun : public QObject {
    Q_OBJECT

public:
    using Found = std::function<void(const QString &itemId, const QString &releaseDate)>;

    ReleaseDateRun(XtreamClient &client, Profile profile, QList<CatalogItemPtr> items, std::chrono::milliseconds pause,
                   Found found, QObject *parent);

    QFuture<void> start();
    // Ends the future as cancelled; nothing is asked or reported afterwards.
    void stop();

    // The release text of a vodInfo or seriesInfo answer, "" when it has none.
    static QString releaseTextOf(const QJsonObject &answer);

private:
    void request();
    void finish();

    XtreamClient &m_client;
    Profile m_profile;
    QList<CatalogItemPtr> m_items;
    std::chrono::milliseconds m_pause;
    Found m_found;
    QPromise<void> m_promise;
    qsizetype m_next = 0;
    std::exception_ptr m_rateLimit;
    bool m_done = false;
};

}  // namespace tovik
