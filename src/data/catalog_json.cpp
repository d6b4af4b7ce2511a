#include "data/catalog_json.h"

#include "data/json_values.h"

#include <limits>

namespace tovik {

namespace {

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

// The texts written only when set, in the file's order ("added" follows "rating").
constexpr std::pair<std::string_view, ItemText> kOptionalTexts[] = {
    {"categoryId", ItemText::categoryId},
    {"categoryName", ItemText::categoryName},
    {"streamId", ItemText::streamId},
    {"epgChannelId", ItemText::epgChannelId},
    {"seriesId", ItemText::seriesId},
    {"rating", ItemText::rating},
    {"plot", ItemText::plot},
    {"cast", ItemText::cast},
    {"director", ItemText::director},
    {"genre", ItemText::genre},
    {"releaseDate", ItemText::releaseDate},
    {"duration", ItemText::duration},
    {"backdrop", ItemText::backdrop},
};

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
    out.member("id", item.utf8(ItemText::id));
    out.member("name", item.utf8(ItemText::name));
    out.key("url");
    out.value(url);
    out.member("type", typeText(item.type()));
    out.member("mode", modeText(item.mode()));
    writeNumberIfSet(out, "number", item.number());
    if (!item.isEmpty(ItemText::logo))
        out.member("logo", item.logo());
    for (const auto &[key, field] : kOptionalTexts) {
        const QByteArrayView text = item.utf8(field);
        if (!text.isEmpty())
            out.member(key, text);
        if (field == ItemText::rating)
            writeNumberIfSet(out, "added", item.added());
    }
    writeNumberIfSet(out, "season", item.season().value_or(0));
    writeNumberIfSet(out, "episodeNum", item.episodeNum().value_or(0));
    out.endObject();
}

bool appendItemJson(simdjson::ondemand::object object, CatalogStoreBuilder &builder, const UrlMapping &url)
{
    using Slot = CatalogStore::Record::Slot;
    const json::Members<kFieldCount> fields(object, kFieldKeys);
    CatalogType type = CatalogType::live;
    CatalogMode mode = CatalogMode::live;
    if (!readEnum(fields.value(kType), type, &catalogTypeFromName)
        || !readEnum(fields.value(kMode), mode, &catalogModeFromName))
        return false;
    std::optional<qint64> number;
    std::optional<qint64> added;
    std::optional<int> season;
    std::optional<int> episodeNum;
    if (!readStrictInt(fields.value(kNumber), number) || !readStrictInt(fields.value(kAdded), added)
        || !readStrictSmallInt(fields.value(kSeason), season)
        || !readStrictSmallInt(fields.value(kEpisodeNum), episodeNum))
        return false;
    const std::optional<QString> address = url(textOf(fields.value(kUrl)));
    if (!address)
        return false;

    std::string scratch;
    const auto text = [&](Field field) {
        const json::Value *value = fields.value(field);
        return value ? builder.text(json::textFormUtf8(*value, scratch).value_or(std::string_view())) : 0;
    };
    const auto shared = [&](Field field) {
        const json::Value *value = fields.value(field);
        return value ? builder.sharedText(json::textFormUtf8(*value, scratch).value_or(std::string_view())) : 0;
    };
    CatalogStore::Record record;
    record.type = uint8_t(type);
    record.mode = uint8_t(mode);
    record.number = number.value_or(0);
    record.added = added.value_or(0);
    record.season = season.value_or(CatalogStore::Record::kAbsent);
    record.episodeNum = episodeNum.value_or(CatalogStore::Record::kAbsent);
    record.texts[Slot::id] = text(kId);
    record.texts[Slot::name] = text(kName);
    std::tie(record.texts[Slot::urlFolder], record.texts[Slot::urlLeaf]) = builder.address(*address);
    const json::Value *logo = fields.value(kLogo);
    std::tie(record.texts[Slot::logoFolder], record.texts[Slot::logoLeaf]) =
        builder.address(logo ? json::textFormUtf8(*logo, scratch).value_or(std::string_view()) : std::string_view());
    record.texts[Slot::categoryId] = shared(kCategoryId);
    record.texts[Slot::categoryName] = shared(kCategoryName);
    record.texts[Slot::streamId] = text(kStreamId);
    record.texts[Slot::epgChannelId] = text(kEpgChannelId);
    record.texts[Slot::seriesId] = text(kSeriesId);
    record.texts[Slot::rating] = shared(kRating);
    const CatalogStore::Details details = {
        text(kPlot), text(kCast), text(kDirector), shared(kGenre), text(kReleaseDate), text(kDuration), text(kBackdrop),
    };
    builder.append(record, &details);
    return true;
}

CatalogItemPtr readItemJson(simdjson::ondemand::object object)
{
    CatalogStoreBuilder builder;
    if (!appendItemJson(object, builder, [](const QString &url) { return std::optional<QString>(url); }))
        return nullptr;
    return CatalogItemPtr(builder.finish(), 0);
}

}  // namespace tovik
