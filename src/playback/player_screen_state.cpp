#include "playback/player_screen_state.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/user_data_store.h"
#include "playback/player_menus.h"
#include "playback/player_settings.h"
#include "playback/player_window_control.h"
#include "playback/track_choice.h"

#include <QFutureWatcher>
#include <algorithm>

namespace tovik {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A resume seek counts as landed once the position is this close to its target.
constexpr MediaTime kResumeLandedWithin = seconds(1);
// An end of the data this close to the duration is the end of the media.
constexpr MediaTime kEndWithin = seconds(5);

// Runs `done` on the context's thread when the future ends, also when it fails
// or is cancelled; never after the context is gone.
void whenFinished(const QFuture<void> &future, QObject *context, std::function<void()> done)
{
    auto *watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done();
    });
    watcher->setFuture(future);
}

}  // namespace

PlayerScreenState::PlayerScreenState(QObject *parent) : PlayerScreenBase(parent) {}

PlayerScreenState::PlayerScreenState(PlayerScreenServices services, QObject *parent) : PlayerScreenBase(parent)
{
    takeServices(std::move(services));
}

void PlayerScreenState::takeServices(PlayerScreenServices services)
{
    PlayerScreenBase::takeServices(std::move(services));
    m_countdown.emplace(*m_services.timers);
    m_progress.emplace(*m_services.clock);
    const SettingsService &settings = *m_services.settings;
    m_speed = settings.doubleValue(setting::defaultSpeed);
    // A step of zero or less, written by something else, would not move.
    if (const qint64 step = settings.intValue(setting::skipSeconds); step > 0)
        m_skipSeconds = int(step);
    m_fitOptions.setOptionSet(fitOptionSet(fit()));
    m_speedOptions.setOptionSet(speedOptionSet(m_speed));
    showTrackOptions();
    connect(&settings, &SettingsService::changed, this, &PlayerScreenState::showSubtitleButtonChanged);
    connect(this, &PlayerScreenBase::playingChanged, this, [this] {
        if (isPlaying() && m_countdown->cardShown())
            dismissNextEpisodeCard();
    });
    connect(&*m_countdown, &NextEpisodeCountdown::changed, this, &PlayerScreenState::nextCardChanged);
    connect(&*m_countdown, &NextEpisodeCountdown::elapsed, this, [this] { switchEpisode(+1); });
}

PlayerScreenState::~PlayerScreenState()
{
    leave();
}

// ---- Inputs

void PlayerScreenState::setUrl(const QString &url)
{
    m_url = url;
    emit inputsChanged();
}

void PlayerScreenState::setTitle(const QString &title)
{
    m_title = title;
    if (!m_started)
        m_currentTitle = title;
    emit inputsChanged();
    emit episodeChanged();
}

void PlayerScreenState::setProfileId(const QString &id)
{
    m_profileId = id;
    emit inputsChanged();
}

void PlayerScreenState::setItemId(const QString &id)
{
    m_itemId = id;
    if (!m_started)
        m_currentItemId = id;
    emit inputsChanged();
}

void PlayerScreenState::setStartPosition(MediaTime position)
{
    m_startPosition = position;
    emit inputsChanged();
}

double PlayerScreenState::startPositionSeconds() const
{
    return std::chrono::duration<double>(m_startPosition).count();
}

void PlayerScreenState::setStartPositionSeconds(double seconds)
{
    setStartPosition(std::chrono::duration_cast<MediaTime>(std::chrono::duration<double>(seconds)));
}

QVariantList PlayerScreenState::episodes() const
{
    return EpisodeQueue::toVariant(m_queue.episodes());
}

void PlayerScreenState::setEpisodes(const QVariantList &episodes)
{
    setEpisodeList(EpisodeQueue::fromVariant(episodes));
}

void PlayerScreenState::setEpisodeList(const QList<Episode> &episodes)
{
    m_queue.setEpisodes(episodes);
    emit inputsChanged();
    emit episodeChanged();
}

void PlayerScreenState::setStartIndex(int index)
{
    m_startIndex = index;
    if (!m_started)
        m_queue.setCurrent(index);
    emit inputsChanged();
    emit episodeChanged();
}

// ---- What the screen shows

double PlayerScreenState::positionMs() const
{
    return double(std::chrono::duration_cast<milliseconds>(m_position).count());
}

double PlayerScreenState::durationMs() const
{
    return double(std::chrono::duration_cast<milliseconds>(m_duration).count());
}

bool PlayerScreenState::hasPreviousEpisode() const
{
    return m_queue.hasPrevious();
}

bool PlayerScreenState::hasNextEpisode() const
{
    return m_queue.hasNext();
}

QString PlayerScreenState::nextTitle() const
{
    const Episode *next = m_queue.step(+1);
    return next ? next->name : QString();
}

bool PlayerScreenState::showSubtitleButton() const
{
    return m_services.settings && m_services.settings->boolValue(setting::showSubtitleButton);
}

void PlayerScreenState::showTrackOptions()
{
    m_audioOptions.setOptionSet(trackOptionSet(m_trackLists.audio, m_selection.audio));
    m_subtitleOptions.setOptionSet(trackOptionSet(m_trackLists.subtitle, m_selection.subtitle));
}

// ---- Start and leave

void PlayerScreenState::startPlaying()
{
    m_progress->start(m_services.createUserData(), m_profileId);
    PlaybackEngine &player = engine();
    subscribe(player);
    player.setVolume(volume());
    player.setRate(m_speed);
    m_tracksPicked = false;
    player.open(m_url);
    if (m_startPosition > MediaTime::zero())
        seekWhenDurationKnown(m_startPosition);
}

void PlayerScreenState::subscribe(PlaybackEngine &player)
{
    connect(&player, &PlaybackEngine::position, this, &PlayerScreenState::onPosition);
    connect(&player, &PlaybackEngine::duration, this, &PlayerScreenState::onDuration);
    followEngine(player);
    connect(&player, &PlaybackEngine::error, this, &PlayerScreenState::onPlayerError);
    connect(&player, &PlaybackEngine::completed, this, &PlayerScreenState::onPlaybackCompleted);
    connect(&player, &PlaybackEngine::tracks, this, &PlayerScreenState::onTracks);
    connect(&player, &PlaybackEngine::track, this, [this](const TrackSelection &value) {
        m_selection = value;
        showTrackOptions();
    });
}

void PlayerScreenState::leave()
{
    if (!startLeaving())
        return;
    if (m_started)
        saveProgressNow();
    m_countdown->stop();
    endPlayback();
}

// ---- Engine notices

void PlayerScreenState::onPosition(MediaTime value)
{
    m_position = value;
    if (m_resume && m_resume->seekSent && value >= std::min(m_resume->target, m_duration) - kResumeLandedWithin)
        m_resume.reset();
    emit positionChanged();
    // No position is saved over the stored one until a resume has landed.
    if (!m_resume)
        m_progress->saveThrottled(m_currentItemId, value, m_duration);
    m_retry->positionReported(value);
}

void PlayerScreenState::onDuration(MediaTime value)
{
    m_duration = value;
    emit durationChanged();
    if (m_resume && !m_resume->seekSent && value > MediaTime::zero()) {
        m_resume->seekSent = true;
        seekClamped(m_resume->target);
    }
}

void PlayerScreenState::onTracks(const TrackLists &lists)
{
    m_trackLists = lists;
    showTrackOptions();
    autoPickTracks();
}

void PlayerScreenState::autoPickTracks()
{
    // The reset notice of every open lists only "auto" and "no"; the choice
    // waits for the media's own tracks.
    if (m_tracksPicked || !listsMediaTracks(m_trackLists))
        return;
    m_tracksPicked = true;
    const TrackChoice choice = chooseTracks(m_trackLists, m_services.settings->stringValue(setting::audioLanguage),
                                            m_services.settings->stringValue(setting::subtitleLanguage));
    if (choice.audio)
        engine().setAudioTrack(*choice.audio);
    if (choice.subtitle)
        engine().setSubtitleTrack(*choice.subtitle);
}

// ---- Playback actions

void PlayerScreenState::playOrPause()
{
    // At the end the engine stays paused, so no playing notice would dismiss the card.
    dismissNextEpisodeCard();
    engine().playOrPause();
}

void PlayerScreenState::seekClamped(MediaTime time)
{
    MediaTime target = std::max(time, MediaTime::zero());
    if (m_duration > MediaTime::zero())
        target = std::min(target, m_duration);
    engine().seek(target);
}

void PlayerScreenState::seekTo(double milliseconds)
{
    // The viewer's own seek replaces a resume that has not landed yet.
    m_resume.reset();
    seekClamped(std::chrono::duration_cast<MediaTime>(std::chrono::duration<double, std::milli>(milliseconds)));
}

void PlayerScreenState::skipBy(int seconds)
{
    m_resume.reset();
    seekClamped(m_position + std::chrono::seconds(seconds));
}

void PlayerScreenState::chooseFit(const QString &value)
{
    setFit(videoFitFromText(value));
    m_fitOptions.setOptionSet(fitOptionSet(fit()));
}

void PlayerScreenState::chooseSpeed(const QString &value)
{
    const std::optional<double> speed = parseSpeed(value);
    if (!speed)
        return;
    m_speed = *speed;
    m_speedOptions.setOptionSet(speedOptionSet(m_speed));
    emit speedChanged();
    engine().setRate(m_speed);
}

void PlayerScreenState::selectAudioTrack(const QString &id)
{
    if (const std::optional<TrackInfo> track = findTrack(m_trackLists.audio, id))
        engine().setAudioTrack(*track);
}

void PlayerScreenState::selectSubtitleTrack(const QString &id)
{
    if (const std::optional<TrackInfo> track = findTrack(m_trackLists.subtitle, id))
        engine().setSubtitleTrack(*track);
}

// ---- Closing

void PlayerScreenState::closeScreen()
{
    // The page beneath reads the position as soon as this one closes, which is
    // before this one is disposed of at the end of the closing transition.
    if (m_started && !m_left)
        saveProgressNow();
    if (m_services.navigation)
        m_services.navigation->closeScreen();
}

bool PlayerScreenState::handleScreenKey(int key, bool typing)
{
    if ((key != Qt::Key_Left && key != Qt::Key_Right) || typing)
        return false;
    skipBy(key == Qt::Key_Left ? -m_skipSeconds : m_skipSeconds);
    return true;
}

// ---- Failures

void PlayerScreenState::onPlayerError()
{
    m_retry->failed([this] {
        // Where the picture stopped: the engine plays what it holds after the
        // failure, and a resume that has not landed is still where to go on.
        reopenAfterError(m_resume ? m_resume->target : m_position);
    });
}

void PlayerScreenState::reopenAfterError(MediaTime at)
{
    if (m_left)
        return;
    m_tracksPicked = false;
    // Set before the open, so that nothing saved meanwhile replaces the stored position.
    if (at > MediaTime::zero())
        seekWhenDurationKnown(at);
    engine().open(currentAddress());
}

void PlayerScreenState::seekWhenDurationKnown(MediaTime at)
{
    m_resume = PendingResume{at};
}

QString PlayerScreenState::currentAddress() const
{
    const Episode *current = m_queue.step(0);
    return current ? current->url : m_url;
}

// ---- Episodes

void PlayerScreenState::onPlaybackCompleted(bool done)
{
    if (!done)
        return;
    // The data ended before the media did: the connection failed mid-play.
    if (m_duration <= MediaTime::zero() || m_position < m_duration - kEndWithin) {
        onPlayerError();
        return;
    }
    if (m_switching || !hasNextEpisode())
        return;
    m_countdown->offer(m_services.settings->boolValue(setting::autoNextEpisode));
}

void PlayerScreenState::dismissNextEpisodeCard()
{
    m_countdown->dismiss();
}

void PlayerScreenState::switchEpisode(int delta)
{
    const Episode *next = m_queue.step(delta);
    if (!next || m_switching || m_left)
        return;
    m_switching = true;
    dismissNextEpisodeCard();
    m_retry->reset();
    const Episode item = *next;
    m_progress->episodeChosen(m_currentItemId, item.id, delta > 0);
    m_queue.setCurrent(m_queue.current() + delta);
    m_currentTitle = item.name;
    m_currentItemId = item.id;
    m_position = MediaTime::zero();
    m_duration = MediaTime::zero();
    m_resume.reset();
    emit episodeChanged();
    emit positionChanged();
    emit durationChanged();
    m_tracksPicked = false;
    // Also when the open fails, so that later switches are not shut out.
    whenFinished(engine().open(item.url), this, [this] { m_switching = false; });
}

// ---- Watch positions

void PlayerScreenState::saveProgressNow()
{
    if (!m_resume)
        m_progress->saveNow(m_currentItemId, m_position, m_duration);
}

}  // namespace tovik
