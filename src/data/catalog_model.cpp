#include "data/catalog_model.h"

#include <QHash>

namespace tovik {

namespace {

constexpr const char *kModeNames[] = {"live", "movies", "series"};
constexpr const char *kTypeNames[] = {"live", "movie", "series", "episode"};

template <typename Enum, size_t N>
std::optional<Enum> enumFromName(QStringView name, const char *const (&names)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1StringView(names[i]))
            return Enum(i);
    }
    return std::nullopt;
}

const CatalogItemDetails &noDetails()
{
    static const CatalogItemDetails none;
    return none;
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

std::optional<CatalogType> catalogTypeFromName(QStringView name)
{
    return enumFromName<CatalogType>(name, kTypeNames);
}

bool CatalogItemDetails::isEmpty() const
{
    return plot.isEmpty() && cast.isEmpty() && director.isEmpty() && genre.isEmpty()
        && releaseDate.isEmpty() && duration.isEmpty() && backdrop.isEmpty();
}

const CatalogItemDetails &CatalogItem::details() const
{
    return m_details ? *m_details : noDetails();
}

const QString &CatalogItem::plot() const { return details().plot; }
const QString &CatalogItem::cast() const { return details().cast; }
const QString &CatalogItem::director() const { return details().director; }
const QString &CatalogItem::genre() const { return details().genre; }
const QString &CatalogItem::releaseDate() const { return details().releaseDate; }
const QString &CatalogItem::duration() const { return details().duration; }
const QString &CatalogItem::backdrop() const { return details().backdrop; }

void CatalogItem::setDetails(CatalogItemDetails newDetails)
{
    if (newDetails.isEmpty())
        m_details.reset();
    else
        m_details = std::make_shared<const CatalogItemDetails>(std::move(newDetails));
}

CatalogItemPtr CatalogItem::copyWith(const CatalogItemChanges &changes) const
{
    CatalogItem copy = *this;
    if (changes.rating)
        copy.rating = *changes.rating;
    CatalogItemDetails merged = details();
    const std::pair<const std::optional<QString> *, QString *> texts[] = {
        {&changes.plot, &merged.plot},
        {&changes.cast, &merged.cast},
        {&changes.director, &merged.director},
        {&changes.genre, &merged.genre},
        {&changes.releaseDate, &merged.releaseDate},
        {&changes.duration, &merged.duration},
    };
    for (const auto &[change, field] : texts) {
        if (*change)
            *field = **change;
    }
    copy.setDetails(std::move(merged));
    return makeItem(std::move(copy));
}

const CatalogSection &emptySection()
{
    static const CatalogSection empty;
    return empty;
}

QList<Category> countedCategories(const QList<Category> &categories, const QList<CatalogItemPtr> &items)
{
    QHash<QString, int> counts;
    counts.reserve(categories.size());
    for (const Category &category : categories)
        counts.insert(category.id, 0);
    for (const CatalogItemPtr &item : items) {
        const auto found = counts.find(item->categoryId);
        if (found != counts.end())
            ++*found;
    }
    QList<Category> counted;
    counted.reserve(categories.size());
    for (const Category &category : categories)
        counted.append(category.withCount(counts.value(category.id)));
    return counted;
}

}  // namespace tovik
