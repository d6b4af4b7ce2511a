#pragma once

#include "data/catalog_model.h"
#include "playback/live_channel_lists.h"
#include "playback/live_guide.h"
#include "playback/live_list_models.h"
#include "playback/player_screen_base.h"

#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace tovik {

class GuideService;
class ParentalFilter;

// The live player: one engine playing the current channel of the section,
// channel switching, retries, the chrome it shares with the film player and
// the profile's favourites and keep-watching list. The two list models follow
// it; LivePlayerScreen.qml only lays it out. The base is named with its
// namespace: QML's type registrar finds it only so.
class LivePlayerScreenState : public tovik::PlayerScreenBase {
    Q_OBJECT
    QML_ELEMENT

    // Given by the opener before the screen starts.
    Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant liveLists READ liveLists WRITE setLiveLists NOTIFY inputsChanged)  // a CatalogSection
    Q_PROPERTY(QString startChannelId READ startChannelId WRITE setStartChannelId NOTIFY inputsChanged)

    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryQuery READ categoryQuery WRITE setCategoryQuery NOTIFY categoryChanged)
    Q_PROPERTY(QString channelQuery READ channelQuery WRITE setChannelQuery NOTIFY channelQueryChanged)
    Q_PROPERTY(tovik::LiveCategoryListModel *categories READ categories CONSTANT)
    Q_PROPERTY(tovik::LiveChannelListModel *channels READ channels CONSTANT)

    Q_PROPERTY(QString currentId READ currentId NOTIFY currentChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
    Q_PROPERTY(tovik::LiveGuide *guide READ guide CONSTANT)

public:
    // QML's: the screen waits for its services, which name the parental
    // filter and the guides.
    explicit LivePlayerScreenState(QObject *parent = nullptr);
    LivePlayerScreenState(PlayerScreenServices services, const ParentalFilter &parental, GuideService &guides,
                          QObject *parent = nullptr);
    ~LivePlayerScreenState() override;

    QString profileId() const { return m_profileId; }
    void setProfileId(const QString &id);
    QVariant liveLists() const;
    void setLiveLists(const QVariant &section);
    void setSection(const CatalogSection &section);
    QString startChannelId() const { return m_startChannelId; }
    void setStartChannelId(const QString &id);

    QString categoryId() const { return m_categoryId; }
    // The category at start; later choices go through selectCategory.
    void setCategoryId(const QString &id);
    QString categoryQuery() const { return m_categoryQuery; }
    void setCategoryQuery(const QString &query);
    QString channelQuery() const { return m_channelQuery; }
    void setChannelQuery(const QString &query);
    LiveCategoryListModel *categories() { return &m_categoryModel; }
    LiveChannelListModel *channels() { return &m_channelModel; }

    CatalogItemPtr current() const { return m_current; }
    QString currentId() const { return m_current ? m_current->id() : QString(); }
    QString currentName() const { return m_current ? m_current->name() : QString(); }
    QSet<QString> favoriteIds() const { return m_lists ? m_lists->favourites() : QSet<QString>(); }
    QStringList keepWatchingIds() const { return m_keepWatching; }
    LiveGuide *guide() { return m_guide ? &*m_guide : nullptr; }

    // Stops the timers, gives the window back and disposes the engine. Runs
    // once; the destructor calls it too.
    void leave();

    void switchChannel(const CatalogItemPtr &channel);
    Q_INVOKABLE void switchToRow(int row);
    // The next or previous channel of the list shown, wrapping at its ends.
    Q_INVOKABLE void switchBy(int delta);
    Q_INVOKABLE void selectCategory(const QString &id);
    // The PIN was given for the category asked about by categoryLocked.
    Q_INVOKABLE void unlockCategory(const QString &id);
    Q_INVOKABLE void toggleFavoriteAt(int row);
    Q_INVOKABLE void removeFromKeepWatchingAt(int row);
    // Rows are added when the view comes within 300 px of its end.
    Q_INVOKABLE void growChannelList(double offset, double maxOffset);
    // The row of the playing channel, showing enough rows to hold it; -1 when not listed.
    Q_INVOKABLE int revealCurrentChannel();
    // Every row of the list shown, for a key that goes to its last one.
    Q_INVOKABLE void showAllChannels();
    Q_INVOKABLE void cycleFit();
    Q_INVOKABLE void closeScreen() override;
    // Opens the multi-view on the section and the playing channel, stopped while it is shown.
    Q_INVOKABLE void openMultiView();

    void playOrPause() override;
    // The channel keys step through the list shown.
    bool handleScreenKey(int key, bool typing) override;

signals:
    void inputsChanged();
    void categoryChanged();
    void channelQueryChanged();
    void currentChanged();
    // A blocked category was chosen: the screen asks for the PIN.
    void categoryLocked(const QString &id);

private:
    void takeServices(PlayerScreenServices services) override;
    // Subscribes to the engine and plays the start channel.
    void startPlaying() override;
    UserDataStore &userData();
    void openCurrent();
    void onStreamFailed();
    void reloadUserLists();
    void applyUserLists(const QSet<QString> &favourites, const QStringList &keepWatching);
    void showCategory(const QString &id);
    void showCategories();
    void showChannels();
    std::optional<Profile> findProfile();
    void multiViewClosed();

    std::unique_ptr<UserDataStore> m_userData;

    QString m_profileId;
    QString m_startChannelId;
    QString m_categoryId = QString(live_category::all);
    QString m_categoryQuery;
    QString m_channelQuery;
    // This and the guide are made over the services,
    // so none before they are given.
    std::optional<LiveChannelLists> m_lists;
    QStringList m_keepWatching;
    LiveCategoryListModel m_categoryModel;
    LiveChannelListModel m_channelModel;

    CatalogItemPtr m_current;
    bool m_stoppedForMultiView = false;
    std::optional<LiveGuide> m_guide;
};

}  // namespace tovik
