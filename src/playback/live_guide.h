#pragma once

#include "core/screen_timers.h"
#include "data/catalog_model.h"
#include "data/profile.h"
#include "data/programme.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace tovik {

class Clock;
class GuideService;
class XtreamClient;

// The guide panel's rows: times, title, and for the programme on now its
// mark and progress, which move on each refreshNow().
class LiveGuideListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live player")

public:
    enum Role { TimesRole = Qt::UserRole + 1, TitleRole, CurrentRole, ProgressRole };

    explicit LiveGuideListModel(const Clock &clock, QObject *parent = nullptr);

    void show(const ProgrammeList &programmes);
    void refreshNow();
    // The first programme on now; -1 when none is.
    int firstCurrentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool isCurrent(const Programme &programme) const;

    const Clock &m_clock;
    ProgrammeList m_programmes;
};

// The guide of the playing channel: the loaded account or country guide when
// it has the channel on now, else the account's short guide, kept for 15
// minutes per stream. The newest request wins; an older answer only fills
// the cache.
class LiveGuide : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live player")
    Q_PROPERTY(tovik::LiveGuideListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    LiveGuide(GuideService &guides, const Clock &clock, QObject *parent = nullptr);
    ~LiveGuide() override;

    LiveGuideListModel *rows() { return &m_rows; }
    const ProgrammeList &programmes() const { return m_programmes; }
    bool isEmpty() const { return m_programmes.isEmpty(); }
    bool isLoading() const { return m_loading; }
    QString message() const { return m_message; }

    // None: no account was found, so nothing is asked for.
    void setProfile(const std::optional<Profile> &profile);
    // Starts the 30-second tick and the loads of the account and country guides.
    void start(TimerSource &timers);
    // Ends the tick and every request; nothing changes afterwards.
    void stop();

    // Shows the channel's guide.
    void showChannel(const CatalogItemPtr &channel);
    // What the loaded guide has on now for a channel; "" for nothing. The
    // short guide is not asked for rows.
    QString currentProgrammeTitle(const CatalogItem &channel) const;
    void onTick();

    // The row to bring into view once per channel; -1 when there is none or
    // this channel's guide was brought into view already.
    Q_INVOKABLE int rowToScrollTo() const;
    Q_INVOKABLE void markScrolled();

signals:
    void changed();
    void scrollWanted();
    // The loaded guides changed or time moved on: the rows' titles may differ.
    void nowChanged();

private:
    struct CachedGuide {
        QDateTime fetchedAt;
        ProgrammeList programmes;
    };

    void load(bool force);
    void show(const ProgrammeList &programmes, bool loading, const QString &message);
    // The short guide when it has programmes, else the loaded guide, else a message.
    void showFound(const ProgrammeList &found, const ProgrammeList &loaded);
    // Reloads after the guide service's load when it had to load, or always.
    void afterGuideLoad(QFuture<void> load, bool always, std::function<void()> next);
    void refresh(bool always);
    bool isShowing(int generation, const QString &streamId) const;
    XtreamClient &client();

    GuideService &m_guides;
    const Clock &m_clock;
    LiveGuideListModel m_rows;
    std::unique_ptr<XtreamClient> m_client;
    std::unique_ptr<ScreenTimer> m_tick;
    std::optional<Profile> m_profile;
    CatalogItemPtr m_channel;
    bool m_stopped = false;

    ProgrammeList m_programmes;
    bool m_loading = false;
    QString m_message;
    QHash<QString, CachedGuide> m_shortGuideCache;
    QHash<QString, int> m_pendingShortGuides;  // stream id -> the generation its answer serves
    int m_guideGeneration = 0;
    QString m_scrolledFor;
};

}  // namespace tovik
