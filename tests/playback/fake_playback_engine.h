/*
 * Stands in for a real playback engine, so that tests can drive a screen without playing media.
 * Calls are stored in public lists and counters and, apart from held opens, answered with a future
 * that is already finished. Playback itself never happens: after the reset values, a test must
 * emit positions, tracks and the like itself.
 */
#pragma once

#include "playback/playback_engine.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <deque>

namespace tovik::test {

// An engine that records what the screen asks of it; the test plays the
// engine's part by sending its signals.
class FakePlaybackEngine : public PlaybackEngine {
public:
    using PlaybackEngine::PlaybackEngine;

    QFuture<void> open(const QString &address) override
    {
        // The address is stored and the reset signals go out before the future is returned, so
        // slots connected directly have run by the time the caller can wait on it.
        opened.append(address);
        reportReset();
        if (holdOpens) {
            pendingOpens.emplace_back();
            // Started before its future is handed out, so the caller sees an open that is running
            // and not yet finished.
            pendingOpens.back().start();
            return pendingOpens.back().future();
        }
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> stop() override
    {
        ++stops;
        reportReset();
        return QtFuture::makeReadyFuture();
    }
    // The reset values every open and stop report first.
    void reportReset()
    {
        emit playing(false);
        emit completed(false);
        emit position(MediaTime::zero());
        emit duration(MediaTime::zero());
        emit buffering(false);
        emit tracks(TrackLists{});
        emit track(TrackSelection{});
    }
    QFuture<void> playOrPause() override
    {
        ++toggles;
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> setVolume(double value) override
    {
        volumes.append(value);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> setRate(double value) override
    {
        rates.append(value);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> seek(MediaTime time) override
    {
        seeks.append(time);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> setAudioTrack(const TrackInfo &value) override
    {
        audioTracks.append(value);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> setSubtitleTrack(const TrackInfo &value) override
    {
        subtitleTracks.append(value);
        return QtFuture::makeReadyFuture();
    }
    // Frees nothing and only counts, so a test can tell a missing call from a repeated one.
    void dispose() override { ++disposals; }
    ~FakePlaybackEngine() override
    {
        // The counter dies with the engine, so its last value is copied out to an int of the
        // test's, which must still exist then.
        if (disposalsAtDeletion)
            *disposalsAtDeletion = disposals;
    }

    // Ends the oldest held open, or makes it fail.
    void finishOpen(bool fail = false)
    {
        // An open must be pending, since front() on an empty deque is undefined. With two held,
        // the first call ends the earlier one.
        QPromise<void> promise = std::move(pendingOpens.front());
        pendingOpens.pop_front();
        // The exception has to be stored before finish(), because a finished promise takes no more
        // results.
        if (fail)
            promise.setException(std::make_exception_ptr(QException()));
        promise.finish();
    }

    bool holdOpens = false;
    std::deque<QPromise<void>> pendingOpens;
    QStringList opened;
    QList<MediaTime> seeks;
    QList<double> volumes;
    QList<double> rates;
    QList<TrackInfo> audioTracks;
    QList<TrackInfo> subtitleTracks;
    int toggles = 0;
    int stops = 0;
    int disposals = 0;
    int *disposalsAtDeletion = nullptr;  // what disposals held when the owner deleted the engine
};

}  // namespace tovik::test
