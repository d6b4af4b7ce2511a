#include "data/xtream_parsing.h"

#include "core/errors.h"
#include "data/http_fetcher.h"
#include "data/json_values.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <vector>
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
        // QJsonObject keeps its keys sorted: members inserted in that order
        // append, where the document's order would shift the array each time.
        std::vector<std::pair<QString, element>> members;
        const object fields = value.get_object().value_unsafe();
        for (auto field : fields)
            members.emplace_back(json::toQString(field.key), field.value);
        std::stable_sort(members.begin(), members.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QJsonObject result;
        for (size_t i = 0; i < members.size(); ++i) {
            // The first of repeated keys counts, as in every other reader here.
            if (i == 0 || members[i].first != members[i - 1].first)
                result.insert(members[i].first, toJsonValue(members[i].second));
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

// The stream members an item is read from, in one walk over each object.
enum StreamField : size_t {
    kStreamId, kSeriesId, kContainer, kNum, kName, kTitle, kIcon, kCover, kCategoryId, kEpgChannelId,
    kRating, kRating5, kAdded, kPlot, kDescription, kCast, kDirector, kGenre, kReleasedate, kReleaseDate,
    kReleaseDateUnderscore, kDuration, kDurationSecs, kBackdrop,
    kStreamFieldCount
};

constexpr std::array<std::string_view, kStreamFieldCount> kStreamKeys = {
    "stream_id", "series_id", "container_extension", "num", "name", "title", "stream_icon", "cover", "category_id",
    "epg_channel_id", "rating", "rating_5based", "added", "plot", "description", "cast", "director", "genre",
    "releasedate", "releaseDate", "release_date", "duration", "duration_secs", "backdrop_path",
};

using StreamMembers = json::Members<kStreamFieldCount>;

// The text form of the first of the members that is present and not null;
// texts that repeat over many streams come from the shared pool.
class StreamReader {
public:
    StreamReader(object o, json::SharedTexts &shared) : m_members(o, kStreamKeys), m_shared(shared) {}

    std::optional<QString> first(std::initializer_list<StreamField> fields, bool shared = false) const
    {
        for (const StreamField field : fields) {
            if (const simdjson::dom::element *value = m_members.value(field)) {
                std::optional<QString> text = shared ? m_shared.textForm(*value) : json::textForm(*value);
                if (text)
                    return text;
            }
        }
        return std::nullopt;
    }

    QString firstOr(std::initializer_list<StreamField> fields, const QString &fallback = {}) const
    {
        return first(fields).value_or(fallback);
    }

    QString sharedOr(std::initializer_list<StreamField> fields, const QString &fallback = {}) const
    {
        return first(fields, true).value_or(fallback);
    }

    qint64 lenientInt(StreamField field) const
    {
        const simdjson::dom::element *value = m_members.value(field);
        return value ? json::lenientInt(*value) : 0;
    }

    QString backdrop() const
    {
        const simdjson::dom::element *value = m_members.value(kBackdrop);
        if (!value)
            return {};
        simdjson::dom::array list;
        if (value->get_array().get(list) == simdjson::SUCCESS)
            return list.size() == 0 ? QString() : json::textForm(list.at(0).value_unsafe()).value_or(QString());
        return json::textForm(*value).value_or(QString());
    }

private:
    StreamMembers m_members;
    json::SharedTexts &m_shared;
};

QString extensionOf(const StreamReader &stream, const StreamJob &job)
{
    static const QString mp4 = QStringLiteral("mp4");
    switch (job.mode) {
    case CatalogMode::live:
        return job.liveFormat;
    case CatalogMode::movies:
        if (job.movieContainer == QLatin1StringView("mp4"))
            return mp4;
        return stream.sharedOr({kContainer}, mp4);
    case CatalogMode::series:
        break;
    }
    return QStringLiteral("m3u8");
}

CatalogItemPtr streamItem(object o, const StreamJob &job, qint64 position, json::SharedTexts &shared)
{
    static const QString defaultName = QStringLiteral("Kanal");
    const StreamReader stream(o, shared);
    CatalogItem item;
    item.type = streamType(job.mode);
    item.mode = job.mode;
    item.streamId = stream.firstOr({kStreamId, kSeriesId});
    const QString extension = extensionOf(stream, job);
    item.id = catalogTypeName(item.type) % u'_' % item.streamId;
    item.url = job.playbackPrefix % item.streamId % u'.' % extension;
    const qint64 number = stream.lenientInt(kNum);
    item.number = number != 0 ? number : position + 1;
    item.name = stream.firstOr({kName, kTitle}, defaultName);
    item.logo = stream.firstOr({kIcon, kCover});
    item.categoryId = stream.sharedOr({kCategoryId});
    item.epgChannelId = stream.firstOr({kEpgChannelId});
    item.rating = stream.sharedOr({kRating, kRating5});
    item.added = stream.lenientInt(kAdded);
    item.setDetails(CatalogItemDetails{
        stream.firstOr({kPlot, kDescription}),
        stream.firstOr({kCast}),
        stream.firstOr({kDirector}),
        stream.sharedOr({kGenre}),
        stream.firstOr({kReleasedate, kReleaseDate, kReleaseDateUnderscore}),
        stream.firstOr({kDuration, kDurationSecs}),
        stream.backdrop(),
    });
    return makeItem(std::move(item));
}

void checkEntryCount(simdjson::dom::array list)
{
    if (list.size() > size_t(kMaxAnswerItems))
        throw AnswerTooLargeError(QStringLiteral("answer holds %1 entries").arg(list.size()));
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
    checkEntryCount(list);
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
    checkEntryCount(list);
    items.reserve(qsizetype(list.size()));
    json::SharedTexts shared;
    qint64 position = 0;
    for (element value : list) {
        object o;
        // An element that is no object cannot become an item; it still takes its position.
        if (value.get_object().get(o) == simdjson::SUCCESS)
            items.append(streamItem(o, job, position, shared));
        ++position;
    }
    return items;
}

}  // namespace tovik
