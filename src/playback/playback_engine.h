#pragma once

#include "playback/playback_types.h"

#include <QFuture>
#include <QObject>
#include <QString>

namespace tovik {

// What a player screen needs from its media engine; MediaPlayer is the real
// one, tests put a fake in its place. Operations run on the UI thread, and
// their futures finish once the engine has taken the command. Signals arrive
// on the UI thread; after dispose() none arrives.
class PlaybackEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Loads the address (URL or local file) and starts playing it; first
    // reports the reset values (not playing, not completed, position and
    // duration 0, not buffering, only the "auto" and "no" tracks, "auto"
    // selected). Volume and rate stay.
    virtual QFuture<void> open(const QString &address) = 0;
    // Ends the media and its connection; reports the reset values as open does.
    virtual QFuture<void> stop() = 0;
    virtual QFuture<void> playOrPause() = 0;
    virtual QFuture<void> setVolume(double volume) = 0;  // 0..100
    virtual QFuture<void> setRate(double rate) = 0;
    virtual QFuture<void> seek(MediaTime time) = 0;  // absolute
    virtual QFuture<void> setAudioTrack(const TrackInfo &track) = 0;
    virtual QFuture<void> setSubtitleTrack(const TrackInfo &track) = 0;
    virtual void dispose() = 0;

signals:
    // True while a loaded media plays: not paused and not at its end.
    void playing(bool value);
    // True at the end of the data: the end of a file, or a stream the server
    // closed or let fall silent.
    void completed(bool value);
    void position(tovik::MediaTime value);
    void duration(tovik::MediaTime value);
    void buffering(bool value);
    void tracks(const tovik::TrackLists &value);
    void track(const tovik::TrackSelection &value);
    void error(const QString &text);
};

}  // namespace tovik
