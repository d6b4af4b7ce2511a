#pragma once

#include "playback/playback_engine.h"
#include "playback/player_chrome.h"
#include "playback/player_options.h"
#include "playback/player_page_state.h"
#include "playback/retry_policy.h"
#include "playback/video_surface.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace tovik {

// What the film and the live player are made of alike: the engine, made on
// first use, and its picture; the play and buffering states it reports; the
// retries' message; the fit and the volume; and the chrome. Each screen makes
// its own parts over the services too. The base is named with its namespace:
// QML's type registrar finds it only so.
class PlayerScreenBase : public tovik::PlayerPageState, public PlayerChromeScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a player page makes its own state")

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

signals:
    void playingChanged();
    void bufferingChanged();
    void messageChanged();
    void fitChanged();
    void volumeChanged();

protected:
    using PlayerPageState::PlayerPageState;

    // The parts of every player; a screen adds its own after these.
    void takeServices(PlayerScreenServices services) override;
    PlaybackEngine &engine();
    // Mirrors the engine's play and buffering states.
    void followEngine(PlaybackEngine &player);
    void setFit(VideoFit fit);
    // Stops the chrome and the retries and disposes the engine.
    void endPlayback();

    std::optional<PlayerChrome> m_chrome;
    std::optional<RetryPolicy> m_retry;

private:
    std::unique_ptr<PlaybackEngine> m_engine;
    QPointer<VideoSurface> m_surface;
    bool m_playing = false;
    bool m_buffering = false;
    VideoFit m_fit = VideoFit::Contain;
    double m_volume = 100.0;
};

}  // namespace tovik
