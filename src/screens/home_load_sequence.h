#pragma once

#include "data/catalog_model.h"
#include "screens/home_screen_services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace tovik {

class CatalogRepository;
class ScreenTimer;

// The home screen's start load of an account's three catalogues and the refresh
// of every list, each a section at a time. A new start load drops the answers of
// the one before; no answer is taken after the sequence or its repository is gone.
class HomeLoadSequence : public QObject {
    Q_OBJECT

public:
    explicit HomeLoadSequence(HomeScreenServices services, QObject *parent = nullptr);
    ~HomeLoadSequence() override;

    void setRepository(CatalogRepository *repository);

    // Each section in turn, forced when the automation settings say a refresh is due.
    void loadAtStart();
    // Each section in turn, forced where `refreshDue` and its setting say so.
    void loadSections(bool refreshDue);
    // Fetches every section anew, one after the other; one refresh at a time.
    void refreshAll();

    bool loading() const { return m_loading; }
    // The start load runs and nothing is in memory yet.
    bool busy() const;
    // The start load has not brought the section of `mode` yet.
    bool railLoading(CatalogMode mode) const;
    QString error() const { return m_error; }
    // A section is in but still being indexed.
    bool searchWaiting() const;
    bool refreshing() const { return m_refreshing; }

signals:
    // loading or error.
    void changed();
    // A section came in: what shows the lists reads them again.
    void sectionLoaded();
    void startLoadFinished();
    void refreshingChanged();
    // What the refresh tells the viewer as it starts and ends.
    void notice(const QString &text);

private:
    void loadInTurn(int step, bool refreshDue, int generation);
    void finishStartLoad(int generation);
    void refreshInTurn(int step, QString failure);
    void finishRefresh(const QString &failure);

    HomeScreenServices m_services;
    QPointer<CatalogRepository> m_repository;
    int m_loadGeneration = 0;
    bool m_loading = true;
    QString m_error;
    bool m_refreshing = false;
    std::unique_ptr<ScreenTimer> m_refreshPause;
};

}  // namespace tovik
