#pragma once

#include "data/catalog_repository.h"
#include "settings_pages/parental_categories.h"
#include "settings_pages/settings_page_state.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <functional>

namespace tovik {

class SettingsService;

// The categories the parental control page lists, with the texts of their rows.
class ParentalCategoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the parental control page.")

public:
    enum Role { NameRole = Qt::UserRole + 1, NoteRole, BlockedRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<CategoryRow> rows, QSet<QString> blocked);
    const CategoryRow &rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CategoryRow> m_rows;
    QSet<QString> m_blocked;
};

// The PIN, the switch, hide or lock, and the blocked categories. While the
// control is on and not unlocked in this run, every change that weakens it
// asks the PIN first; switching off, changing and removing the PIN always ask.
class ParentalControlState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::CatalogRepository *repository READ repository WRITE setRepository NOTIFY changed)
    // The page the PIN dialogs open over.
    Q_PROPERTY(QQuickItem *page MEMBER m_page NOTIFY pageChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY changed)
    Q_PROPERTY(bool parentalEnabled READ parentalEnabled NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(int blockedCount READ blockedCount NOTIFY changed)
    Q_PROPERTY(QString pickedText READ pickedText NOTIFY changed)
    Q_PROPERTY(QString listTitle READ listTitle NOTIFY changed)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY changed)
    // Said in place of an empty list: nothing loaded yet, or nothing the search matches.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(tovik::ParentalCategoryModel *categories READ categories CONSTANT)

public:
    explicit ParentalControlState(QObject *parent = nullptr);

    CatalogRepository *repository() const { return m_repository; }
    void setRepository(CatalogRepository *repository);
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    bool hasPin() const;
    bool parentalEnabled() const;
    QString mode() const;
    int blockedCount() const;
    QString pickedText() const;
    QString listTitle() const;
    int listedCount() const { return m_categories.rowCount(); }
    QString emptyText() const;
    ParentalCategoryModel *categories() { return &m_categories; }

    Q_INVOKABLE void setPin();
    Q_INVOKABLE void changePin();
    Q_INVOKABLE void removePin();
    Q_INVOKABLE void setParentalOn(bool on);
    Q_INVOKABLE void pickMode(const QString &mode);
    Q_INVOKABLE void setCategoryBlocked(int row, bool blocked);
    Q_INVOKABLE void tickAdult();
    Q_INVOKABLE void clearTicks();

signals:
    void changed();
    void pageChanged();

private:
    // Runs `change` once the PIN was entered, or at once when nothing asks for it.
    void afterPin(bool ask, std::function<void()> change);
    // A weakening change asks while the filter guards this run.
    void weakening(std::function<void()> change);
    void storeBlocked(const QSet<QString> &ids);
    void rebuild();
    void servicesGiven(const SettingsPageServices &services) override;

    SettingsService *m_settings = nullptr;
    QPointer<CatalogRepository> m_repository;
    QPointer<QQuickItem> m_page;
    QString m_search;
    ParentalCategoryModel m_categories;
    bool m_anyLoaded = false;
};

}  // namespace tovik
