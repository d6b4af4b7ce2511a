#pragma once

#include "data/catalog_repository.h"
#include "data/profile.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

class Clock;
class SettingsService;
class XtreamClient;

// The subscription of the repository's account as its Xtream Codes provider
// states it, asked once when the repository is given. A playlist account has
// none. A failed request keeps its message and shows the status and the
// connection figures as unknown rather than as an active subscription.
class SubscriptionScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::CatalogRepository *repository READ repository WRITE setRepository NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool playlistAccount READ playlistAccount NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool statusActive READ statusActive NOTIFY changed)
    Q_PROPERTY(QString username READ username NOTIFY changed)
    Q_PROPERTY(QString expiresText READ expiresText NOTIFY changed)
    Q_PROPERTY(QString daysLeft READ daysLeft NOTIFY changed)
    Q_PROPERTY(QString activeConnections READ activeConnections NOTIFY changed)
    Q_PROPERTY(QString connectionsAllowed READ connectionsAllowed NOTIFY changed)
    Q_PROPERTY(QString createdText READ createdText NOTIFY changed)

public:
    explicit SubscriptionScreenState(QObject *parent = nullptr);  // the application's settings and clock
    SubscriptionScreenState(SettingsService &settings, const Clock &clock, QObject *parent = nullptr);
    ~SubscriptionScreenState() override;

    CatalogRepository *repository() const { return m_repository; }
    // The first one given starts the request.
    void setRepository(CatalogRepository *repository);

    bool loading() const { return m_loading; }
    bool playlistAccount() const;
    QString errorText() const { return m_errorText; }
    QString accountName() const;
    QString statusText() const;
    bool statusActive() const;
    QString username() const;
    QString expiresText() const;
    QString daysLeft() const;
    QString activeConnections() const;
    QString connectionsAllowed() const;
    QString createdText() const;

signals:
    void changed();

private:
    void loadUserInfo();
    std::optional<qint64> expirySeconds() const;
    QString figure(QLatin1StringView key) const;

    const Clock &m_clock;
    XtreamClient *m_client;
    QPointer<CatalogRepository> m_repository;
    Profile m_profile;
    bool m_loading = true;
    bool m_failed = false;
    QString m_errorText;
    QJsonObject m_userInfo;
};

}  // namespace tovik
