#pragma once

#include "playback/playback_engine.h"
#include "playback/player_chrome.h"
#include "playback/player_options.h"
#include "playback/player_screen_services.h"
#include "playback/retry_policy.h"
#include "playback/video_surface.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace tovik {

// What the film and the live player are made of alike: the services, given
// once; the engine, made on first use, and its picture; the play and
// buffering states it reports; the retries' message; the fit and the volume;
// and the chrome. Each screen makes its own parts over the services too.
class PlayerScreenBase : public QObject, public QQmlParserStatus, public PlayerChromeScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

    // Given by the page before anything reads the screen; once only.
    Q_PROPERTY(tovik::PlayerServices *services READ services WRITE setServices NOTIFY servicesChanged)
    Q_PROPERTY(tovik::VideoSurface *surface READ surface CONSTANT)
    // Made over the services.
    Q_PROPERTY(tovik::PlayerChrome *chrome READ chrome NOTIFY servicesChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool messageShown READ messageShown NOTIFY messageChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool messageBusy READ messageBusy NOTIFY messageChanged)
    Q_PROPERTY(QString fit READ fitText NOTIFY fitChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)

public:
    PlayerServices *services() const { return m_servicesObject; }
    void setServices(PlayerServices *services);

    VideoSurface *surface();
    PlayerChrome *chrome() { return m_chrome ? &*m_chrome : nullptr; }
    bool isPlaying() const override { return m_playing; }
    bool isBuffering() const { return m_buffering; }
    bool messageShown() const { return m_retry && m_retry->messageShown(); }
    QString message() const { return m_retry ? m_retry->message() : QString(); }
    bool messageBusy() const { return m_retry && m_retry->messageBusy(); }
    int retries() const { return m_retry ? m_retry->retries() : 0; }
    VideoFit fit() const { return m_fit; }
    QString fitText() const { return videoFitText(m_fit); }
    double volume() const { return m_volume; }

    // 0 to 100.
    Q_INVOKABLE void changeVolume(double volume);

    // QML starts the screen when built.
    virtual void start() = 0;
    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void servicesChanged();
    void playingChanged();
    void bufferingChanged();
    void messageChanged();
    void fitChanged();
    void volumeChanged();

protected:
    using QObject::QObject;

    // The parts of every player; a screen adds its own after these.
    virtual void useServices(PlayerScreenServices services);
    bool hasServices() const { return m_chrome.has_value(); }
    PlaybackEngine &engine();
    // Mirrors the engine's play and buffering states.
    void followEngine(PlaybackEngine &player);
    void setFit(VideoFit fit);
    // Marks the screen left; false when it was already, or never had its parts.
    bool startLeaving();
    // Stops the chrome and the retries and disposes the engine.
    void endPlayback();

    PlayerScreenServices m_services;
    bool m_started = false;
    bool m_left = false;
    std::optional<PlayerChrome> m_chrome;
    std::optional<RetryPolicy> m_retry;

private:
    QPointer<PlayerServices> m_servicesObject;
    std::unique_ptr<PlaybackEngine> m_engine;
    QPointer<VideoSurface> m_surface;
    bool m_playing = false;
    bool m_buffering = false;
    VideoFit m_fit = VideoFit::Contain;
    double m_volume = 100.0;
};

}  // namespace tovik
