#pragma once

#include "data/sports_events.h"
#include "screens/home_screen_services.h"
#include "screens/sport_event_list_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace tovik {

class CatalogRepository;
class ScreenTimer;

// The home screen's row of today's sport: the listing fetched through the
// repository, fetched again a minute after a failure, and its events matched to
// the channels, ordered as of the clock and cut to the settings' limit. No answer
// is taken after the row or its repository is gone.
class HomeSportsRow : public QObject {
    Q_OBJECT

public:
    explicit HomeSportsRow(HomeScreenServices services, QObject *parent = nullptr);
    ~HomeSportsRow() override;

    void setRepository(CatalogRepository *repository);

    // Fetches today's events now.
    void load();
    // Fetches them on the next turn of the event loop, unless a fetch was asked for already.
    void loadOnce();
    // The events as the channels, the clock and the settings have them now.
    void sortForRow();

    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    // A fetch was asked for since the row was made.
    bool requested() const { return m_requested; }
    SportEventListModel *events() { return &m_events; }

signals:
    // loading or error.
    void changed();

private:
    HomeScreenServices m_services;
    QPointer<CatalogRepository> m_repository;
    QList<SportEvent> m_rawEvents;
    bool m_requested = false;
    bool m_loading = false;
    QString m_error;
    SportEventListModel m_events;
    std::unique_ptr<ScreenTimer> m_retryTimer;
};

}  // namespace tovik
