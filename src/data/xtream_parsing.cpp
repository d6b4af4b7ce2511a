/*
 * Turns the JSON bytes of player-interface answers into plain data. decodeJsonAnswer parses a
 * whole body with simdjson's DOM and converts it to a QJsonValue. Catalogue answers go through
 * AnswerElements instead, which cuts a top-level list into elements as bytes arrive and hands each
 * to a handler that builds a category or lets StreamItemWriter add a record to the store. A reader
 * takes any number of feed calls and then one finish, which checks that the answer was complete
 * before it gives the result.
 */
#include "data/xtream_parsing.h"

#include "core/errors.h"
#include "data/http_fetcher.h"
#include "data/json_values.h"
#include "data/text_caps.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace tovik {

namespace {

using simdjson::dom::element;
using simdjson::dom::object;

// The returned element refers to memory owned by the parser, so the caller must keep the parser
// alive, and parse nothing else with it, while the element is in use.
element parseDocument(simdjson::dom::parser &parser, const QByteArray &body)
{
    element root;
    // simdjson checks the UTF-8 of the whole text while it parses.
    if (parser.parse(body.constData(), size_t(body.size())).get(root) != simdjson::SUCCESS)
        throw ParseError(QStringLiteral("answer is not UTF-8 JSON"));
    return root;
}

// Recurses once per nested array or object. The depth limit of the simdjson parser bounds this,
// because deeper text already fails in parseDocument.
QJsonValue toJsonValue(element value)
{
    using simdjson::dom::element_type;
    switch (value.type()) {
    case element_type::ARRAY: {
        QJsonArray array;
        // The switch has settled the kind, so value_unsafe can skip the error check here and in
        // the cases below.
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
        // The sort must be stable: repeated keys then stay in document order and the first one
        // leads its group. {"a":1,"b":2,"a":3} sorts to a:1, a:3, b:2 and gives a:1, b:2.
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
        // simdjson reports this type only for integers above the qint64 range. A double holds them
        // at the price of rounding: 9223372036854775809 becomes 9223372036854775808.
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
namespace stream {
// These values index kStreamKeys, so the two lists must keep the same order and length.
enum Field : size_t {
    kStreamId,
    kSeriesId,
    kContainer,
    kNum,
    kName,
    kTitle,
    kIcon,
    kCover,
    kCategoryId,
    kEpgChannelId,
    kRating,
    kRating5,
    kAdded,
    kPlot,
    kDescription,
    kCast,
    kDirector,
    kGenre,
    kReleasedate,
    kReleaseDate,
    kReleaseDateUnderscore,
    kDuration,
    kDurationSecs,
    kBackdrop,
    kFieldCount
};
}  // namespace stream

// Each key stands at the index of its Field, as "rating_5based" does at kRating5. A std::array
// accepts too few initialisers and leaves empty keys at the end, so a forgotten entry is no error
// at this array.
constexpr std::array<std::string_view, stream::kFieldCount> kStreamKeys = {
    "stream_id",
    "series_id",
    "container_extension",
    "num",
    "name",
    "title",
    "stream_icon",
    "cover",
    "category_id",
    "epg_channel_id",
    "rating",
    "rating_5based",
    "added",
    "plot",
    "description",
    "cast",
    "director",
    "genre",
    "releasedate",
    "releaseDate",
    "release_date",
    "duration",
    "duration_secs",
    "backdrop_path",
};
constexpr json::MemberNames<stream::kFieldCount> kStreamNames(kStreamKeys);

using StreamMembers = json::Members<stream::kFieldCount>;

}  // namespace

// Reads the items of one answer straight into a store: texts go into its pool
// as UTF-8, those that repeat over many streams pooled once.
class StreamItemWriter {
public:
    // The writer keeps references to the job and the builder, so both must outlive it. The job's
    // texts are converted to UTF-8 once here rather than for each stream.
    StreamItemWriter(const StreamJob &job, CatalogStoreBuilder &builder)
        : m_job(job), m_builder(builder), m_prefix(job.playbackPrefix.toStdString()),
          m_liveFormat(job.liveFormat.toStdString()), m_typeName(catalogTypeName(streamType(job.mode)).toStdString())
    {}

    // position is the zero-based place of the element in the answer, counting elements that became
    // no item.
    void append(simdjson::ondemand::object o, qint64 position)
    {
        using Slot = CatalogStore::Record::Slot;
        const StreamMembers members(o, kStreamNames);
        // The helpers below read through this pointer. It aims at a local of this call, so they
        // work only until it is reset at the end.
        m_members = &members;
        CatalogStore::Record record;
        record.type = uint8_t(streamType(m_job.mode));
        record.mode = uint8_t(m_job.mode);
        // Copied into a string because the view may point into m_valueScratch, which the call to
        // extension() below can overwrite.
        const std::string streamId(first({stream::kStreamId, stream::kSeriesId}).value_or(std::string_view()));
        record.texts[Slot::streamId] = m_builder.text(streamId);
        m_scratch = m_typeName;
        m_scratch += '_';
        m_scratch += streamId;
        record.texts[Slot::id] = m_builder.text(m_scratch);
        // The address is prefix, stream id, dot and extension: id 42 with "mp4" ends in "42.mp4".
        // A live stream gets the job's live format instead.
        m_scratch = m_prefix;
        m_scratch += streamId;
        m_scratch += '.';
        m_scratch += extension();
        std::tie(record.texts[Slot::urlFolder], record.texts[Slot::urlLeaf]) = m_builder.address(m_scratch);
        const qint64 number = lenientInt(stream::kNum);
        // A missing or zero num falls back to the one-based place in the answer, so position 4
        // gives number 5.
        record.number = number != 0 ? number : position + 1;
        // The fallback name applies only when neither member yields a text; an empty text returned
        // by first() is kept.
        record.texts[Slot::name] = m_builder.text(first({stream::kName, stream::kTitle}).value_or("Kanal"));
        std::tie(record.texts[Slot::logoFolder], record.texts[Slot::logoLeaf]) =
            m_builder.address(first({stream::kIcon, stream::kCover}).value_or(std::string_view()));
        record.texts[Slot::categoryId] = shared({stream::kCategoryId});
        record.texts[Slot::epgChannelId] = alone({stream::kEpgChannelId});
        record.texts[Slot::rating] = shared({stream::kRating, stream::kRating5});
        record.added = lenientInt(stream::kAdded);
        // Braced initialisers run left to right, so each helper hands its view to the builder
        // before the next one reuses m_valueScratch.
        const CatalogStore::Details details = {
            longText({stream::kPlot, stream::kDescription}),
            longText({stream::kCast}),
            longText({stream::kDirector}),
            shared({stream::kGenre}),
            alone({stream::kReleasedate, stream::kReleaseDate, stream::kReleaseDateUnderscore}),
            alone({stream::kDuration, stream::kDurationSecs}),
            m_builder.longText(backdrop()),
        };
        m_builder.append(record, &details);
        m_members = nullptr;
    }

private:
    // The text form of the first of the members that is present and not null.
    std::optional<std::string_view> first(std::initializer_list<stream::Field> fields)
    {
        // A member without a text form is passed over, so a null name gives way to title. The
        // returned view may point into m_valueScratch and is good only until the next call.
        for (const stream::Field field : fields) {
            if (const json::Value *value = m_members->value(field)) {
                if (std::optional<std::string_view> text = json::textFormUtf8(*value, m_valueScratch))
                    return text;
            }
        }
        return std::nullopt;
    }

    TextRef alone(std::initializer_list<stream::Field> fields)
    {
        return m_builder.text(first(fields).value_or(std::string_view()));
    }

    TextRef longText(std::initializer_list<stream::Field> fields)
    {
        return m_builder.longText(first(fields).value_or(std::string_view()));
    }

    TextRef shared(std::initializer_list<stream::Field> fields)
    {
        return m_builder.sharedText(first(fields).value_or(std::string_view()));
    }

    qint64 lenientInt(stream::Field field) const
    {
        const json::Value *value = m_members->value(field);
        return value ? json::lenientInt(*value) : 0;
    }

    // Live streams use the job's format and series "m3u8". Movies use "mp4" when the job asks for
    // it, and otherwise the stream's own container: with movieContainer "mkv" and
    // container_extension "avi" the result is "avi".
    std::string_view extension()
    {
        switch (m_job.mode) {
        case CatalogMode::live:
            return m_liveFormat;
        case CatalogMode::movies:
            if (m_job.movieContainer == QLatin1StringView("mp4"))
                return "mp4";
            // The member holds a copy, so the returned view does not depend on m_valueScratch.
            m_extension = first({stream::kContainer}).value_or("mp4");
            return m_extension;
        case CatalogMode::series:
            break;
        }
        return "m3u8";
    }

    std::string backdrop() const
    {
        const json::Value *value = m_members->value(stream::kBackdrop);
        if (!value)
            return {};
        // The member may be a list or a single value. A list such as ["a.jpg","b.jpg"] gives its
        // first element, "a.jpg"; anything else takes its plain text form, or "" when it has none.
        if (value->kind == json::Value::Kind::composite && value->text.starts_with('['))
            return json::firstElementText(*value).value_or(QString()).toStdString();
        return json::textForm(*value).value_or(QString()).toStdString();
    }

    const StreamJob &m_job;
    CatalogStoreBuilder &m_builder;
    const std::string m_prefix;
    const std::string m_liveFormat;
    const std::string m_typeName;
    const StreamMembers *m_members = nullptr;
    // Kept apart from m_valueScratch because an address is being put together here while
    // extension() reads a member through the other buffer.
    std::string m_scratch;
    std::string m_valueScratch;
    std::string m_extension;
};

namespace {

enum CategoryField : size_t { kCategoryIdKey, kCategoryNameKey, kCategoryFieldCount };
constexpr json::MemberNames<kCategoryFieldCount> kCategoryKeys =
    std::array<std::string_view, kCategoryFieldCount>{"category_id", "category_name"};

std::optional<Category> categoryOf(simdjson::ondemand::object o)
{
    const json::Members<kCategoryFieldCount> members(o, kCategoryKeys);
    const auto textOr = [&](CategoryField field, const QString &fallback) {
        const json::Value *value = members.value(field);
        return value ? cappedShortText(json::textForm(*value).value_or(fallback)) : fallback;
    };
    Category category{textOr(kCategoryIdKey, QString()), textOr(kCategoryNameKey, QStringLiteral("Kategori")), 0};
    // An entry with a missing or empty id is dropped, whereas a missing name only brings in the
    // fallback label.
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
    // On-demand parsing checks only what is read, so the value is read here although its result
    // goes unused.
    json::readValue(value);
    return std::nullopt;
}

}  // namespace

CatalogType streamType(CatalogMode mode)
{
    switch (mode) {
    case CatalogMode::live:
        return CatalogType::live;
    case CatalogMode::movies:
        return CatalogType::movie;
    case CatalogMode::series:
        break;
    }
    // Stands after the switch so that every path returns; series is also the result for a value
    // outside the enum.
    return CatalogType::series;
}

QJsonValue decodeJsonAnswer(const QByteArray &body)
{
    // The parser has to live until toJsonValue has built its Qt values from the elements.
    simdjson::dom::parser parser;
    return toJsonValue(parseDocument(parser, body));
}

// The lambda captures this, so the object must stay at its address; that is why copying is
// deleted.
AnswerElements::AnswerElements(json::ArrayStream::ElementHandler handler)
    : m_list([this, handler = std::move(handler)](simdjson::ondemand::value value) {
          // The limit counts elements of every kind and is checked before the handler runs, so the
          // first element over it is never handled.
          if (++m_count > kMaxAnswerItems)
              throw AnswerTooLargeError(QStringLiteral("answer holds more than %1 entries").arg(kMaxAnswerItems));
          handler(value);
      })
{}

void AnswerElements::feed(std::string_view bytes)
{
    // The first byte that is not space decides the kind of answer, and it may come in a later
    // piece. With "  ", "[1," and "2] " the first piece leaves the root unknown, the second feeds
    // "1," to the list and the third closes it.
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
    // The list returns how many bytes it took. What remains must be space: after "2] " one blank
    // is left and passes, while "2]x" throws.
    if (!m_list.closed())
        bytes = bytes.substr(m_list.feed(bytes));
    if (json::skipSpace(bytes, 0) != bytes.size())
        json::throwMalformed();
}

void AnswerElements::finish()
{
    switch (m_root) {
    case Root::list:
        // An answer that broke off inside its list, such as "[1,2", ends here.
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
        // No bytes came, or only space, and that is not JSON.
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
    // A member is not moved by a plain return, hence the explicit move. It leaves the reader
    // without its list, so finish is for one call.
    return std::move(m_categories);
}

// The writer refers to the members m_job and m_builder, which must therefore be declared before
// m_writer. It gets m_job, not the parameter, which has been moved from by then.
StreamsAnswerReader::StreamsAnswerReader(StreamJob job)
    : m_job(std::move(job)), m_writer(std::make_unique<StreamItemWriter>(m_job, m_builder)),
      m_elements([this](simdjson::ondemand::value value) {
          // An element that is no object cannot become an item; it still takes its position.
          if (const auto o = objectOf(value))
              m_writer->append(*o, m_position);
          // In [{}, 5, {}] the objects take positions 0 and 2, and without a num they get the
          // numbers 1 and 3.
          ++m_position;
      })
{}

// Defined here because the unique_ptr needs the complete StreamItemWriter to destroy it, and the
// header only declares that class.
StreamsAnswerReader::~StreamsAnswerReader() = default;

void StreamsAnswerReader::feed(std::string_view bytes)
{
    m_elements.feed(bytes);
}

QList<CatalogItemPtr> StreamsAnswerReader::finish()
{
    // Throws on an incomplete answer before the store is finished, so a partial catalogue is not
    // returned.
    m_elements.finish();
    return itemsOf(m_builder.finish());
}

// An empty body leaves the root unknown, so finish throws instead of returning an empty list.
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
