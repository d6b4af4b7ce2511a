#pragma once

#include "playback/playback_engine.h"
#include "playback/player_options.h"

#include <QFuture>
#include <QPromise>
#include <functional>
#include <memory>
#include <vector>

struct mpv_event;
struct mpv_event_property;

namespace tovik {

class CallbackRelay;
class EngineCore;

// One libmpv engine handle. The handle is created in the background; every
// operation waits for it. Engine events are read on the UI thread after the
// engine's wakeup notice.
class MediaPlayer : public PlaybackEngine {
    Q_OBJECT

public:
    explicit MediaPlayer(const PlayerOptions &options, QObject *parent = nullptr);
    ~MediaPlayer() override;

    QFuture<void> open(const QString &address) override;
    QFuture<void> stop() override;
    QFuture<void> playOrPause() override;
    QFuture<void> setVolume(double volume) override;
    QFuture<void> setRate(double rate) override;
    QFuture<void> seek(MediaTime time) override;  // kept within [0, duration]
    QFuture<void> setAudioTrack(const TrackInfo &track) override;
    QFuture<void> setSubtitleTrack(const TrackInfo &track) override;
    void dispose() override;

    // Pauses (never resumes); the view uses it when the application is sent away.
    QFuture<void> pause();

    bool isPlaying() const { return m_playing; }
    // A media is loaded: from the engine's loading notice to the next open or stop.
    bool isLoaded() const { return m_loaded; }

    // The shared engine core once it is ready, else nullptr; the video surface
    // keeps its own reference for the render context.
    std::shared_ptr<EngineCore> engineCore() const { return m_core; }

    // A surface that will show the picture holds operations back until its
    // output is attached: a media opened before that would be loaded without
    // its picture (and a media with no sound refused).
    void setPictureExpected(bool expected);
    void pictureAttached();

signals:
    void ready();  // the engine core can be used
    void subtitleText(const QString &text);  // the current subtitle line(s), "" for none
    void loadedChanged(bool loaded);

private:
    using Operation = std::function<void(const EngineCore &)>;
    struct PendingOperation {
        Operation operation;
        std::shared_ptr<QPromise<void>> promise;
    };

    QFuture<void> whenReady(Operation operation);
    void onCoreCreated(std::shared_ptr<EngineCore> core);
    void finishPending(bool run);
    bool acceptsOperations() const { return m_core && (!m_pictureExpected || m_pictureAttached); }
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleProperty(const mpv_event_property &property);
    void reportReset();
    void updatePlaying();

    std::shared_ptr<EngineCore> m_core;
    std::shared_ptr<CallbackRelay> m_wakeup;
    std::vector<PendingOperation> m_pending;
    bool m_disposed = false;
    bool m_pictureExpected = false;
    bool m_pictureAttached = false;

    // Between an open and the new media's loading, the old one's last
    // notices are not the new one's.
    bool m_loaded = false;
    bool m_paused = true;
    bool m_ended = false;
    bool m_playing = false;
    MediaTime m_duration{0};
    TrackLists m_trackLists;
    TrackSelection m_selection;
};

}  // namespace tovik
