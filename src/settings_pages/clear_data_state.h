#pragma once

#include "data/catalog_repository.h"
#include "data/user_data_store.h"
#include "settings_pages/settings_page_state.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqml.h>

namespace tovik {

// What the clear-data page counts: for each card exactly what it removes.
struct ClearDataCounts {
    QStringList keepWatchingIds;  // this account's
    WatchProgressMap watchProgress;  // this account's
    qint64 cacheBytes = 0;  // this account's catalogue cache files
    qint64 imageBytes = 0;  // the in-memory picture cache
    qint64 entries = 0;  // items the repository holds in memory
};

// The note under each of the six cards, in card order.
QStringList clearDataNotes(const ClearDataCounts &counts);

// The clear-data page: six cards, each removing one kind of data of the
// active account after a confirmation, then counting again.
class ClearDataState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::CatalogRepository *repository READ repository WRITE setRepository NOTIFY changed)
    Q_PROPERTY(QStringList titles READ titles NOTIFY changed)
    Q_PROPERTY(QStringList icons READ icons CONSTANT)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)

public:
    explicit ClearDataState(QObject *parent = nullptr);

    CatalogRepository *repository() const { return m_repository; }
    void setRepository(CatalogRepository *repository);
    QStringList titles() const;
    QStringList icons() const;
    QStringList notes() const { return clearDataNotes(m_counts); }
    const ClearDataCounts &counts() const { return m_counts; }

    // The confirmation dialog's texts for a card.
    Q_INVOKABLE QString confirmTitle(int card) const;
    Q_INVOKABLE QString confirmText(int card) const;
    // Removes what the card names (the page has confirmed), counts again and
    // says what it did, or what it could not remove.
    Q_INVOKABLE void clear(int card);
    Q_INVOKABLE void loadCounts();

signals:
    // A short message for the page's snack bar.
    void notice(const QString &text);
    void changed();

private:
    // The snack text of the finished removal; a failure never leaves the page.
    QString clearCache();
    QString clearHistory(int card);

    QPointer<CatalogRepository> m_repository;
    UserDataStore m_userData;
    ClearDataCounts m_counts;
};

}  // namespace tovik
