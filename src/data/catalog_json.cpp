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

// Missing and null read as nothing; a value that is not an integer fails.
bool readStrictInt(simdjson::dom::object object, std::string_view key, std::optional<qint64> &out)
{
    out.reset();
    const auto value = json::field(object, key);
    if (!value || value->is_null())
        return true;
    if (!value->is_int64())
        return false;
    out = value->get_int64().value_unsafe();
    return true;
}

bool readStrictSmallInt(simdjson::dom::object object, std::string_view key, std::optional<int> &out)
{
    std::optional<qint64> wide;
    if (!readStrictInt(object, key, wide))
        return false;
    if (wide && (*wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()))
        return false;
    out = wide ? std::optional<int>(int(*wide)) : std::nullopt;
    return true;
}

template <typename Enum>
bool readEnum(simdjson::dom::object object, std::string_view key, Enum &out,
              std::optional<Enum> (*fromName)(QStringView))
{
    const auto value = json::field(object, key);
    if (!value)
        return true;
    const std::optional<Enum> parsed = fromName(json::textForm(*value).value_or(QString()));
    if (!parsed)
        return false;
    out = *parsed;
    return true;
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

Category readCategoryJson(simdjson::dom::object object)
{
    Category category{json::textOf(object, "id"), json::textOf(object, "name"), 0};
    const auto count = json::field(object, "count");
    if (count && count->is_int64()) {
        const qint64 value = count->get_int64().value_unsafe();
        if (value >= 0 && value <= std::numeric_limits<int>::max())
            category.count = int(value);
    }
    return category;
}

void writeItemJson(JsonWriter &out, const CatalogItem &item, QStringView url)
{
    out.beginObject();
    out.member("id", item.id);
    out.member("name", item.name);
    out.key("url");
    out.value(url);
    out.member("type", catalogTypeName(item.type));
    out.member("mode", catalogModeName(item.mode));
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

std::optional<CatalogItem> readItemJson(simdjson::dom::object object)
{
    CatalogItem item;
    if (!readEnum(object, "type", item.type, &catalogTypeFromName)
        || !readEnum(object, "mode", item.mode, &catalogModeFromName))
        return std::nullopt;
    std::optional<qint64> number;
    std::optional<qint64> added;
    if (!readStrictInt(object, "number", number) || !readStrictInt(object, "added", added)
        || !readStrictSmallInt(object, "season", item.season)
        || !readStrictSmallInt(object, "episodeNum", item.episodeNum))
        return std::nullopt;
    item.number = number.value_or(0);
    item.added = added.value_or(0);

    item.id = json::textOf(object, "id");
    item.name = json::textOf(object, "name");
    item.url = json::textOf(object, "url");
    item.logo = json::textOf(object, "logo");
    item.categoryId = json::textOf(object, "categoryId");
    item.categoryName = json::textOf(object, "categoryName");
    item.streamId = json::textOf(object, "streamId");
    item.epgChannelId = json::textOf(object, "epgChannelId");
    item.seriesId = json::textOf(object, "seriesId");
    item.rating = json::textOf(object, "rating");
    item.setDetails(CatalogItemDetails{
        json::textOf(object, "plot"),
        json::textOf(object, "cast"),
        json::textOf(object, "director"),
        json::textOf(object, "genre"),
        json::textOf(object, "releaseDate"),
        json::textOf(object, "duration"),
        json::textOf(object, "backdrop"),
    });
    return item;
}

}  // namespace tovik
