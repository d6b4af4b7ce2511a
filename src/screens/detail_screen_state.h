#pragma once

#include "data/catalog_model.h"
#include "data/user_data_store.h"
#include "screens/catalog_page_state.h"
#include "screens/detail_episode_model.h"

#include <QFuture>
#include <QJsonObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace tovik {

class CatalogRepository;
class XtreamClient;

// The detail screen of one film or series: the provider's full information
// merged into the item, a series' seasons and episodes, favourite and resume
// state, and the film player opened with the listed episodes.
class DetailScreenState : public tovik::CatalogPageState {  // qualified so the QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ itemValue WRITE setItemValue NOTIFY changed)
    Q_PROPERTY(tovik::DetailEpisodeModel *episodes READ episodes CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString logo READ logo NOTIFY changed)
    Q_PROPERTY(QString backdrop READ backdrop NOTIFY changed)
    Q_PROPERTY(QString director READ director NOTIFY changed)
    Q_PROPERTY(QString releaseDate READ releaseDate NOTIFY changed)
    Q_PROPERTY(QString runtime READ runtime NOTIFY changed)
    Q_PROPERTY(QString genre READ genre NOTIFY changed)
    Q_PROPERTY(QString cast READ cast NOTIFY changed)
    Q_PROPERTY(QString plot READ plot NOTIFY changed)
    Q_PROPERTY(int ratingSteps READ ratingSteps NOTIFY changed)
    Q_PROPERTY(bool isSeries READ isSeries NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY changed)
    Q_PROPERTY(QString playLabel READ playLabel NOTIFY changed)
    Q_PROPERTY(QVariantList seasons READ seasons NOTIFY changed)  // a handful of numbers, ascending
    Q_PROPERTY(int selectedSeason READ selectedSeason NOTIFY changed)  // -1 lists every episode

public:
    explicit DetailScreenState(QObject *parent = nullptr);
    explicit DetailScreenState(CatalogServices services, QObject *parent = nullptr);
    ~DetailScreenState() override;

    QVariant itemValue() const { return QVariant::fromValue(m_item); }
    void setItemValue(const QVariant &item);
    void setItem(CatalogItemPtr item);
    CatalogItemPtr item() const { return m_item; }

    DetailEpisodeModel *episodes() { return &m_listed; }
    QString name() const;
    QString logo() const;
    QString backdrop() const;
    QString director() const;
    QString releaseDate() const;
    QString runtime() const;
    QString genre() const;
    QString cast() const;
    QString plot() const;
    int ratingSteps() const;
    bool isSeries() const;
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    bool isFavorite() const { return m_isFavorite; }
    QString playLabel() const;
    QVariantList seasons() const;
    int selectedSeason() const { return m_selectedSeason.value_or(-1); }

    Q_INVOKABLE void start();
    Q_INVOKABLE bool hasResume(const QString &itemId) const;
    Q_INVOKABLE void play();  // the page's film
    Q_INVOKABLE void playEpisode(int row);
    Q_INVOKABLE void selectSeason(int season);
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void close();
    // The season pills' places, each row centred: points from the left.
    Q_INVOKABLE static QVariantList pillPlaces(const QVariantList &widths, double rowHeight, double available,
                                               double spacing);

private:
    void loadInfo();
    void reloadLibrary();
    void reloadProgress();
    void showEpisodes();
    void playItem(const CatalogItemPtr &item);
    // `use` the answer; a failure leaves the item as it came and shows its message.
    void afterInfo(QFuture<QJsonObject> answer, std::function<void(const QJsonObject &)> use);

    XtreamClient *m_client;
    CatalogItemPtr m_item;
    bool m_started = false;
    bool m_loading = true;
    QString m_errorText;
    QList<CatalogItemPtr> m_episodes;
    std::optional<int> m_selectedSeason;
    DetailEpisodeModel m_listed;
    bool m_isFavorite = false;
    QStringList m_keepWatchingIds;
    WatchProgressMap m_progress;
};

}  // namespace tovik
