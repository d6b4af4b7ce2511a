#pragma once

#include "playback/playback_engine.h"
#include "playback/player_options.h"
#include "playback/screen_timers.h"
#include "playback/video_surface.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace tovik {

class Clock;
class PlayerNavigation;
class PlayerWindowControl;
class SettingsService;
class UserDataStore;

// The collaborators of a film and episode player. A screen made by QML takes
// the shared set, which the application completes with its window and page
// stack; tests build their own.
struct PlayerScreenServices {
    std::function<std::unique_ptr<PlaybackEngine>()> createEngine;
    std::function<std::unique_ptr<UserDataStore>()> createUserData;
    const Clock *clock = nullptr;
    TimerSource *timers = nullptr;
    const SettingsService *settings = nullptr;
    PlayerWindowControl *window = nullptr;       // none: the window modes stay as they are
    PlayerNavigation *navigation = nullptr;      // none: the screen cannot close itself

    // The real engine, user data, clock, timers and settings; no window, no navigation.
    static PlayerScreenServices standard();
    static PlayerScreenServices &shared();
};

// Everything the film and episode player does: it owns the engine and mirrors
// its signals, resumes, saves watch positions, reopens a failing stream, runs
// the episode switches and the next-episode countdown, the visibility of the
// controls and the window modes. PlayerScreen.qml only lays it out.
class PlayerScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Given by the opener before the screen starts.
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY inputsChanged)   // "" for none
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY inputsChanged)            // "" for none
    Q_PROPERTY(double startPosition READ startPositionSeconds WRITE setStartPositionSeconds NOTIFY inputsChanged)
    // Each episode a map with "id", "name" and "url".
    Q_PROPERTY(QVariantList episodes READ episodes WRITE setEpisodes NOTIFY inputsChanged)
    Q_PROPERTY(int startIndex READ startIndex WRITE setStartIndex NOTIFY inputsChanged)

    // What the screen shows; every change sends `changed`.
    Q_PROPERTY(tovik::VideoSurface *surface READ surface CONSTANT)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
    Q_PROPERTY(double positionMs READ positionMs NOTIFY changed)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY changed)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY changed)
    Q_PROPERTY(int flashCount READ flashCount NOTIFY changed)
    Q_PROPERTY(bool flashPlaying READ flashPlaying NOTIFY changed)
    Q_PROPERTY(bool messageShown READ messageShown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool messageBusy READ messageBusy NOTIFY changed)
    Q_PROPERTY(QString fit READ fitText NOTIFY changed)
    Q_PROPERTY(double speed READ speed NOTIFY changed)
    Q_PROPERTY(double volume READ volume NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY changed)
    Q_PROPERTY(bool miniPlayer READ miniPlayer NOTIFY changed)
    Q_PROPERTY(bool alwaysOnTop READ alwaysOnTop NOTIFY changed)
    Q_PROPERTY(bool hasPreviousEpisode READ hasPreviousEpisode NOTIFY changed)
    Q_PROPERTY(bool hasNextEpisode READ hasNextEpisode NOTIFY changed)
    Q_PROPERTY(bool nextCardShown READ nextCardShown NOTIFY changed)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY changed)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY changed)
    Q_PROPERTY(int countdown READ countdown NOTIFY changed)
    Q_PROPERTY(bool showSubtitleButton READ showSubtitleButton NOTIFY changed)
    Q_PROPERTY(QVariantMap audioOptions READ audioOptions NOTIFY changed)
    Q_PROPERTY(QVariantMap subtitleOptions READ subtitleOptions NOTIFY changed)
    Q_PROPERTY(QVariantMap fitOptions READ fitOptions NOTIFY changed)
    Q_PROPERTY(QVariantMap speedOptions READ speedOptions NOTIFY changed)

public:
    struct Episode {
        QString id;
        QString name;
        QString url;
    };

    explicit PlayerScreenState(QObject *parent = nullptr);
    explicit PlayerScreenState(PlayerScreenServices services, QObject *parent = nullptr);
    ~PlayerScreenState() override;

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
    QString currentTitle() const { return m_currentTitle; }
    QString currentItemId() const { return m_currentItemId; }
    int index() const { return m_index; }
    MediaTime position() const { return m_position; }
    MediaTime duration() const { return m_duration; }
    double positionMs() const;
    double durationMs() const;
    bool isPlaying() const { return m_playing; }
    bool isBuffering() const { return m_buffering; }
    int flashCount() const { return m_flashCount; }
    bool flashPlaying() const { return m_flashPlaying; }
    bool messageShown() const { return m_message.has_value(); }
    QString message() const { return m_message.value_or(QString()); }
    bool messageBusy() const { return m_messageBusy; }
    int retries() const { return m_retries; }
    VideoFit fit() const { return m_fit; }
    QString fitText() const;
    double speed() const { return m_speed; }
    double volume() const { return m_volume; }
    bool controlsVisible() const { return m_controlsVisible; }
    bool fullScreen() const { return m_fullScreen; }
    bool miniPlayer() const;
    bool alwaysOnTop() const;
    bool hasPreviousEpisode() const;
    bool hasNextEpisode() const;
    bool nextCardShown() const { return m_nextCardShown; }
    QString nextTitle() const;
    bool countdownRunning() const { return m_countdownTimer != nullptr; }
    int countdown() const { return m_countdown; }
    bool isSwitching() const { return m_switching; }
    bool showSubtitleButton() const;
    QVariantMap audioOptions() const;
    QVariantMap subtitleOptions() const;
    QVariantMap fitOptions() const;
    QVariantMap speedOptions() const;

    // Subscribes to the engine, sets volume and rate, opens the address and
    // resumes at the start position. Runs once; QML starts it when built.
    void start();
    // Saves the position, stops the timers, gives the window back and
    // disposes the engine. Runs once; the destructor calls it too.
    void leave();

    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void onVideoClick();
    Q_INVOKABLE void seekTo(double milliseconds);
    Q_INVOKABLE void skipBy(int seconds);
    Q_INVOKABLE void changeVolume(double volume);
    Q_INVOKABLE void chooseFit(const QString &value);
    Q_INVOKABLE void chooseSpeed(const QString &value);
    Q_INVOKABLE void selectAudioTrack(const QString &id);
    Q_INVOKABLE void selectSubtitleTrack(const QString &id);
    Q_INVOKABLE void setPlayerFullscreen(bool on);
    Q_INVOKABLE void toggleMiniPlayer();
    Q_INVOKABLE void toggleAlwaysOnTop();
    Q_INVOKABLE void startWindowDrag();
    Q_INVOKABLE void showControlsAndArmHide();
    // A pointer report over the screen; only a new position re-arms the hide.
    Q_INVOKABLE void pointerMovedTo(QPointF at);
    Q_INVOKABLE void pointerLeftScreen();
    Q_INVOKABLE void setPointerOnBar(bool onBar);
    Q_INVOKABLE void onMenuOpenChanged(bool open);
    Q_INVOKABLE void switchEpisode(int delta);
    Q_INVOKABLE void dismissNextEpisodeCard();
    Q_INVOKABLE void leaveOrClose();
    Q_INVOKABLE void closeScreen();
    // The screen's shortcuts; true when the key was used.
    Q_INVOKABLE bool handleKey(int key, QQuickItem *focusItem);

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void inputsChanged();
    void changed();

private:
    struct PendingResume {
        MediaTime target;
        bool seekSent = false;
    };

    PlaybackEngine &engine();
    void subscribe(PlaybackEngine &player);
    void onPosition(MediaTime value);
    void onDuration(MediaTime value);
    void onPlaying(bool value);
    void onTracks(const TrackLists &lists);
    void autoPickTracks();
    void onPlayerError();
    void showPlayerMessage(const QString &text, std::optional<std::chrono::milliseconds> hideAfter, bool busy);
    void clearPlayerMessage();
    void reopenAfterError(MediaTime at);
    void seekWhenDurationKnown(MediaTime at);
    void onPlaybackCompleted(bool done);
    void countdownTick();
    void saveProgressThrottled(MediaTime value);
    void saveProgressNow();
    void saveWatchProgress(const QString &itemId, qint64 position, qint64 duration);
    bool keepsWatchPositions() const;
    QString currentAddress() const;
    void seekClamped(MediaTime time);
    void rebuild() { emit changed(); }

    PlayerScreenServices m_services;
    std::unique_ptr<PlaybackEngine> m_engine;
    QPointer<VideoSurface> m_surface;
    std::unique_ptr<UserDataStore> m_userData;
    bool m_started = false;
    bool m_left = false;

    QString m_url;
    QString m_title;
    QString m_profileId;
    QString m_itemId;
    MediaTime m_startPosition{0};
    QList<Episode> m_episodes;
    int m_startIndex = 0;

    int m_index = 0;
    QString m_currentTitle;
    QString m_currentItemId;
    MediaTime m_position{0};
    MediaTime m_duration{0};
    bool m_playing = false;
    bool m_buffering = false;
    int m_flashCount = 0;
    bool m_flashPlaying = false;
    int m_retries = 0;
    std::unique_ptr<ScreenTimer> m_retryTimer;
    std::optional<QString> m_message;
    bool m_messageBusy = false;
    std::unique_ptr<ScreenTimer> m_messageTimer;
    VideoFit m_fit = VideoFit::Contain;
    double m_speed = 1.0;
    double m_volume = 100.0;
    bool m_controlsVisible = true;
    bool m_pointerOnBar = false;
    bool m_menuOpen = false;
    std::optional<QPointF> m_lastPointer;
    std::unique_ptr<ScreenTimer> m_hideTimer;
    bool m_fullScreen = false;
    TrackLists m_trackLists;
    TrackSelection m_selection;
    bool m_tracksPicked = false;
    bool m_switching = false;
    bool m_nextCardShown = false;
    int m_countdown = 0;
    std::unique_ptr<ScreenTimer> m_countdownTimer;
    std::optional<qint64> m_lastProgressSave;  // monotonic ms
    std::optional<qint64> m_lastClick;         // monotonic ms
    // A resume seek that has not landed yet: failures resume there, and no
    // position is saved over the stored one until the picture is there.
    std::optional<PendingResume> m_resume;
};

}  // namespace tovik
