#include "playback/media_player.h"

#include "core/background_work.h"
#include "core/failure_log.h"
#include "core/translator.h"
#include "playback/callback_relay.h"
#include "playback/engine_core.h"

#include <QPointer>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <utility>

namespace tovik {

namespace {

enum ObservedProperty : uint64_t {
    PauseProperty = 1,
    TimePosProperty,
    DurationProperty,
    PausedForCacheProperty,
    TrackListProperty,
    EofReachedProperty,
    SubTextProperty,
};

struct Observation {
    ObservedProperty id;
    const char *name;
    mpv_format format;
};

constexpr Observation kObservations[] = {
    {PauseProperty, "pause", MPV_FORMAT_FLAG},          {TimePosProperty, "time-pos", MPV_FORMAT_DOUBLE},
    {DurationProperty, "duration", MPV_FORMAT_DOUBLE},  {PausedForCacheProperty, "paused-for-cache", MPV_FORMAT_FLAG},
    {TrackListProperty, "track-list", MPV_FORMAT_NODE}, {EofReachedProperty, "eof-reached", MPV_FORMAT_FLAG},
    {SubTextProperty, "sub-text", MPV_FORMAT_STRING},
};

MediaTime fromSeconds(double seconds)
{
    return MediaTime(std::llround(seconds * 1e6));
}

QString nodeText(const mpv_node &node)
{
    return node.format == MPV_FORMAT_STRING ? QString::fromUtf8(node.u.string) : QString();
}

std::optional<QString> optionalText(const mpv_node &node)
{
    if (node.format != MPV_FORMAT_STRING)
        return std::nullopt;
    return QString::fromUtf8(node.u.string);
}

TrackLists parseTrackList(const mpv_node &node)
{
    TrackLists lists;
    if (node.format != MPV_FORMAT_NODE_ARRAY)
        return lists;
    for (int i = 0; i < node.u.list->num; ++i) {
        const mpv_node &entry = node.u.list->values[i];
        if (entry.format != MPV_FORMAT_NODE_MAP)
            continue;
        TrackInfo track;
        QString type;
        const mpv_node_list *map = entry.u.list;
        for (int k = 0; k < map->num; ++k) {
            const char *key = map->keys[k];
            const mpv_node &value = map->values[k];
            if (std::strcmp(key, "id") == 0 && value.format == MPV_FORMAT_INT64)
                track.id = QString::number(value.u.int64);
            else if (std::strcmp(key, "type") == 0)
                type = nodeText(value);
            else if (std::strcmp(key, "title") == 0)
                track.title = optionalText(value);
            else if (std::strcmp(key, "lang") == 0)
                track.language = optionalText(value);
        }
        if (track.id.isEmpty())
            continue;
        if (type == QLatin1String("video"))
            lists.video.append(track);
        else if (type == QLatin1String("audio"))
            lists.audio.append(track);
        else if (type == QLatin1String("sub"))
            lists.subtitle.append(track);
    }
    return lists;
}

// Error messages of these modules concern the media the viewer opened.
bool isMediaFailure(const char *module, const char *text)
{
    static const char *const modules[] = {"file", "vd", "ad", "cplayer", "stream"};
    for (const char *name : modules) {
        if (std::strcmp(module, name) == 0)
            return true;
    }
    return std::strcmp(module, "ffmpeg") == 0 && std::strncmp(text, "tcp:", 4) == 0;
}

}  // namespace

MediaPlayer::MediaPlayer(const PlayerOptions &options, QObject *parent) : PlaybackEngine(parent)
{
    // The engine refuses to start under a locale whose decimal mark is not ".".
    std::setlocale(LC_NUMERIC, "C");
    QPointer<MediaPlayer> self(this);
    runInBackground([options] {
        return EngineCore::create(options);
    }).then(this, [self](std::shared_ptr<EngineCore> core) {
        if (self)
            self->onCoreCreated(std::move(core));
    });
}

MediaPlayer::~MediaPlayer()
{
    dispose();
}

void MediaPlayer::onCoreCreated(std::shared_ptr<EngineCore> core)
{
    if (m_disposed)
        return;
    if (!core) {
        finishPending(false);
        emit error(tovik::tr(QStringLiteral("player_engine_failed")));
        return;
    }
    m_core = std::move(core);
    const EngineFunctions &f = m_core->functions();
    for (const Observation &observation : kObservations)
        f.observeProperty(m_core->handle(), observation.id, observation.name, observation.format);
    m_wakeup = std::make_shared<CallbackRelay>(this, [this] { drainEvents(); });
    f.setWakeupCallback(m_core->handle(), &CallbackRelay::engineCallback, m_wakeup.get());
    emit ready();
    if (acceptsOperations())
        finishPending(true);
}

void MediaPlayer::setPictureExpected(bool expected)
{
    m_pictureExpected = expected;
    if (acceptsOperations())
        finishPending(true);
}

void MediaPlayer::pictureAttached()
{
    m_pictureAttached = true;
    if (acceptsOperations())
        finishPending(true);
}

QFuture<void> MediaPlayer::whenReady(Operation operation)
{
    if (m_disposed)
        return QtFuture::makeReadyFuture();
    if (acceptsOperations() && m_pending.empty()) {
        operation(*m_core);
        return QtFuture::makeReadyFuture();
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_pending.push_back({std::move(operation), promise});
    return promise->future();
}

void MediaPlayer::finishPending(bool run)
{
    std::vector<PendingOperation> pending;
    pending.swap(m_pending);
    for (PendingOperation &entry : pending) {
        if (run && m_core && !m_disposed)
            entry.operation(*m_core);
        entry.promise->finish();
    }
}

QFuture<void> MediaPlayer::open(const QString &address)
{
    return whenReady([this, address](const EngineCore &core) {
        core.command({"stop"});
        core.setProperty("aid", QByteArray("auto"));
        core.setProperty("sid", QByteArray("auto"));
        reportReset();
        // "replace" and an explicit unpause: appending to an idle, paused engine plays nothing.
        core.command({"loadfile", address.toUtf8(), "replace"});
        core.setProperty("pause", QByteArray("no"));
    });
}

QFuture<void> MediaPlayer::stop()
{
    return whenReady([this](const EngineCore &core) {
        core.command({"stop"});
        reportReset();
    });
}

void MediaPlayer::reportReset()
{
    m_duration = MediaTime(0);
    m_trackLists = TrackLists();
    m_selection = TrackSelection();
    m_ended = false;
    m_playing = false;
    if (std::exchange(m_loaded, false))
        emit loadedChanged(false);
    emit playing(false);
    emit completed(false);
    emit position(MediaTime(0));
    emit duration(MediaTime(0));
    emit buffering(false);
    emit tracks(m_trackLists);
    emit track(m_selection);
}

QFuture<void> MediaPlayer::playOrPause()
{
    return whenReady([](const EngineCore &core) { core.command({"cycle", "pause"}); });
}

QFuture<void> MediaPlayer::pause()
{
    return whenReady([](const EngineCore &core) { core.setProperty("pause", QByteArray("yes")); });
}

QFuture<void> MediaPlayer::setVolume(double volume)
{
    return whenReady([volume](const EngineCore &core) { core.setProperty("volume", std::clamp(volume, 0.0, 100.0)); });
}

QFuture<void> MediaPlayer::setRate(double rate)
{
    return whenReady([rate](const EngineCore &core) { core.setProperty("speed", rate); });
}

QFuture<void> MediaPlayer::seek(MediaTime time)
{
    return whenReady([this, time](const EngineCore &core) {
        // A negative absolute seek would count from the end of the file.
        MediaTime target = std::max(time, MediaTime(0));
        if (m_duration > MediaTime(0))
            target = std::min(target, m_duration);
        const double seconds = target.count() / 1e6;
        core.command({"seek", QByteArray::number(seconds, 'f', 4), "absolute"});
    });
}

QFuture<void> MediaPlayer::setAudioTrack(const TrackInfo &choice)
{
    return whenReady([this, choice](const EngineCore &core) {
        core.setProperty("aid", choice.id.toUtf8());
        m_selection.audio = choice;
        emit track(m_selection);
    });
}

QFuture<void> MediaPlayer::setSubtitleTrack(const TrackInfo &choice)
{
    return whenReady([this, choice](const EngineCore &core) {
        core.setProperty("sid", choice.id.toUtf8());
        m_selection.subtitle = choice;
        emit track(m_selection);
    });
}

void MediaPlayer::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_core) {
        // Returns only when no wakeup callback runs any more.
        m_core->functions().setWakeupCallback(m_core->handle(), nullptr, nullptr);
        m_core->command({"stop"});
    }
    if (m_wakeup)
        m_wakeup->detach();
    finishPending(false);
    m_core.reset();
    m_wakeup.reset();
}

void MediaPlayer::drainEvents()
{
    while (!m_disposed && m_core) {
        const mpv_event *event = m_core->functions().waitEvent(m_core->handle(), 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MediaPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        m_loaded = true;
        emit loadedChanged(true);
        updatePlaying();
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(*static_cast<const mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        if (message->log_level <= MPV_LOG_LEVEL_ERROR && isMediaFailure(message->prefix, message->text))
            emit error(maskSecrets(QString::fromUtf8(message->text).trimmed()));
        break;
    }
    default:
        break;
    }
}

void MediaPlayer::handleProperty(const mpv_event_property &property)
{
    // An unavailable value (no media loaded) keeps the last reported one.
    if (property.format == MPV_FORMAT_NONE) {
        if (std::strcmp(property.name, "sub-text") == 0)
            emit subtitleText(QString());
        return;
    }
    const auto flag = [&] { return *static_cast<int *>(property.data) != 0; };
    const auto number = [&] { return *static_cast<double *>(property.data); };
    const char *name = property.name;
    if (std::strcmp(name, "pause") == 0) {
        m_paused = flag();
        updatePlaying();
    } else if (std::strcmp(name, "time-pos") == 0) {
        if (m_loaded)
            emit position(fromSeconds(number()));
    } else if (std::strcmp(name, "duration") == 0) {
        m_duration = fromSeconds(number());
        emit duration(m_duration);
    } else if (std::strcmp(name, "paused-for-cache") == 0) {
        emit buffering(flag());
    } else if (std::strcmp(name, "eof-reached") == 0) {
        if (!m_loaded)
            return;
        m_ended = flag();
        emit completed(m_ended);
        updatePlaying();
    } else if (std::strcmp(name, "track-list") == 0) {
        m_trackLists = parseTrackList(*static_cast<mpv_node *>(property.data));
        emit tracks(m_trackLists);
    } else if (std::strcmp(name, "sub-text") == 0) {
        emit subtitleText(QString::fromUtf8(*static_cast<char **>(property.data)));
    }
}

void MediaPlayer::updatePlaying()
{
    const bool value = m_loaded && !m_paused && !m_ended;
    if (value == m_playing)
        return;
    m_playing = value;
    emit playing(value);
}

}  // namespace tovik
