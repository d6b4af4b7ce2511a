#pragma once

#include "core/screen_timers.h"
#include "playback/episode_queue.h"
#include "playback/next_episode_countdown.h"
#include "playback/option_list_model.h"
#include "playback/playback_engine.h"
#include "playback/player_chrome.h"
#include "playback/player_options.h"
#include "playback/progress_saver.h"
#include "playback/retry_policy.h"
#include "playback/video_surface.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace tovik {

class Clock;
class GuideService;
class ParentalFilter;
class PlayerNavigation;
class PlayerWindowControl;
class SettingsService;
class UserDataStore;

// The collaborators of the player screens. The application's composition
// root makes one set and gives it to the player pages it opens; tests build
// their own.
struct PlayerScreenServices {
    std::function<std::unique_ptr<PlaybackEngine>()> createEngine;
    std::function<std::unique_ptr<UserDataStore>()> createUserData;
    const Clock *clock = nullptr;
    TimerSource *timers = nullptr;
    const SettingsService *settings = nullptr;
    PlayerWindowControl *window = nullptr;  // none: the window modes stay as they are
    PlayerNavigation *navigation = nullptr;  // none: the screen cannot close itself
    const ParentalFilter *parental = nullptr;  // the live player's
    GuideService *guides = nullptr;  // the live player's

    // The real engine, user data, clock, timers, settings, parental filter
    // and guides; no window, no navigation.
    static PlayerScreenServices standard();
};

// A set of player services as QML passes it on: a player page's `services`,
// which its route gives it. The page hands it to its state before any binding
// reads the state, since the state's parts are made over it.
class PlayerServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a player page is given its services by its route")

public:
    explicit PlayerServices(PlayerScreenServices services = {}, QObject *parent = nullptr);

    PlayerScreenServices &services() { return m_services; }
    const PlayerScreenServices &services() const { return m_services; }

private:
    PlayerScreenServices m_services;
};

// The film and episode player: it owns the engine and mirrors its signals,
// resumes, runs the episode switches, and joins the parts that keep their own
// rules (the chrome it shares with the live player, retries, the episode
// queue and its countdown, watch positions). PlayerScreen.qml only lays it out.
class PlayerScreenState : public QObject, public QQmlParserStatus, public PlayerChromeScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Given by the page before anything reads the screen; once only.
    Q_PROPERTY(tovik::PlayerServices *services READ services WRITE setServices NOTIFY servicesChanged)
    // Given by the opener before the screen starts.
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY inputsChanged)  // "" for none
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY inputsChanged)  // "" for none
    Q_PROPERTY(double startPosition READ startPositionSeconds WRITE setStartPositionSeconds NOTIFY inputsChanged)
    // Each episode a map with "id", "name" and "url".
    Q_PROPERTY(QVariantList episodes READ episodes WRITE setEpisodes NOTIFY inputsChanged)
    Q_PROPERTY(int startIndex READ startIndex WRITE setStartIndex NOTIFY inputsChanged)

    // What the screen shows, each with its own change signal.
    Q_PROPERTY(tovik::VideoSurface *surface READ surface CONSTANT)
    // Made over the services.
    Q_PROPERTY(tovik::PlayerChrome *chrome READ chrome NOTIFY servicesChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY episodeChanged)
    Q_PROPERTY(double positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY durationChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool messageShown READ messageShown NOTIFY messageChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool messageBusy READ messageBusy NOTIFY messageChanged)
    Q_PROPERTY(QString fit READ fitText NOTIFY fitChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool hasPreviousEpisode READ hasPreviousEpisode NOTIFY episodeChanged)
    Q_PROPERTY(bool hasNextEpisode READ hasNextEpisode NOTIFY episodeChanged)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY episodeChanged)
    Q_PROPERTY(bool nextCardShown READ nextCardShown NOTIFY nextCardChanged)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY nextCardChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY nextCardChanged)
    Q_PROPERTY(bool showSubtitleButton READ showSubtitleButton NOTIFY showSubtitleButtonChanged)
    // How far the skip buttons and the arrow keys jump, as set when the player opened.
    Q_PROPERTY(int skipSeconds READ skipSeconds CONSTANT)
    Q_PROPERTY(tovik::EpisodeQueue *episodeQueue READ episodeQueue CONSTANT)
    Q_PROPERTY(tovik::OptionListModel *audioOptions READ audioOptions CONSTANT)
    Q_PROPERTY(tovik::OptionListModel *subtitleOptions READ subtitleOptions CONSTANT)
    Q_PROPERTY(tovik::OptionListModel *fitOptions READ fitOptions CONSTANT)
    Q_PROPERTY(tovik::OptionListModel *speedOptions READ speedOptions CONSTANT)

public:
    using Episode = tovik::Episode;

    // QML's: the screen waits for its services.
    explicit PlayerScreenState(QObject *parent = nullptr);
    explicit PlayerScreenState(PlayerScreenServices services, QObject *parent = nullptr);
    ~PlayerScreenState() override;

    PlayerServices *services() const { return m_servicesObject; }
    void setServices(PlayerServices *services);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString profileId() const { return m_profileId; }
    void setProfileId(const QString &id);
    QString itemId() const { return m_itemId; }
    void setItemId(const QString &id);
    MediaTime startPosition() const { return m_startPosition; }
    void setStartPosition(MediaTime position);
    double startPositionSeconds() const;
    void setStartPositionSeconds(double seconds);
    QVariantList episodes() const;
    void setEpisodes(const QVariantList &episodes);
    void setEpisodeList(const QList<Episode> &episodes);
    int startIndex() const { return m_startIndex; }
    void setStartIndex(int index);

    VideoSurface *surface();
    PlayerChrome *chrome() { return m_chrome ? &*m_chrome : nullptr; }
    QString currentTitle() const { return m_currentTitle; }
    QString currentItemId() const { return m_currentItemId; }
    int index() const { return m_queue.current(); }
    MediaTime position() const { return m_position; }
    MediaTime duration() const { return m_duration; }
    double positionMs() const;
    double durationMs() const;
    bool isPlaying() const override { return m_playing; }
    bool isBuffering() const { return m_buffering; }
    bool messageShown() const { return m_retry && m_retry->messageShown(); }
    QString message() const { return m_retry ? m_retry->message() : QString(); }
    bool messageBusy() const { return m_retry && m_retry->messageBusy(); }
    int retries() const { return m_retry ? m_retry->retries() : 0; }
    VideoFit fit() const { return m_fit; }
    QString fitText() const;
    double speed() const { return m_speed; }
    int skipSeconds() const { return m_skipSeconds; }
    double volume() const { return m_volume; }
    bool hasPreviousEpisode() const;
    bool hasNextEpisode() const;
    bool nextCardShown() const { return m_countdown && m_countdown->cardShown(); }
    QString nextTitle() const;
    bool countdownRunning() const { return m_countdown && m_countdown->isRunning(); }
    int countdown() const { return m_countdown ? m_countdown->secondsLeft() : 0; }
    bool isSwitching() const { return m_switching; }
    bool showSubtitleButton() const;
    EpisodeQueue *episodeQueue() { return &m_queue; }
    OptionListModel *audioOptions() { return &m_audioOptions; }
    OptionListModel *subtitleOptions() { return &m_subtitleOptions; }
    OptionListModel *fitOptions() { return &m_fitOptions; }
    OptionListModel *speedOptions() { return &m_speedOptions; }

    // Subscribes to the engine, sets volume and rate, opens the address and
    // resumes at the start position. Runs once; QML starts it when built.
    void start();
    // Saves the position, stops the timers, gives the window back and
    // disposes the engine. Runs once; the destructor calls it too.
    void leave();

    Q_INVOKABLE void seekTo(double milliseconds);
    Q_INVOKABLE void skipBy(int seconds);
    Q_INVOKABLE void changeVolume(double volume);
    Q_INVOKABLE void chooseFit(const QString &value);
    Q_INVOKABLE void chooseSpeed(const QString &value);
    Q_INVOKABLE void selectAudioTrack(const QString &id);
    Q_INVOKABLE void selectSubtitleTrack(const QString &id);
    Q_INVOKABLE void switchEpisode(int delta);
    Q_INVOKABLE void dismissNextEpisodeCard();
    // Saves the position first: the page beneath reads it at once.
    Q_INVOKABLE void closeScreen() override;

    // The chrome's toggle; it also dismisses the next-episode card.
    void playOrPause() override;
    // The arrows skip back and forward.
    bool handleScreenKey(int key, bool typing) override;

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void servicesChanged();
    void inputsChanged();
    void positionChanged();
    void durationChanged();
    void playingChanged();
    void bufferingChanged();
    void messageChanged();
    void fitChanged();
    void speedChanged();
    void volumeChanged();
    void episodeChanged();
    void nextCardChanged();
    void showSubtitleButtonChanged();

private:
    struct PendingResume {
        MediaTime target;
        bool seekSent = false;
    };

    void useServices(PlayerScreenServices services);
    PlaybackEngine &engine();
    void subscribe(PlaybackEngine &player);
    void onPosition(MediaTime value);
    void onDuration(MediaTime value);
    void onPlaying(bool value);
    void onTracks(const TrackLists &lists);
    void showTrackOptions();
    void autoPickTracks();
    void onPlayerError();
    void reopenAfterError(MediaTime at);
    void seekWhenDurationKnown(MediaTime at);
    void onPlaybackCompleted(bool done);
    void saveProgressNow();
    QString currentAddress() const;
    void seekClamped(MediaTime time);

    QPointer<PlayerServices> m_servicesObject;
    PlayerScreenServices m_services;
    std::unique_ptr<PlaybackEngine> m_engine;
    QPointer<VideoSurface> m_surface;
    bool m_started = false;
    bool m_left = false;

    QString m_url;
    QString m_title;
    QString m_profileId;
    QString m_itemId;
    MediaTime m_startPosition{0};
    int m_startIndex = 0;

    QString m_currentTitle;
    QString m_currentItemId;
    MediaTime m_position{0};
    MediaTime m_duration{0};
    bool m_playing = false;
    bool m_buffering = false;
    VideoFit m_fit = VideoFit::Contain;
    double m_speed = 1.0;
    int m_skipSeconds = 10;
    double m_volume = 100.0;
    TrackLists m_trackLists;
    TrackSelection m_selection;
    bool m_tracksPicked = false;
    bool m_switching = false;
    // Made over the services, so none before they are given.
    std::optional<PlayerChrome> m_chrome;
    std::optional<RetryPolicy> m_retry;
    EpisodeQueue m_queue;
    std::optional<NextEpisodeCountdown> m_countdown;
    std::optional<ProgressSaver> m_progress;
    OptionListModel m_audioOptions;
    OptionListModel m_subtitleOptions;
    OptionListModel m_fitOptions;
    OptionListModel m_speedOptions;
    // A resume seek that has not landed yet: failures resume there, and no
    // position is saved over the stored one until the picture is there.
    std::optional<PendingResume> m_resume;
};

}  // namespace tovik
