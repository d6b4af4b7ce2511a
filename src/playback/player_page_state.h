#pragma once

#include "playback/player_screen_services.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// What the state of every player page has: its services, given once by the
// page before anything reads the state; its start, once QML has built it; and
// its leaving, once.
class PlayerPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

    Q_PROPERTY(tovik::PlayerServicesHolder *services READ servicesHolder WRITE setServicesHolder NOTIFY servicesChanged)

public:
    PlayerServicesHolder *servicesHolder() const { return m_holder; }
    void setServicesHolder(PlayerServicesHolder *holder);

    // Runs once, and only with the services; QML starts the state when built.
    void start();
    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void servicesChanged();

protected:
    using QObject::QObject;

    // Takes the services; a state makes its parts over them after this.
    virtual void takeServices(PlayerScreenServices services);
    // What the state does when it starts.
    virtual void startPlaying() = 0;
    bool hasServices() const { return m_hasServices; }
    // Marks the state left; false when it was already, or never had its services.
    bool startLeaving();

    PlayerScreenServices m_services;
    bool m_started = false;
    bool m_left = false;

private:
    QPointer<PlayerServicesHolder> m_holder;
    bool m_hasServices = false;
};

}  // namespace tovik
