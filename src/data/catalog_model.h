#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace tovik {

// Value names are stored in files and preferences exactly as written.
enum class CatalogMode { live, movies, series };
enum class CatalogType { live, movie, series, episode };

QString catalogModeName(CatalogMode mode);
std::optional<CatalogMode> catalogModeFromName(QStringView name);
QString catalogTypeName(CatalogType type);
std::optional<CatalogType> catalogTypeFromName(QStringView name);

// The long descriptive texts of an item. Most channels and films have none,
// so an item without any keeps no block at all.
struct CatalogItemDetails {
    QString plot{};
    QString cast{};
    QString director{};
    QString genre{};
    QString releaseDate{};
    QString duration{};
    QString backdrop{};

    bool isEmpty() const;
};

// Fields to replace in a copy of an item; a field not given keeps its value.
struct CatalogItemChanges {
    std::optional<QString> plot{};
    std::optional<QString> rating{};
    std::optional<QString> cast{};
    std::optional<QString> director{};
    std::optional<QString> genre{};
    std::optional<QString> releaseDate{};
    std::optional<QString> duration{};
};

struct CatalogItem;
// Items are shared and never changed once built: sections, filtered lists and
// models hold these pointers, and caches key on the object's identity.
using CatalogItemPtr = std::shared_ptr<const CatalogItem>;

// One channel, film, series or episode. Texts hold "" for none; number and
// added hold 0 for none; only season and episodeNum may be absent.
struct CatalogItem {
    QString id;
    QString name;
    QString url;
    CatalogType type = CatalogType::live;
    CatalogMode mode = CatalogMode::live;
    qint64 number = 0;
    QString logo;
    QString categoryId;
    QString categoryName;
    QString streamId;
    QString epgChannelId;
    QString seriesId;
    QString rating;
    qint64 added = 0;
    std::optional<int> season;
    std::optional<int> episodeNum;

    const QString &plot() const;
    const QString &cast() const;
    const QString &director() const;
    const QString &genre() const;
    const QString &releaseDate() const;
    const QString &duration() const;
    const QString &backdrop() const;
    const CatalogItemDetails &details() const;
    // Keeps no block when every detail text is empty.
    void setDetails(CatalogItemDetails details);

    CatalogItemPtr copyWith(const CatalogItemChanges &changes) const;

private:
    std::shared_ptr<const CatalogItemDetails> m_details;
};

inline CatalogItemPtr makeItem(CatalogItem item)
{
    return std::make_shared<const CatalogItem>(std::move(item));
}

struct Category {
    QString id;
    QString name;
    int count = 0;  // items of the same section with this categoryId; 0 until counted

    Category withCount(int newCount) const { return Category{id, name, newCount}; }
    bool operator==(const Category &) const = default;
};

// The categories (provider or first-seen order) and items (provider order) of one catalogue.
struct CatalogSection {
    QList<Category> categories;
    QList<CatalogItemPtr> items;
};

// The one shared section with two empty lists, for a section that is not known.
const CatalogSection &emptySection();

// Each category's count set to the number of items carrying its id.
QList<Category> countedCategories(const QList<Category> &categories, const QList<CatalogItemPtr> &items);

}  // namespace tovik

// Route arguments and QML properties carry items and sections.
Q_DECLARE_METATYPE(tovik::CatalogItemPtr)
Q_DECLARE_METATYPE(tovik::CatalogSection)
