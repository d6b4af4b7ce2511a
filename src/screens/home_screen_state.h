#pragma once

#include "data/catalog_repository.h"
#include "data/sports_events.h"
#include "screens/home_item_list_model.h"
#include "screens/home_layout.h"
#include "screens/home_load_sequence.h"
#include "screens/home_screen_services.h"
#include "screens/home_search_results.h"
#include "screens/home_sports_row.h"
#include "screens/sport_event_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QtQml/qqml.h>
#include <memory>

namespace tovik {

class ScreenTimer;
class UserDataStore;

// The first page of an account: the clock, the search over everything loaded,
// the rails of new films and series, their layout and the pages it opens, over
// its start load and refresh (HomeLoadSequence) and today's sport (HomeSportsRow).
// Every answer that arrives after the screen or its repository is gone is dropped.
class HomeScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(tovik::CatalogRepository *repository READ repository WRITE setRepository NOTIFY repositoryChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    // The start load runs and nothing is in memory yet: the body shows a progress indicator.
    Q_PROPERTY(bool busy READ busy NOTIFY loadChanged)
    // A rail whose section the start load has not brought yet.
    Q_PROPERTY(bool moviesLoading READ moviesLoading NOTIFY loadChanged)
    Q_PROPERTY(bool seriesLoading READ seriesLoading NOTIFY loadChanged)
    Q_PROPERTY(QString error READ error NOTIFY loadChanged)
    // A section is in but still being indexed: the search waits for it, so that it does not
    // miss what that section holds.
    Q_PROPERTY(bool searchWaiting READ searchWaiting NOTIFY loadChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY clockChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(bool sportsLoading READ sportsLoading NOTIFY sportsChanged)
    Q_PROPERTY(QString sportsError READ sportsError NOTIFY sportsChanged)
    Q_PROPERTY(tovik::SportEventListModel *sportEvents READ sportEvents CONSTANT)
    Q_PROPERTY(tovik::HomeItemListModel *newMovies READ newMovies CONSTANT)
    Q_PROPERTY(tovik::HomeItemListModel *newSeries READ newSeries CONSTANT)
    Q_PROPERTY(tovik::HomeSearchResults *searchResults READ searchResults CONSTANT)

    // The rows area, as the settings and the body height give it.
    Q_PROPERTY(double bodyHeight READ bodyHeight WRITE setBodyHeight NOTIFY rowsChanged)
    Q_PROPERTY(bool showClock READ showClock NOTIFY rowsChanged)
    Q_PROPERTY(bool sportsRowShown READ sportsRowShown NOTIFY rowsChanged)
    Q_PROPERTY(bool moviesRowShown READ moviesRowShown NOTIFY rowsChanged)
    Q_PROPERTY(bool seriesRowShown READ seriesRowShown NOTIFY rowsChanged)
    Q_PROPERTY(double sportsScale READ sportsScale NOTIFY rowsChanged)
    Q_PROPERTY(double sportsRowHeight READ sportsRowHeight NOTIFY rowsChanged)
    Q_PROPERTY(double railHeight READ railHeight NOTIFY rowsChanged)
    Q_PROPERTY(double moviesRailSpeed READ moviesRailSpeed NOTIFY rowsChanged)
    Q_PROPERTY(double seriesRailSpeed READ seriesRailSpeed NOTIFY rowsChanged)
    // With the dock set to start hidden, its toggle is the way back to the
    // catalogues and the settings.
    Q_PROPERTY(bool dockStartsHidden READ dockStartsHidden NOTIFY rowsChanged)

public:
    explicit HomeScreenState(QObject *parent = nullptr);  // over the shared services
    explicit HomeScreenState(HomeScreenServices services, QObject *parent = nullptr);
    ~HomeScreenState() override;

    CatalogRepository *repository() const { return m_repository; }
    void setRepository(CatalogRepository *repository);

    // Runs the start load, reads the favourites and starts the clock tick.
    void start();

    bool loading() const { return m_sequence.loading(); }
    bool busy() const { return m_sequence.busy(); }
    bool moviesLoading() const { return m_sequence.railLoading(CatalogMode::movies); }
    bool seriesLoading() const { return m_sequence.railLoading(CatalogMode::series); }
    QString error() const { return m_sequence.error(); }
    bool searchWaiting() const { return m_sequence.searchWaiting(); }
    QString clockText() const { return m_clockText; }
    QString dateText() const { return m_dateText; }
    QString query() const { return m_query; }
    QString noticeText() const { return m_noticeText; }
    bool refreshing() const { return m_sequence.refreshing(); }
    bool sportsLoading() const { return m_sports.loading(); }
    QString sportsError() const { return m_sports.error(); }
    bool sportsRequested() const { return m_sports.requested(); }
    SportEventListModel *sportEvents() { return m_sports.events(); }
    HomeItemListModel *newMovies() { return &m_newMovies; }
    HomeItemListModel *newSeries() { return &m_newSeries; }
    HomeSearchResults *searchResults() { return &m_searchResults; }
    const QSet<QString> &favouriteIds() const { return m_favouriteIds; }

    double bodyHeight() const { return m_bodyHeight; }
    void setBodyHeight(double height);
    bool showClock() const;
    bool sportsRowShown() const;
    bool moviesRowShown() const;
    bool seriesRowShown() const;
    double sportsScale() const { return rowLayout().sportsScale; }
    double sportsRowHeight() const { return rowLayout().sportsHeight; }
    double railHeight() const { return rowLayout().railHeight; }
    double moviesRailSpeed() const;
    double seriesRailSpeed() const;
    bool dockStartsHidden() const;

    Q_INVOKABLE void loadAtStart();
    Q_INVOKABLE void loadSports();
    Q_INVOKABLE void refreshAllLists();
    Q_INVOKABLE void reloadFavorites();
    Q_INVOKABLE void showNotice(const QString &text);
    Q_INVOKABLE void onSearchChanged(const QString &text);

    void openItem(const CatalogItemPtr &item);
    void openSportEvent(const SportEvent &event);
    Q_INVOKABLE void openRailItem(const QString &mode, int index);
    Q_INVOKABLE void openSearchResult(int row, int column);
    Q_INVOKABLE void toggleSearchFavorite(int row, int column);
    Q_INVOKABLE void openSportEventAt(int index);
    // "live", "movies" or "series".
    Q_INVOKABLE void openCatalog(const QString &mode);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openDownloads();
    Q_INVOKABLE void openSubscription();
    Q_INVOKABLE void openAccounts();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void repositoryChanged();
    void loadChanged();
    void clockChanged();
    void queryChanged();
    void noticeChanged();
    void refreshingChanged();
    void sportsChanged();
    void rowsChanged();
    // The accounts screen is opened by whoever shows the home screen.
    void accountsRequested();

private:
    void refreshLists();
    void updateClock();
    void onSettingsChanged();
    void requestSportsOnce();
    void setQuery(const QString &query);
    void runSearch();
    void recordKeepWatching(const CatalogItem &item);
    void pushPage(const QString &route, const QVariantMap &arguments);
    void openLivePlayer(const CatalogSection &lists, const QString &startChannelId, const QString &channelQuery);
    QString profileId() const;
    HomeRowLayout rowLayout() const;
    int posterRowIndex(bool moviesRow) const;

    HomeScreenServices m_services;
    std::unique_ptr<UserDataStore> m_userData;
    QPointer<CatalogRepository> m_repository;
    bool m_started = false;

    QString m_clockText;
    QString m_dateText;
    QString m_query;
    QString m_noticeText;
    QSet<QString> m_favouriteIds;
    double m_bodyHeight = 0;

    HomeLoadSequence m_sequence;
    HomeSportsRow m_sports;
    HomeItemListModel m_newMovies;
    HomeItemListModel m_newSeries;
    HomeSearchResults m_searchResults;

    std::unique_ptr<ScreenTimer> m_tickTimer;
    std::unique_ptr<ScreenTimer> m_searchTimer;
    std::unique_ptr<ScreenTimer> m_noticeTimer;
};

}  // namespace tovik
