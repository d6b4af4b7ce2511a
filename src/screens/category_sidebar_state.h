#pragma once

#include "data/catalog_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tovik {

class Clock;
class SettingsService;

struct SidebarCounts {
    int all = 0;
    int recent = 0;
    int keepWatching = 0;
    int favorites = 0;

    bool operator==(const SidebarCounts &) const = default;
};

// The catalogue sidebar's entries (the special ones, then the section's
// categories) narrowed by its search box, and the account card's values. It
// keeps what the catalogue screen hands it; choosing goes back to that screen.
class CategorySidebarState : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the catalogue screen")
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    Q_PROPERTY(QString accountValue READ accountValue NOTIFY changed)
    Q_PROPERTY(QString expiresValue READ expiresValue NOTIFY changed)
    Q_PROPERTY(QString timeLeftValue READ timeLeftValue NOTIFY changed)

public:
    enum Role { EntryIdRole = Qt::UserRole + 1, NameRole, CountRole, SelectedRole };

    CategorySidebarState(const SettingsService &settings, const Clock &clock, QObject *parent = nullptr);

    void show(CatalogMode mode, const QList<Category> &categories, const QString &selected,
              const SidebarCounts &counts);
    void setAccount(const QString &accountText, std::optional<qint64> expiry);
    Q_INVOKABLE void setSearch(const QString &text);

    QString kind() const { return catalogModeName(m_mode); }
    QString search() const { return m_search; }
    QString accountValue() const;
    QString expiresValue() const;
    QString timeLeftValue() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void changed();

private:
    void rebuild();

    const SettingsService &m_settings;
    const Clock &m_clock;
    CatalogMode m_mode = CatalogMode::movies;
    QList<Category> m_categories;
    QString m_selected;
    SidebarCounts m_counts;
    QString m_search;
    QList<Category> m_entries;  // what the list shows, as id, name and count
    QString m_accountText;
    std::optional<qint64> m_expiry;
};

}  // namespace tovik
