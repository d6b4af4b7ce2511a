#include "playback/player_screen_state.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/user_data_store.h"
#include "playback/media_player.h"
#include "playback/player_menus.h"
#include "playback/player_settings.h"
#include "playback/player_window_control.h"
#include "ui_kit/text_field_focus.h"
#include "playback/track_choice.h"
#include "playback/video_surface.h"

#include <QFutureWatcher>
#include <algorithm>

namespace tovik {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr milliseconds kHideControlsAfter{3000};
constexpr milliseconds kRetryDelay{3000};
constexpr milliseconds kFinalMessageTime{6000};
constexpr milliseconds kCountdownTick{1000};
constexpr int kMaxRetries = 10;
constexpr int kCountdownStart = 6;
constexpr qint64 kProgressSaveIntervalMs = 5000;
constexpr qint64 kDoubleClickMs = 300;
// A resume seek counts as landed once the position is this close to its target.
constexpr MediaTime kResumeLandedWithin = seconds(1);

qint64 wholeSeconds(MediaTime time)
{
    return std::chrono::duration_cast<seconds>(time).count();
}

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

PlayerScreenServices PlayerScreenServices::standard()
{
    PlayerScreenServices services;
    services.createEngine = []() -> std::unique_ptr<PlaybackEngine> { return createMediaPlayer(); };
    services.createUserData = [] { return std::make_unique<UserDataStore>(); };
    services.clock = &Clock::system();
    services.timers = &TimerSource::system();
    services.settings = &SettingsService::instance();
    return services;
}

PlayerScreenServices &PlayerScreenServices::shared()
{
    static PlayerScreenServices services = standard();
    return services;
}

PlayerScreenState::PlayerScreenState(QObject *parent) : PlayerScreenState(PlayerScreenServices::shared(), parent) {}

PlayerScreenState::PlayerScreenState(PlayerScreenServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    const SettingsService &settings = *m_services.settings;
    m_fit = videoFitFromText(settings.stringValue(QStringLiteral("defaultFit")));
    m_speed = settings.doubleValue(QStringLiteral("defaultSpeed"));
    m_volume = settings.doubleValue(QStringLiteral("defaultVolume"));
    if (m_services.window)
        connect(m_services.window, &PlayerWindowControl::modesChanged, this, &PlayerScreenState::changed);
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
    QVariantList list;
    for (const Episode &episode : m_episodes) {
        list.append(QVariantMap{{QStringLiteral("id"), episode.id},
                                {QStringLiteral("name"), episode.name},
                                {QStringLiteral("url"), episode.url}});
    }
    return list;
}

void PlayerScreenState::setEpisodes(const QVariantList &episodes)
{
    QList<Episode> list;
    for (const QVariant &entry : episodes) {
        const QVariantMap map = entry.toMap();
        list.append({map.value(QStringLiteral("id")).toString(), map.value(QStringLiteral("name")).toString(),
                     map.value(QStringLiteral("url")).toString()});
    }
    setEpisodeList(list);
}

void PlayerScreenState::setEpisodeList(const QList<Episode> &episodes)
{
    m_episodes = episodes;
    emit inputsChanged();
}

void PlayerScreenState::setStartIndex(int index)
{
    m_startIndex = index;
    if (!m_started)
        m_index = index;
    emit inputsChanged();
}

// ---- What the screen shows

PlaybackEngine &PlayerScreenState::engine()
{
    if (!m_engine)
        m_engine = m_services.createEngine();
    return *m_engine;
}

VideoSurface *PlayerScreenState::surface()
{
    if (!m_surface && !m_left) {
        if (auto *player = qobject_cast<MediaPlayer *>(&engine()))
            m_surface = new VideoSurface(player, m_services.settings->boolValue(QStringLiteral("hardwareAcceleration")), nullptr);
        if (m_surface)
            m_surface->setParent(this);
    }
    return m_surface;
}

double PlayerScreenState::positionMs() const
{
    return double(std::chrono::duration_cast<milliseconds>(m_position).count());
}

double PlayerScreenState::durationMs() const
{
    return double(std::chrono::duration_cast<milliseconds>(m_duration).count());
}

QString PlayerScreenState::fitText() const
{
    return videoFitText(m_fit);
}

bool PlayerScreenState::miniPlayer() const
{
    return m_services.window && m_services.window->isMiniPlayer();
}

bool PlayerScreenState::alwaysOnTop() const
{
    return m_services.window && m_services.window->isAlwaysOnTop();
}

bool PlayerScreenState::hasPreviousEpisode() const
{
    return m_index >= 1 && !m_episodes.isEmpty();
}

bool PlayerScreenState::hasNextEpisode() const
{
    return m_index + 1 < m_episodes.size();
}

QString PlayerScreenState::nextTitle() const
{
    return hasNextEpisode() ? m_episodes.at(m_index + 1).name : QString();
}

bool PlayerScreenState::showSubtitleButton() const
{
    return m_services.settings->boolValue(QStringLiteral("showSubtitleButton"));
}

QVariantMap PlayerScreenState::audioOptions() const
{
    return optionSetToVariant(trackOptionSet(m_trackLists.audio, m_selection.audio));
}

QVariantMap PlayerScreenState::subtitleOptions() const
{
    return optionSetToVariant(trackOptionSet(m_trackLists.subtitle, m_selection.subtitle));
}

QVariantMap PlayerScreenState::fitOptions() const
{
    return optionSetToVariant(fitOptionSet(m_fit));
}

QVariantMap PlayerScreenState::speedOptions() const
{
    return optionSetToVariant(speedOptionSet(m_speed));
}

// ---- Start and leave

void PlayerScreenState::start()
{
    if (m_started || m_left)
        return;
    m_started = true;
    m_userData = m_services.createUserData();
    PlaybackEngine &player = engine();
    subscribe(player);
    player.setVolume(m_volume);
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
    connect(&player, &PlaybackEngine::playing, this, &PlayerScreenState::onPlaying);
    connect(&player, &PlaybackEngine::buffering, this, [this](bool value) {
        m_buffering = value;
        rebuild();
    });
    connect(&player, &PlaybackEngine::error, this, &PlayerScreenState::onPlayerError);
    connect(&player, &PlaybackEngine::completed, this, &PlayerScreenState::onPlaybackCompleted);
    connect(&player, &PlaybackEngine::tracks, this, &PlayerScreenState::onTracks);
    connect(&player, &PlaybackEngine::track, this, [this](const TrackSelection &value) {
        m_selection = value;
        rebuild();
    });
}

void PlayerScreenState::leave()
{
    if (m_left)
        return;
    m_left = true;
    if (m_started)
        saveProgressNow();
    m_hideTimer.reset();
    m_countdownTimer.reset();
    m_retryTimer.reset();
    m_messageTimer.reset();
    if (PlayerWindowControl *window = m_services.window) {
        if (window->isMiniPlayer())
            window->applyMiniPlayer(false);
        if (m_fullScreen)
            window->applyFullScreen(false);
    }
    if (m_engine) {
        m_engine->disconnect(this);
        m_engine->dispose();
    }
}

// ---- Engine notices

void PlayerScreenState::onPosition(MediaTime value)
{
    m_position = value;
    if (m_resume && m_resume->seekSent
        && value >= std::min(m_resume->target, m_duration) - kResumeLandedWithin)
        m_resume.reset();
    rebuild();
    saveProgressThrottled(value);
    if (value > MediaTime::zero() && m_message)
        clearPlayerMessage();
}

void PlayerScreenState::onDuration(MediaTime value)
{
    m_duration = value;
    rebuild();
    if (m_resume && !m_resume->seekSent && value > MediaTime::zero()) {
        m_resume->seekSent = true;
        seekClamped(m_resume->target);
    }
}

void PlayerScreenState::onPlaying(bool value)
{
    m_playing = value;
    rebuild();
    if (value && m_nextCardShown)
        dismissNextEpisodeCard();
}

void PlayerScreenState::onTracks(const TrackLists &lists)
{
    m_trackLists = lists;
    rebuild();
    autoPickTracks();
}

void PlayerScreenState::autoPickTracks()
{
    // The reset notice of every open lists only "auto" and "no"; the choice
    // waits for the media's own tracks.
    if (m_tracksPicked || !listsMediaTracks(m_trackLists))
        return;
    m_tracksPicked = true;
    const TrackChoice choice = chooseTracks(m_trackLists, m_services.settings->stringValue(QStringLiteral("audioLanguage")),
                                            m_services.settings->stringValue(QStringLiteral("subtitleLanguage")));
    if (choice.audio)
        engine().setAudioTrack(*choice.audio);
    if (choice.subtitle)
        engine().setSubtitleTrack(*choice.subtitle);
}

// ---- Playback actions

void PlayerScreenState::togglePlayPause()
{
    engine().playOrPause();
    m_flashPlaying = !m_playing;
    ++m_flashCount;
    rebuild();
}

void PlayerScreenState::onVideoClick()
{
    const qint64 now = m_services.clock->monotonicMs();
    const bool doubleClick = m_lastClick && now - *m_lastClick < kDoubleClickMs;
    m_lastClick = doubleClick ? std::nullopt : std::optional<qint64>(now);
    togglePlayPause();
    if (doubleClick)
        setPlayerFullscreen(!m_fullScreen);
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

void PlayerScreenState::changeVolume(double volume)
{
    m_volume = volume;
    rebuild();
    engine().setVolume(volume);
}

void PlayerScreenState::chooseFit(const QString &value)
{
    m_fit = videoFitFromText(value);
    rebuild();
}

void PlayerScreenState::chooseSpeed(const QString &value)
{
    const std::optional<double> speed = parseSpeed(value);
    if (!speed)
        return;
    m_speed = *speed;
    rebuild();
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

// ---- Window modes and closing

void PlayerScreenState::setPlayerFullscreen(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    rebuild();
    if (m_services.window)
        m_services.window->applyFullScreen(on);
}

void PlayerScreenState::toggleMiniPlayer()
{
    if (!m_services.window)
        return;
    whenFinished(m_services.window->applyMiniPlayer(!m_services.window->isMiniPlayer()), this, [this] {
        if (!m_left)
            rebuild();
    });
}

void PlayerScreenState::toggleAlwaysOnTop()
{
    if (!m_services.window)
        return;
    m_services.window->applyAlwaysOnTop(!m_services.window->isAlwaysOnTop());
    rebuild();
}

void PlayerScreenState::startWindowDrag()
{
    if (m_services.window && m_services.window->isMiniPlayer())
        m_services.window->startWindowDrag();
}

void PlayerScreenState::leaveOrClose()
{
    if (m_fullScreen)
        setPlayerFullscreen(false);
    else
        closeScreen();
}

void PlayerScreenState::closeScreen()
{
    if (m_services.navigation)
        m_services.navigation->closeScreen();
}

bool PlayerScreenState::handleKey(int key, QQuickItem *focusItem)
{
    switch (key) {
    case Qt::Key_Escape:
        leaveOrClose();
        return true;
    case Qt::Key_F:
        if (isTextFieldFocused(focusItem))
            return false;
        setPlayerFullscreen(!m_fullScreen);
        return true;
    case Qt::Key_Space:
        if (isTextFieldFocused(focusItem))
            return false;
        togglePlayPause();
        return true;
    default:
        return false;
    }
}

// ---- Visibility of the controls

void PlayerScreenState::showControlsAndArmHide()
{
    m_hideTimer.reset();
    m_controlsVisible = true;
    rebuild();
    if (m_pointerOnBar || m_menuOpen)
        return;
    m_hideTimer = m_services.timers->start(kHideControlsAfter, TimerSource::Kind::OneShot, [this] {
        m_hideTimer.reset();
        m_controlsVisible = false;
        rebuild();
    });
}

void PlayerScreenState::pointerMovedTo(QPointF at)
{
    if (m_lastPointer == at)
        return;
    m_lastPointer = at;
    showControlsAndArmHide();
}

void PlayerScreenState::pointerLeftScreen()
{
    m_lastPointer.reset();
    if (m_menuOpen)
        return;
    m_controlsVisible = false;
    rebuild();
}

void PlayerScreenState::setPointerOnBar(bool onBar)
{
    m_pointerOnBar = onBar;
    if (onBar)
        m_hideTimer.reset();
    else
        showControlsAndArmHide();
}

void PlayerScreenState::onMenuOpenChanged(bool open)
{
    m_menuOpen = open;
    if (!open) {
        showControlsAndArmHide();
        return;
    }
    m_hideTimer.reset();
    m_controlsVisible = true;
    rebuild();
}

// ---- Failures

void PlayerScreenState::onPlayerError()
{
    if (m_retryTimer)
        return;
    if (m_retries >= kMaxRetries) {
        showPlayerMessage(tovik::tr(QStringLiteral("player_would_not_play_check_connection")), kFinalMessageTime, false);
        return;
    }
    ++m_retries;
    // A resume that has not landed is still where the viewer should go on.
    const MediaTime at = m_resume ? m_resume->target : m_position;
    showPlayerMessage(tovik::trArgs(QStringLiteral("player_could_not_play_retrying_0"), {m_retries, kMaxRetries}),
                      std::nullopt, true);
    m_retryTimer = m_services.timers->start(kRetryDelay, TimerSource::Kind::OneShot, [this, at] {
        m_retryTimer.reset();
        reopenAfterError(at);
    });
}

void PlayerScreenState::showPlayerMessage(const QString &text, std::optional<milliseconds> hideAfter, bool busy)
{
    m_messageTimer.reset();
    m_message = text;
    m_messageBusy = busy;
    rebuild();
    if (hideAfter) {
        m_messageTimer = m_services.timers->start(*hideAfter, TimerSource::Kind::OneShot, [this] {
            m_messageTimer.reset();
            clearPlayerMessage();
        });
    }
}

void PlayerScreenState::clearPlayerMessage()
{
    m_messageTimer.reset();
    m_retryTimer.reset();
    m_retries = 0;
    if (!m_message)
        return;
    m_message.reset();
    m_messageBusy = false;
    rebuild();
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
    return m_episodes.isEmpty() ? m_url : m_episodes.value(m_index).url;
}

// ---- Episodes

void PlayerScreenState::onPlaybackCompleted(bool done)
{
    if (!done || m_switching || !hasNextEpisode())
        return;
    m_nextCardShown = true;
    rebuild();
    if (!m_services.settings->boolValue(QStringLiteral("autoNextEpisode")))
        return;
    m_countdown = kCountdownStart;
    m_countdownTimer = m_services.timers->start(kCountdownTick, TimerSource::Kind::Periodic,
                                                [this] { countdownTick(); });
    rebuild();
}

void PlayerScreenState::countdownTick()
{
    if (m_left) {
        m_countdownTimer.reset();
        return;
    }
    if (m_countdown > 1) {
        --m_countdown;
        rebuild();
        return;
    }
    m_countdownTimer.reset();
    switchEpisode(+1);
}

void PlayerScreenState::dismissNextEpisodeCard()
{
    const bool wasCounting = m_countdownTimer != nullptr;
    m_countdownTimer.reset();
    if (m_nextCardShown) {
        m_nextCardShown = false;
        rebuild();
    } else if (wasCounting) {
        rebuild();
    }
}

void PlayerScreenState::switchEpisode(int delta)
{
    const int target = m_index + delta;
    if (target < 0 || target >= m_episodes.size() || m_switching || m_left)
        return;
    m_switching = true;
    dismissNextEpisodeCard();
    clearPlayerMessage();
    const Episode item = m_episodes.at(target);
    if (keepsWatchPositions()) {
        // A failed write must not keep the viewer from the next episode.
        try {
            if (delta > 0)
                m_userData->saveWatchProgress(m_profileId, m_currentItemId, 0, 0);
            m_userData->addToContinueWatching(m_profileId, item.id);
        } catch (const std::exception &) {
        }
    }
    m_index = target;
    m_currentTitle = item.name;
    m_currentItemId = item.id;
    m_position = MediaTime::zero();
    m_duration = MediaTime::zero();
    m_resume.reset();
    rebuild();
    m_tracksPicked = false;
    // Also when the open fails, so that later switches are not shut out.
    whenFinished(engine().open(item.url), this, [this] {
        m_switching = false;
        rebuild();
    });
}

// ---- Watch positions

bool PlayerScreenState::keepsWatchPositions() const
{
    return !m_profileId.isEmpty() && !m_currentItemId.isEmpty();
}

void PlayerScreenState::saveProgressThrottled(MediaTime value)
{
    if (!keepsWatchPositions() || m_duration <= MediaTime::zero() || value <= MediaTime::zero() || m_resume)
        return;
    const qint64 now = m_services.clock->monotonicMs();
    if (m_lastProgressSave && now - *m_lastProgressSave < kProgressSaveIntervalMs)
        return;
    m_lastProgressSave = now;
    saveWatchProgress(m_currentItemId, wholeSeconds(value), wholeSeconds(m_duration));
}

void PlayerScreenState::saveProgressNow()
{
    if (!keepsWatchPositions() || m_duration <= MediaTime::zero() || m_resume)
        return;
    saveWatchProgress(m_currentItemId, wholeSeconds(m_position), wholeSeconds(m_duration));
}

void PlayerScreenState::saveWatchProgress(const QString &itemId, qint64 position, qint64 duration)
{
    // Not awaited: a failed save changes nothing on the screen.
    try {
        m_userData->saveWatchProgress(m_profileId, itemId, position, duration);
    } catch (const std::exception &) {
    }
}

}  // namespace tovik
