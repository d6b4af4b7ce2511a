#include "data/catalog_json.h"

#include "data/json_values.h"
#include "data/text_caps.h"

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
    kType,
    kMode,
    kNumber,
    kAdded,
    kSeason,
    kEpisodeNum,
    kId,
    kName,
    kUrl,
    kLogo,
    kCategoryId,
    kCategoryName,
    kStreamId,
    kEpgChannelId,
    kSeriesId,
    kRating,
    kPlot,
    kCast,
    kDirector,
    kGenre,
    kReleaseDate,
    kDuration,
    kBackdrop,
    kFieldCount
};

constexpr std::array<std::string_view, kFieldCount> kFieldKeys = {
    "type", "mode", "number",     "added",        "season",      "episodeNum",   "id",       "name",
    "url",  "logo", "categoryId", "categoryName", "streamId",    "epgChannelId", "seriesId", "rating",
    "plot", "cast", "director",   "genre",        "releaseDate", "duration",     "backdrop",
};
constexpr json::MemberNames<kFieldCount> kFieldNames(kFieldKeys);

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

// The value names of an enumeration in UTF-8, in declaration order.
template <typename Enum, size_t N> std::array<std::string, N> valueNames(QString (*name)(Enum))
{
    std::array<std::string, N> names;
    for (size_t i = 0; i < N; ++i)
        names[i] = name(Enum(i)).toStdString();
    return names;
}

const std::array<std::string, 4> &typeNames()
{
    static const auto names = valueNames<CatalogType, 4>(&catalogTypeName);
    return names;
}

const std::array<std::string, 3> &modeNames()
{
    static const auto names = valueNames<CatalogMode, 3>(&catalogModeName);
    return names;
}

// A missing member keeps the default; only a text can name a value.
template <typename Enum, size_t N>
bool readEnum(const json::Value *value, Enum &out, const std::array<std::string, N> &names)
{
    if (!value)
        return true;
    if (value->kind != json::Value::Kind::text)
        return false;
    const auto found = std::find(names.cbegin(), names.cend(), value->text);
    if (found == names.cend())
        return false;
    out = Enum(found - names.cbegin());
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
    static constexpr json::MemberNames<kCategoryFieldCount> keys =
        std::array<std::string_view, kCategoryFieldCount>{"id", "name", "count"};
    const json::Members<kCategoryFieldCount> fields(object, keys);
    Category category{cappedShortText(textOf(fields.value(kCategoryId))),
                      cappedShortText(textOf(fields.value(kCategoryName))), 0};
    const json::Value *count = fields.value(kCategoryCount);
    if (count && count->kind == json::Value::Kind::signedInteger && count->signedInteger >= 0
        && count->signedInteger <= std::numeric_limits<int>::max())
        category.count = int(count->signedInteger);
    return category;
}

void writeItemJson(JsonWriter &out, const CatalogItem &item, QByteArrayView url)
{
    using Slot = CatalogStore::Record::Slot;
    out.beginObject();
    out.member("id", item.utf8(ItemText::id));
    out.member("name", item.utf8(ItemText::name));
    out.member("url", url);
    out.member("type", QByteArrayView(typeNames()[size_t(item.type())]));
    out.member("mode", QByteArrayView(modeNames()[size_t(item.mode())]));
    writeNumberIfSet(out, "number", item.number());
    if (!item.isEmpty(ItemText::logo)) {
        const CatalogStore &store = *item.store();
        const auto &texts = store.record(item.index()).texts;
        out.key("logo");
        out.value(store.text(texts[Slot::logoFolder]), store.text(texts[Slot::logoLeaf]));
    }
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

void writeItemJson(JsonWriter &out, const CatalogItem &item, QStringView url)
{
    writeItemJson(out, item, QByteArrayView(url.toUtf8()));
}

bool appendItemJson(simdjson::ondemand::object object, CatalogStoreBuilder &builder, const UrlMapping &url)
{
    using Slot = CatalogStore::Record::Slot;
    const json::Members<kFieldCount> fields(object, kFieldNames);
    CatalogType type = CatalogType::live;
    CatalogMode mode = CatalogMode::live;
    if (!readEnum(fields.value(kType), type, typeNames()) || !readEnum(fields.value(kMode), mode, modeNames()))
        return false;
    std::optional<qint64> number;
    std::optional<qint64> added;
    std::optional<int> season;
    std::optional<int> episodeNum;
    if (!readStrictInt(fields.value(kNumber), number) || !readStrictInt(fields.value(kAdded), added)
        || !readStrictSmallInt(fields.value(kSeason), season)
        || !readStrictSmallInt(fields.value(kEpisodeNum), episodeNum))
        return false;
    std::string scratch;
    const json::Value *stored = fields.value(kUrl);
    const std::optional<QByteArray> address =
        url(stored ? json::textFormUtf8(*stored, scratch).value_or(std::string_view()) : std::string_view());
    if (!address)
        return false;
    const auto text = [&](Field field) {
        const json::Value *value = fields.value(field);
        return value ? builder.text(json::textFormUtf8(*value, scratch).value_or(std::string_view())) : 0;
    };
    const auto longText = [&](Field field) {
        const json::Value *value = fields.value(field);
        return value ? builder.longText(json::textFormUtf8(*value, scratch).value_or(std::string_view())) : 0;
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
    std::tie(record.texts[Slot::urlFolder], record.texts[Slot::urlLeaf]) =
        builder.address(std::string_view(address->constData(), size_t(address->size())));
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
        longText(kPlot),    longText(kCast), longText(kDirector), shared(kGenre),
        text(kReleaseDate), text(kDuration), longText(kBackdrop),
    };
    builder.append(record, &details);
    return true;
}

CatalogItemPtr readItemJson(simdjson::ondemand::object object)
{
    CatalogStoreBuilder builder;
    if (!appendItemJson(object, builder,
                        [](QByteArrayView url) { return std::optional<QByteArray>(url.toByteArray()); }))
        return nullptr;
    return CatalogItemPtr(builder.finish(), 0);
}

}  // namespace tovik
