#pragma once

#include "data/catalog_store.h"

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

// The long descriptive texts of an item. Most channels and films have none,
// so a store keeps them in a side table for the items that do.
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

class CatalogItemPtr;

// The values of one item as plain fields, for building an item one at a time
// (readers of large lists fill a CatalogStoreBuilder directly). Texts hold ""
// for none; number and added hold 0 for none; only season and episodeNum may
// be absent.
struct CatalogItemFields {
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
    CatalogItemDetails details;
};

// One channel, film, series or episode: a view of a record in its store.
// Texts are made as they are asked for; `utf8` gives a text's stored bytes
// without making a QString.
class CatalogItem {
public:
    // A view of no item reads as an item with nothing set.
    CatalogItem() : m_store(CatalogStore::blankItem()) {}
    CatalogItem(const CatalogStore *store, uint32_t index) : m_store(store), m_index(index) {}

    QString id() const { return text(ItemText::id); }
    QString name() const { return text(ItemText::name); }
    QString url() const { return text(ItemText::url); }
    CatalogType type() const { return CatalogType(record().type); }
    CatalogMode mode() const { return CatalogMode(record().mode); }
    qint64 number() const { return record().number; }
    QString logo() const { return text(ItemText::logo); }
    QString categoryId() const { return text(ItemText::categoryId); }
    QString categoryName() const { return text(ItemText::categoryName); }
    QString streamId() const { return text(ItemText::streamId); }
    QString epgChannelId() const { return text(ItemText::epgChannelId); }
    QString seriesId() const { return text(ItemText::seriesId); }
    QString rating() const { return text(ItemText::rating); }
    qint64 added() const { return record().added; }
    std::optional<int> season() const { return optionalNumber(record().season); }
    std::optional<int> episodeNum() const { return optionalNumber(record().episodeNum); }

    QString plot() const { return text(ItemText::plot); }
    QString cast() const { return text(ItemText::cast); }
    QString director() const { return text(ItemText::director); }
    QString genre() const { return text(ItemText::genre); }
    QString releaseDate() const { return text(ItemText::releaseDate); }
    QString duration() const { return text(ItemText::duration); }
    QString backdrop() const { return text(ItemText::backdrop); }
    CatalogItemDetails details() const;

    QString text(ItemText field) const { return m_store->itemText(m_index, field); }
    // The stored UTF-8 bytes of a text kept in one piece (not the address or logo).
    QByteArrayView utf8(ItemText field) const { return m_store->utf8(m_index, field); }
    bool isEmpty(ItemText field) const { return m_store->isEmpty(m_index, field); }

    CatalogItemFields fields() const;
    CatalogItemPtr copyWith(const CatalogItemChanges &changes) const;

    const CatalogStore *store() const { return m_store; }
    uint32_t index() const { return m_index; }
    // The same for every view of one item, for hashing and look-ups.
    const void *key() const { return &record(); }

private:
    const CatalogStore::Record &record() const { return m_store->record(m_index); }
    static std::optional<int> optionalNumber(int32_t stored)
    {
        return stored == CatalogStore::Record::kAbsent ? std::nullopt : std::optional<int>(stored);
    }

    const CatalogStore *m_store;
    uint32_t m_index = 0;
};

// A light handle of an item: its store, kept alive, and its index. Copies of
// a handle are the same item (`==`, `key`); a null handle names none.
// Items are never changed once built: sections, filtered lists and models hold
// handles, and caches key on `key()`.
class CatalogItemPtr {
public:
    CatalogItemPtr() = default;
    CatalogItemPtr(std::nullptr_t) {}
    CatalogItemPtr(CatalogStorePtr store, uint32_t index) : m_item(store.get(), index), m_store(std::move(store)) {}

    const CatalogItem *operator->() const { return &m_item; }
    // A view by value: `const CatalogItem &x = *handle()` stays valid as long
    // as anything keeps the store, as with a shared item before.
    CatalogItem operator*() const { return m_item; }
    explicit operator bool() const { return m_store != nullptr; }
    // The same for every handle of one item, for hashing and look-ups.
    const void *key() const { return m_store ? m_item.key() : nullptr; }
    const CatalogStorePtr &store() const { return m_store; }

    friend bool operator==(const CatalogItemPtr &a, const CatalogItemPtr &b) { return a.key() == b.key(); }
    friend bool operator==(const CatalogItemPtr &a, std::nullptr_t) { return !a.m_store; }

private:
    CatalogItem m_item;
    CatalogStorePtr m_store;
};

inline size_t qHash(const CatalogItemPtr &item, size_t seed = 0)
{
    return ::qHash(item.key(), seed);
}

// A stored text as a hash key for look-ups, without a copy; valid while the item is.
inline QByteArray lookupKey(QByteArrayView utf8)
{
    return QByteArray::fromRawData(utf8.data(), utf8.size());
}

// One item in a store of its own; readers of many items fill one store instead.
CatalogItemPtr makeItem(const CatalogItemFields &item);
// Appends an item to a builder.
uint32_t appendItem(CatalogStoreBuilder &builder, const CatalogItemFields &item);
// The items of `fields`, in order, sharing one store.
QList<CatalogItemPtr> makeItems(const QList<CatalogItemFields> &fields);
// Handles of every item of a store, in order.
QList<CatalogItemPtr> itemsOf(const CatalogStorePtr &store);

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
