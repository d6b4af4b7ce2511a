#include "data/catalog_model.h"

#include <QHash>
#include <tuple>

namespace tovik {

namespace {

constexpr const char *kModeNames[] = {"live", "movies", "series"};
constexpr const char *kTypeNames[] = {"live", "movie", "series", "episode"};

template <typename Enum, size_t N> std::optional<Enum> enumFromName(QStringView name, const char *const (&names)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1StringView(names[i]))
            return Enum(i);
    }
    return std::nullopt;
}

}  // namespace

QString catalogModeName(CatalogMode mode)
{
    return QString::fromLatin1(kModeNames[int(mode)]);
}

std::optional<CatalogMode> catalogModeFromName(QStringView name)
{
    return enumFromName<CatalogMode>(name, kModeNames);
}

QString catalogTypeName(CatalogType type)
{
    return QString::fromLatin1(kTypeNames[int(type)]);
}

bool CatalogItemDetails::isEmpty() const
{
    return plot.isEmpty() && cast.isEmpty() && director.isEmpty() && genre.isEmpty() && releaseDate.isEmpty()
        && duration.isEmpty() && backdrop.isEmpty();
}

CatalogItemDetails CatalogItem::details() const
{
    return CatalogItemDetails{plot(), cast(), director(), genre(), releaseDate(), duration(), backdrop()};
}

CatalogItemFields CatalogItem::fields() const
{
    return CatalogItemFields{id(),     name(),       url(),          type(),       mode(),         number(),
                             logo(),   categoryId(), categoryName(), streamId(),   epgChannelId(), seriesId(),
                             rating(), added(),      season(),       episodeNum(), details()};
}

CatalogItemPtr CatalogItem::copyWith(const CatalogItemChanges &changes) const
{
    CatalogItemFields copy = fields();
    if (changes.rating)
        copy.rating = *changes.rating;
    const std::pair<const std::optional<QString> *, QString *> texts[] = {
        {&changes.plot, &copy.details.plot},
        {&changes.cast, &copy.details.cast},
        {&changes.director, &copy.details.director},
        {&changes.genre, &copy.details.genre},
        {&changes.releaseDate, &copy.details.releaseDate},
        {&changes.duration, &copy.details.duration},
    };
    for (const auto &[change, field] : texts) {
        if (*change)
            *field = **change;
    }
    return makeItem(copy);
}

uint32_t appendItem(CatalogStoreBuilder &builder, const CatalogItemFields &item)
{
    using Slot = CatalogStore::Record::Slot;
    CatalogStore::Record record;
    record.texts[Slot::id] = builder.text(item.id);
    record.texts[Slot::name] = builder.text(item.name);
    std::tie(record.texts[Slot::urlFolder], record.texts[Slot::urlLeaf]) = builder.address(item.url);
    std::tie(record.texts[Slot::logoFolder], record.texts[Slot::logoLeaf]) = builder.address(item.logo);
    record.texts[Slot::categoryId] = builder.sharedText(item.categoryId);
    record.texts[Slot::categoryName] = builder.sharedText(item.categoryName);
    record.texts[Slot::streamId] = builder.text(item.streamId);
    record.texts[Slot::epgChannelId] = builder.text(item.epgChannelId);
    record.texts[Slot::seriesId] = builder.text(item.seriesId);
    record.texts[Slot::rating] = builder.sharedText(item.rating);
    record.number = item.number;
    record.added = item.added;
    record.season = item.season.value_or(CatalogStore::Record::kAbsent);
    record.episodeNum = item.episodeNum.value_or(CatalogStore::Record::kAbsent);
    record.type = uint8_t(item.type);
    record.mode = uint8_t(item.mode);
    const CatalogItemDetails &d = item.details;
    const CatalogStore::Details details = {
        builder.longText(d.plot),     builder.longText(d.cast),    builder.longText(d.director),
        builder.sharedText(d.genre),  builder.text(d.releaseDate), builder.text(d.duration),
        builder.longText(d.backdrop),
    };
    return builder.append(record, &details);
}

CatalogItemPtr makeItem(const CatalogItemFields &item)
{
    CatalogStoreBuilder builder;
    appendItem(builder, item);
    return CatalogItemPtr(builder.finish(), 0);
}

QList<CatalogItemPtr> makeItems(const QList<CatalogItemFields> &fields)
{
    CatalogStoreBuilder builder;
    for (const CatalogItemFields &item : fields)
        appendItem(builder, item);
    return itemsOf(builder.finish());
}

QList<CatalogItemPtr> itemsOf(const CatalogStorePtr &store)
{
    QList<CatalogItemPtr> items;
    items.reserve(store->size());
    adviseHugePages(items.constData(), size_t(items.capacity()) * sizeof(CatalogItemPtr));
    for (uint32_t i = 0; i < store->size(); ++i)
        items.append(CatalogItemPtr(store, i));
    return items;
}

const CatalogSection &emptySection()
{
    static const CatalogSection empty;
    return empty;
}

QList<Category> countedCategories(const QList<Category> &categories, const QList<CatalogItemPtr> &items)
{
    QHash<QByteArray, int> counts;
    counts.reserve(categories.size());
    for (const Category &category : categories)
        counts.insert(category.id.toUtf8(), 0);
    for (const CatalogItemPtr &item : items) {
        const auto found = counts.find(lookupKey(item->utf8(ItemText::categoryId)));
        if (found != counts.end())
            ++*found;
    }
    QList<Category> counted;
    counted.reserve(categories.size());
    for (const Category &category : categories)
        counted.append(category.withCount(counts.value(category.id.toUtf8())));
    return counted;
}

}  // namespace tovik
