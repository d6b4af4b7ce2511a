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
    StreamReader(simdjson::ondemand::object o, json::SharedTexts &shared) : m_members(o, kStreamKeys), m_shared(shared)
    {}

    std::optional<QString> first(std::initializer_list<StreamField> fields, bool shared = false) const
    {
        for (const StreamField field : fields) {
            if (const json::Value *value = m_members.value(field)) {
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
        const json::Value *value = m_members.value(field);
        return value ? json::lenientInt(*value) : 0;
    }

    QString backdrop() const
    {
        const json::Value *value = m_members.value(kBackdrop);
        if (!value)
            return {};
        if (value->kind == json::Value::Kind::composite && value->text.starts_with('['))
            return json::firstElementText(*value).value_or(QString());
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

CatalogItemPtr streamItem(simdjson::ondemand::object o, const StreamJob &job, qint64 position,
                          json::SharedTexts &shared)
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

enum CategoryField : size_t { kCategoryIdKey, kCategoryNameKey, kCategoryFieldCount };
constexpr std::array<std::string_view, kCategoryFieldCount> kCategoryKeys = {"category_id", "category_name"};

std::optional<Category> categoryOf(simdjson::ondemand::object o)
{
    const json::Members<kCategoryFieldCount> members(o, kCategoryKeys);
    const auto textOr = [&](CategoryField field, const QString &fallback) {
        const json::Value *value = members.value(field);
        return value ? json::textForm(*value).value_or(fallback) : fallback;
    };
    Category category{textOr(kCategoryIdKey, QString()), textOr(kCategoryNameKey, QStringLiteral("Kategori")), 0};
    if (category.id.isEmpty())
        return std::nullopt;
    return category;
}

// The object an element holds; nothing for an element of another kind,
// which must still be JSON.
std::optional<simdjson::ondemand::object> objectOf(simdjson::ondemand::value value)
{
    simdjson::ondemand::object o;
    if (value.get_object().get(o) == simdjson::SUCCESS)
        return o;
    json::readValue(value);
    return std::nullopt;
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

AnswerElements::AnswerElements(json::ArrayStream::ElementHandler handler)
    : m_list([this, handler = std::move(handler)](simdjson::ondemand::value value) {
          if (++m_count > kMaxAnswerItems)
              throw AnswerTooLargeError(QStringLiteral("answer holds more than %1 entries").arg(kMaxAnswerItems));
          handler(value);
      })
{}

void AnswerElements::feed(std::string_view bytes)
{
    if (m_root == Root::unknown) {
        const size_t start = json::skipSpace(bytes, 0);
        if (start == bytes.size())
            return;
        m_root = bytes[start] == '[' ? Root::list : Root::other;
        if (m_root == Root::list)
            bytes = bytes.substr(start + 1);
    }
    if (m_root == Root::other) {
        m_other.append(bytes.data(), qsizetype(bytes.size()));
        return;
    }
    if (!m_list.closed())
        bytes = bytes.substr(m_list.feed(bytes));
    if (json::skipSpace(bytes, 0) != bytes.size())
        json::throwMalformed();
}

void AnswerElements::finish()
{
    switch (m_root) {
    case Root::list:
        if (!m_list.closed())
            json::throwMalformed();
        return;
    case Root::other: {
        // No list, so nothing to read; the answer still has to be JSON.
        simdjson::dom::parser parser;
        parseDocument(parser, m_other);
        return;
    }
    case Root::unknown:
        json::throwMalformed();
    }
}

CategoriesAnswerReader::CategoriesAnswerReader()
    : m_elements([this](simdjson::ondemand::value value) {
          if (const auto o = objectOf(value)) {
              if (std::optional<Category> category = categoryOf(*o))
                  m_categories.append(*std::move(category));
          }
      })
{}

void CategoriesAnswerReader::feed(std::string_view bytes)
{
    m_elements.feed(bytes);
}

QList<Category> CategoriesAnswerReader::finish()
{
    m_elements.finish();
    return std::move(m_categories);
}

StreamsAnswerReader::StreamsAnswerReader(StreamJob job)
    : m_job(std::move(job)), m_elements([this](simdjson::ondemand::value value) {
          // An element that is no object cannot become an item; it still takes its position.
          if (const auto o = objectOf(value))
              m_items.append(streamItem(*o, m_job, m_position, m_shared));
          ++m_position;
      })
{}

void StreamsAnswerReader::feed(std::string_view bytes)
{
    m_elements.feed(bytes);
}

QList<CatalogItemPtr> StreamsAnswerReader::finish()
{
    m_elements.finish();
    return std::move(m_items);
}

QList<Category> parseCategoriesAnswer(const QByteArray &body)
{
    CategoriesAnswerReader reader;
    reader.feed(std::string_view(body.constData(), size_t(body.size())));
    return reader.finish();
}

QList<CatalogItemPtr> parseStreamsAnswer(const QByteArray &body, const StreamJob &job)
{
    StreamsAnswerReader reader(job);
    reader.feed(std::string_view(body.constData(), size_t(body.size())));
    return reader.finish();
}

}  // namespace tovik
