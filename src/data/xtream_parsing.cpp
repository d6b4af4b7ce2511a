#include "data/xtream_parsing.h"

#include "core/errors.h"
#include "data/json_values.h"

#include <QJsonArray>
#include <QJsonObject>
#include <initializer_list>

namespace tovik {

namespace {

using simdjson::dom::element;
using simdjson::dom::object;

element parseDocument(simdjson::dom::parser &parser, const QByteArray &body)
{
    element root;
    // simdjson checks the UTF-8 of the whole text while it parses.
    if (parser.parse(body.constData(), size_t(body.size())).get(root) != simdjson::SUCCESS)
        throw ParseError(QStringLiteral("answer is not UTF-8 JSON"));
    return root;
}

QJsonValue toJsonValue(element value)
{
    using simdjson::dom::element_type;
    switch (value.type()) {
    case element_type::ARRAY: {
        QJsonArray array;
        const simdjson::dom::array children = value.get_array().value_unsafe();
        for (element child : children)
            array.append(toJsonValue(child));
        return array;
    }
    case element_type::OBJECT: {
        QJsonObject result;
        const object fields = value.get_object().value_unsafe();
        for (auto field : fields) {
            const QString key = json::toQString(field.key);
            if (!result.contains(key))  // the first of repeated keys counts, as in every other reader here
                result.insert(key, toJsonValue(field.value));
        }
        return result;
    }
    case element_type::INT64:
        return QJsonValue(qint64(value.get_int64().value_unsafe()));
    case element_type::UINT64:
        return QJsonValue(double(value.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
        return QJsonValue(value.get_double().value_unsafe());
    case element_type::STRING:
        return QJsonValue(json::toQString(value.get_string().value_unsafe()));
    case element_type::BOOL:
        return QJsonValue(value.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
        break;
    }
    return QJsonValue(QJsonValue::Null);
}

// The text form of the first of the keys that is present and not null.
std::optional<QString> firstText(object o, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        if (const auto value = json::field(o, key)) {
            if (std::optional<QString> text = json::textForm(*value))
                return text;
        }
    }
    return std::nullopt;
}

QString firstTextOr(object o, std::initializer_list<std::string_view> keys, const QString &fallback = {})
{
    return firstText(o, keys).value_or(fallback);
}

QString extensionOf(object o, const StreamJob &job)
{
    switch (job.mode) {
    case CatalogMode::live:
        return job.liveFormat;
    case CatalogMode::movies:
        if (job.movieContainer == QLatin1StringView("mp4"))
            return QStringLiteral("mp4");
        return firstTextOr(o, {"container_extension"}, QStringLiteral("mp4"));
    case CatalogMode::series:
        break;
    }
    return QStringLiteral("m3u8");
}

QString backdropOf(object o)
{
    const auto value = json::field(o, "backdrop_path");
    if (!value)
        return {};
    simdjson::dom::array list;
    if (value->get_array().get(list) == simdjson::SUCCESS)
        return list.size() == 0 ? QString() : json::textForm(list.at(0).value_unsafe()).value_or(QString());
    return json::textForm(*value).value_or(QString());
}

CatalogItemPtr streamItem(object o, const StreamJob &job, qint64 position)
{
    CatalogItem item;
    item.type = streamType(job.mode);
    item.mode = job.mode;
    item.streamId = firstTextOr(o, {"stream_id", "series_id"});
    item.id = catalogTypeName(item.type) + u'_' + item.streamId;
    item.url = job.playbackPrefix + item.streamId + u'.' + extensionOf(o, job);
    const qint64 number = json::lenientIntOf(o, "num");
    item.number = number != 0 ? number : position + 1;
    item.name = firstTextOr(o, {"name", "title"}, QStringLiteral("Kanal"));
    item.logo = firstTextOr(o, {"stream_icon", "cover"});
    item.categoryId = firstTextOr(o, {"category_id"});
    item.epgChannelId = firstTextOr(o, {"epg_channel_id"});
    item.rating = firstTextOr(o, {"rating", "rating_5based"});
    item.added = json::lenientIntOf(o, "added");
    item.setDetails(CatalogItemDetails{
        firstTextOr(o, {"plot", "description"}),
        firstTextOr(o, {"cast"}),
        firstTextOr(o, {"director"}),
        firstTextOr(o, {"genre"}),
        firstTextOr(o, {"releasedate", "releaseDate", "release_date"}),
        firstTextOr(o, {"duration", "duration_secs"}),
        backdropOf(o),
    });
    return makeItem(std::move(item));
}

}  // namespace

CatalogType streamType(CatalogMode mode)
{
    switch (mode) {
    case CatalogMode::live: return CatalogType::live;
    case CatalogMode::movies: return CatalogType::movie;
    case CatalogMode::series: break;
    }
    return CatalogType::series;
}

QJsonValue decodeJsonAnswer(const QByteArray &body)
{
    simdjson::dom::parser parser;
    return toJsonValue(parseDocument(parser, body));
}

QList<Category> parseCategoriesAnswer(const QByteArray &body)
{
    simdjson::dom::parser parser;
    simdjson::dom::array list;
    QList<Category> categories;
    if (parseDocument(parser, body).get_array().get(list) != simdjson::SUCCESS)
        return categories;
    for (element value : list) {
        object o;
        if (value.get_object().get(o) != simdjson::SUCCESS)
            continue;
        Category category{firstTextOr(o, {"category_id"}), firstTextOr(o, {"category_name"}, QStringLiteral("Kategori")), 0};
        if (!category.id.isEmpty())
            categories.append(std::move(category));
    }
    return categories;
}

QList<CatalogItemPtr> parseStreamsAnswer(const QByteArray &body, const StreamJob &job)
{
    simdjson::dom::parser parser;
    simdjson::dom::array list;
    QList<CatalogItemPtr> items;
    if (parseDocument(parser, body).get_array().get(list) != simdjson::SUCCESS)
        return items;
    items.reserve(qsizetype(list.size()));
    qint64 position = 0;
    for (element value : list) {
        object o;
        // An element that is no object cannot become an item; it still takes its position.
        if (value.get_object().get(o) == simdjson::SUCCESS)
            items.append(streamItem(o, job, position));
        ++position;
    }
    return items;
}

}  // namespace tovik
