#pragma once

#include "core/screen_timers.h"
#include "playback/episode_queue.h"
#include "playback/next_episode_countdown.h"
#include "playback/option_list_model.h"
#include "playback/player_screen_base.h"
#include "playback/progress_saver.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace tovik {

// The film and episode player: it mirrors the engine's signals, resumes,
// runs the episode switches, and joins the parts that keep their own rules
// (what it shares with the live player, the episode queue and its countdown,
// watch positions). PlayerScreen.qml only lays it out. The base is named with
// its namespace: QML's type registrar finds it only so.
class PlayerScreenState : public tovik::PlayerScreenBase {
    Q_OBJECT
    QML_ELEMENT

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
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY episodeChanged)
    Q_PROPERTY(double positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY durationChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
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

    QString currentTitle() const { return m_currentTitle; }
    QString currentItemId() const { return m_currentItemId; }
    int index() const { return m_queue.current(); }
    MediaTime position() const { return m_position; }
    MediaTime duration() const { return m_duration; }
    double positionMs() const;
    double durationMs() const;
    double speed() const { return m_speed; }
    int skipSeconds() const { return m_skipSeconds; }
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

    // Saves the position, stops the timers, gives the window back and
    // disposes the engine. Runs once; the destructor calls it too.
    void leave();

    Q_INVOKABLE void seekTo(double milliseconds);
    Q_INVOKABLE void skipBy(int seconds);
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

signals:
    void inputsChanged();
    void positionChanged();
    void durationChanged();
    void speedChanged();
    void episodeChanged();
    void nextCardChanged();
    void showSubtitleButtonChanged();

private:
    struct PendingResume {
        MediaTime target;
        bool seekSent = false;
    };

    void takeServices(PlayerScreenServices services) override;
    // Subscribes to the engine, sets volume and rate, opens the address and
    // resumes at the start position.
    void startPlaying() override;
    void subscribe(PlaybackEngine &player);
    void onPosition(MediaTime value);
    void onDuration(MediaTime value);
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
    double m_speed = 1.0;
    int m_skipSeconds = 10;
    TrackLists m_trackLists;
    TrackSelection m_selection;
    bool m_tracksPicked = false;
    bool m_switching = false;
    // Made over the services, so none before they are given.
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
