#pragma once

#include "data/profile.h"
#include "settings_pages/host_lookup.h"

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <chrono>

namespace tovik {

class CatalogRepository;
class HttpFetcher;
class SettingsService;

// The way to the account's server and to one poster host, in four result
// texts. A run starts only when none is running; the poster probe may finish
// after the server part, and a later run's results are never overwritten by
// an earlier one finishing late.
class ConnectionTest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the connection page.")
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString server READ server NOTIFY changed)
    Q_PROPERTY(QString reaching READ reaching NOTIFY changed)
    Q_PROPERTY(QString latency READ latency NOTIFY changed)
    Q_PROPERTY(QString posters READ posters NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kLookupLimit{5000};
    static constexpr std::chrono::milliseconds kPosterLimit{15000};

    explicit ConnectionTest(SettingsService &settings, QObject *parent = nullptr);
    // Tries nothing until it has its settings.
    explicit ConnectionTest(QObject *parent = nullptr);
    ~ConnectionTest() override;

    void setSettings(SettingsService &settings) { m_settings = &settings; }

    bool running() const { return m_running; }
    QString server() const { return m_server; }
    QString reaching() const { return m_reaching; }
    QString latency() const { return m_latency; }
    QString posters() const { return m_posters; }

    void setResolver(HostResolver resolver) { m_resolver = std::move(resolver); }
    void setLookupLimit(std::chrono::milliseconds limit) { m_lookupLimit = limit; }

    // Tests the profile's server; the poster is the first http picture of the
    // repository's sections as the viewer sees them (none without a repository).
    void run(const Profile &profile, CatalogRepository *repository);

signals:
    void changed();

private:
    void probePoster(CatalogRepository *repository, int generation);
    void reachServer(const QString &address, int generation);
    void explainPosterFailure(const QString &address, int generation);
    void finish(int generation);
    bool isCurrent(int generation) const { return generation == m_generation; }

    SettingsService *m_settings = nullptr;
    HostResolver m_resolver;
    std::chrono::milliseconds m_lookupLimit = kLookupLimit;
    HttpFetcher *m_fetcher;
    int m_generation = 0;
    bool m_running = false;
    QString m_server;
    QString m_reaching;
    QString m_latency;
    QString m_posters;
};

// The first picture address starting with "http" of the live, film and series
// sections as the parental filter lets them be seen; empty when there is none.
QString firstPosterUrl(CatalogRepository &repository);

}  // namespace tovik
