#pragma once

#include "data/catalog_model.h"
#include "screens/catalog_grid_model.h"
#include "screens/catalog_order.h"
#include "screens/catalog_page_state.h"
#include "screens/category_sidebar_state.h"

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace tovik {

class CatalogRepository;

// The catalogue browse screen: one catalogue of the account as a grid,
// narrowed by a sidebar entry and a search text, in one of five orders, with
// the items opened in the page that fits them.
class CatalogScreenState : public tovik::CatalogPageState {  // qualified so the QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(tovik::CatalogGridModel *grid READ grid CONSTANT)
    Q_PROPERTY(tovik::CategorySidebarState *sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString selectedFilter READ selectedFilter NOTIFY changed)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY changed)
    Q_PROPERTY(QStringList sortLabels READ sortLabels NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool preparing READ preparing NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool releaseFetchBusy READ releaseFetchBusy NOTIFY changed)
    Q_PROPERTY(bool sidebarOpen READ sidebarOpen WRITE setSidebarOpen NOTIFY changed)
    Q_PROPERTY(bool showsRemove READ showsRemove NOTIFY changed)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int tileWidth READ tileWidth NOTIFY changed)
    Q_PROPERTY(bool dockStartsHidden READ dockStartsHidden CONSTANT)

public:
    explicit CatalogScreenState(QObject *parent = nullptr);
    explicit CatalogScreenState(CatalogServices services, QObject *parent = nullptr);
    ~CatalogScreenState() override;

    QString mode() const { return catalogModeName(m_mode); }
    // Before start: the mode to begin with. Afterwards a switch from the dock.
    void setMode(const QString &mode);

    CatalogGridModel *grid() { return &m_grid; }
    CategorySidebarState *sidebar() { return &m_sidebar; }
    QString title() const;
    QString query() const { return m_query; }
    QString selectedFilter() const { return m_filter; }
    int sortIndex() const { return int(m_sort); }
    SortOrder sort() const { return m_sort; }
    QStringList sortLabels() const;
    bool loading() const { return m_loading; }
    bool preparing() const;
    QString error() const { return m_error; }
    bool releaseFetchBusy() const { return m_releaseFetchBusy; }
    bool sidebarOpen() const { return m_sidebarOpen; }
    void setSidebarOpen(bool open);
    bool showsRemove() const { return m_filter == catalog_filter::keepWatching; }
    QString searchHint() const;
    QString emptyText() const;
    int tileWidth() const;
    // Read once: the dock's toggle changes it afterwards, never the setting.
    bool dockStartsHidden() const;
    QSet<QString> favoriteIds() const { return m_favoriteIds; }
    QStringList keepWatchingIds() const { return m_keepWatchingIds; }

    // Loads the library, the catalogue and the subscription end.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();  // the refresh button and the error view's retry
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void changeSort(int order);
    // A blocked category emits categoryLocked instead.
    Q_INVOKABLE void chooseCategory(const QString &id);
    // After the PIN was given for a category asked about by categoryLocked.
    Q_INVOKABLE void unlockCategory(const QString &id);
    Q_INVOKABLE void openItem(int row);
    Q_INVOKABLE void toggleFavorite(int row);
    Q_INVOKABLE QString removalText(int row) const;
    // After the viewer confirmed removalText.
    Q_INVOKABLE void removeFromKeepWatching(int row);
    Q_INVOKABLE void openMultiView();
    Q_INVOKABLE void openSettings();
    // Back to the page below, the home screen.
    Q_INVOKABLE void close();
    // Columns of a grid `width` wide with `padding` across and tiles `tile` wide.
    Q_INVOKABLE static int gridColumns(double width, double padding, double tile);

signals:
    void categoryLocked(const QString &id);
    // A failure to show for a few seconds.
    void snack(const QString &text);

private:
    // What the filtered list was made from; the sort is applied to it apart.
    struct FilterKey {
        const void *items = nullptr;
        CatalogMode mode = CatalogMode::movies;
        QString filter;
        QString query;
        quint64 library = 0;
        bool operator==(const FilterKey &) const = default;
    };

    void loadKind(bool force);
    void loadExpiry();
    void reloadLibrary();
    CatalogSection shownSection() const;
    CatalogQuery currentQuery() const;
    void refresh();
    SidebarCounts counts(const CatalogSection &section);
    void pushAndReload(const QString &route, const QVariantMap &arguments);
    template <typename Write> void writeLibrary(Write write);

    CatalogMode m_mode = CatalogMode::movies;
    bool m_started = false;
    CatalogGridModel m_grid;
    CategorySidebarState m_sidebar;
    QString m_filter{catalog_filter::all};
    QString m_query;
    SortOrder m_sort;
    bool m_loading = false;
    bool m_releaseFetchBusy = false;
    bool m_sidebarOpen = true;
    QString m_error;
    QSet<QString> m_favoriteIds;
    QStringList m_keepWatchingIds;
    quint64 m_libraryRevision = 0;
    std::optional<FilterKey> m_filteredBy;
    std::optional<SortOrder> m_sortedBy;  // none: the grid is to be sorted again
    struct LibraryCountsKey {
        const void *items = nullptr;
        CatalogMode mode = CatalogMode::movies;
        quint64 library = 0;
        bool operator==(const LibraryCountsKey &) const = default;
    };
    // Keep watching and favourites as the sidebar counts them.
    std::optional<std::pair<LibraryCountsKey, std::pair<int, int>>> m_libraryCounts;
    QList<CatalogItemPtr> m_filtered;
    quint64 m_loadGeneration = 0;
};

}  // namespace tovik
