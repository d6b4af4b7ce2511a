#include "data/catalog_json.h"

#include "data/json_values.h"

#include <limits>

namespace tovik {

namespace {

void writeTextIfSet(JsonWriter &out, std::string_view key, const QString &text)
{
    if (!text.isEmpty())
        out.member(key, text);
}

void writeNumberIfSet(JsonWriter &out, std::string_view key, qint64 number)
{
    if (number != 0)
        out.member(key, number);
}

// The item members, read in one walk over the object.
enum Field : size_t {
    kType, kMode, kNumber, kAdded, kSeason, kEpisodeNum,
    kId, kName, kUrl, kLogo, kCategoryId, kCategoryName, kStreamId, kEpgChannelId, kSeriesId, kRating,
    kPlot, kCast, kDirector, kGenre, kReleaseDate, kDuration, kBackdrop,
    kFieldCount
};

constexpr std::array<std::string_view, kFieldCount> kFieldKeys = {
    "type", "mode", "number", "added", "season", "episodeNum",
    "id", "name", "url", "logo", "categoryId", "categoryName", "streamId", "epgChannelId", "seriesId", "rating",
    "plot", "cast", "director", "genre", "releaseDate", "duration", "backdrop",
};

// Missing and null read as nothing; a value that is not an integer fails.
bool readStrictInt(const json::Value *value, std::optional<qint64> &out)
{
    out.reset();
    if (!value || value->isNull())
        return true;
    if (value->kind != json::Value::Kind::signedInteger)
        return false;
    out = value->signedInteger;
    return true;
}

bool readStrictSmallInt(const json::Value *value, std::optional<int> &out)
{
    std::optional<qint64> wide;
    if (!readStrictInt(value, wide))
        return false;
    if (wide && (*wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()))
        return false;
    out = wide ? std::optional<int>(int(*wide)) : std::nullopt;
    return true;
}

template <typename Enum>
bool readEnum(const json::Value *value, Enum &out, std::optional<Enum> (*fromName)(QStringView))
{
    if (!value)
        return true;
    const std::optional<Enum> parsed = fromName(json::textForm(*value).value_or(QString()));
    if (!parsed)
        return false;
    out = *parsed;
    return true;
}

// The text form of a member, "" when it is missing or null.
QString textOf(const json::Value *value)
{
    return value ? json::textForm(*value).value_or(QString()) : QString();
}

QString sharedTextOf(const json::Value *value, json::SharedTexts &shared)
{
    return value ? shared.textForm(*value).value_or(QString()) : QString();
}

const QString &typeText(CatalogType type)
{
    static const QString names[] = {catalogTypeName(CatalogType::live), catalogTypeName(CatalogType::movie),
                                    catalogTypeName(CatalogType::series), catalogTypeName(CatalogType::episode)};
    return names[int(type)];
}

const QString &modeText(CatalogMode mode)
{
    static const QString names[] = {catalogModeName(CatalogMode::live), catalogModeName(CatalogMode::movies),
                                    catalogModeName(CatalogMode::series)};
    return names[int(mode)];
}

}  // namespace

void writeCategoryJson(JsonWriter &out, const Category &category)
{
    out.beginObject();
    out.member("id", category.id);
    out.member("name", category.name);
    out.member("count", category.count);
    out.endObject();
}

Category readCategoryJson(simdjson::ondemand::object object)
{
    enum CategoryField : size_t { kCategoryId, kCategoryName, kCategoryCount, kCategoryFieldCount };
    static constexpr std::array<std::string_view, kCategoryFieldCount> keys = {"id", "name", "count"};
    const json::Members<kCategoryFieldCount> fields(object, keys);
    Category category{textOf(fields.value(kCategoryId)), textOf(fields.value(kCategoryName)), 0};
    const json::Value *count = fields.value(kCategoryCount);
    if (count && count->kind == json::Value::Kind::signedInteger && count->signedInteger >= 0
        && count->signedInteger <= std::numeric_limits<int>::max())
        category.count = int(count->signedInteger);
    return category;
}

void writeItemJson(JsonWriter &out, const CatalogItem &item, QStringView url)
{
    out.beginObject();
    out.member("id", item.id);
    out.member("name", item.name);
    out.key("url");
    out.value(url);
    out.member("type", typeText(item.type));
    out.member("mode", modeText(item.mode));
    writeNumberIfSet(out, "number", item.number);
    writeTextIfSet(out, "logo", item.logo);
    writeTextIfSet(out, "categoryId", item.categoryId);
    writeTextIfSet(out, "categoryName", item.categoryName);
    writeTextIfSet(out, "streamId", item.streamId);
    writeTextIfSet(out, "epgChannelId", item.epgChannelId);
    writeTextIfSet(out, "seriesId", item.seriesId);
    writeTextIfSet(out, "rating", item.rating);
    writeNumberIfSet(out, "added", item.added);
    const CatalogItemDetails &details = item.details();
    writeTextIfSet(out, "plot", details.plot);
    writeTextIfSet(out, "cast", details.cast);
    writeTextIfSet(out, "director", details.director);
    writeTextIfSet(out, "genre", details.genre);
    writeTextIfSet(out, "releaseDate", details.releaseDate);
    writeTextIfSet(out, "duration", details.duration);
    writeTextIfSet(out, "backdrop", details.backdrop);
    writeNumberIfSet(out, "season", item.season.value_or(0));
    writeNumberIfSet(out, "episodeNum", item.episodeNum.value_or(0));
    out.endObject();
}

std::optional<CatalogItem> readItemJson(simdjson::ondemand::object object, json::SharedTexts &shared)
{
    const json::Members<kFieldCount> fields(object, kFieldKeys);
    CatalogItem item;
    if (!readEnum(fields.value(kType), item.type, &catalogTypeFromName)
        || !readEnum(fields.value(kMode), item.mode, &catalogModeFromName))
        return std::nullopt;
    std::optional<qint64> number;
    std::optional<qint64> added;
    if (!readStrictInt(fields.value(kNumber), number) || !readStrictInt(fields.value(kAdded), added)
        || !readStrictSmallInt(fields.value(kSeason), item.season)
        || !readStrictSmallInt(fields.value(kEpisodeNum), item.episodeNum))
        return std::nullopt;
    item.number = number.value_or(0);
    item.added = added.value_or(0);

    item.id = textOf(fields.value(kId));
    item.name = textOf(fields.value(kName));
    item.url = textOf(fields.value(kUrl));
    item.logo = textOf(fields.value(kLogo));
    item.categoryId = sharedTextOf(fields.value(kCategoryId), shared);
    item.categoryName = sharedTextOf(fields.value(kCategoryName), shared);
    item.streamId = textOf(fields.value(kStreamId));
    item.epgChannelId = textOf(fields.value(kEpgChannelId));
    item.seriesId = textOf(fields.value(kSeriesId));
    item.rating = sharedTextOf(fields.value(kRating), shared);
    item.setDetails(CatalogItemDetails{
        textOf(fields.value(kPlot)),
        textOf(fields.value(kCast)),
        textOf(fields.value(kDirector)),
        sharedTextOf(fields.value(kGenre), shared),
        textOf(fields.value(kReleaseDate)),
        textOf(fields.value(kDuration)),
        textOf(fields.value(kBackdrop)),
    });
    return item;
}

}  // namespace tovik
