/*
 * Invents a whole catalogue of live channels, films and series from a few options and writes it as
 * JSON. No item is stored: drawItem rebuilds one from a generator seeded with the options seed,
 * the mode and the item's index, which is how list, info and guide answers agree with each other.
 * Public ids are a base plus the index, and itemIndex turns them back. Category and stream lists
 * are built once per mode under a mutex and then shared, while info and guide answers are built on
 * each call. The order of draws is part of the result, so an added, removed or moved draw changes
 * the values drawn after it.
 */
#include "fake_catalogue.h"

#include "json_writer.h"
#include "name_pool.h"
#include "random.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace tovik::fake {

namespace {

// First id of each kind; streamId adds the item's index and itemIndex takes the base off again.
// The ranges may overlap, for example series index 9900 gets 10001, the first live id, so an id
// means something only together with its mode.
constexpr int64_t kLiveIdBase = 10001;
constexpr int64_t kMovieIdBase = 1000001;
constexpr int64_t kSeriesIdBase = 101;
constexpr int64_t kEpisodeIdBase = 50000000;
constexpr int64_t kAddedBase = 1600000000;

// The number goes into the item seeds and the category ids and picks an entry of kindWords, which
// has three. Renumbering the modes would therefore change the generated data and could read past
// that table.
int modeKey(CatalogueMode mode)
{
    return static_cast<int>(mode);
}

const char *modeWord(CatalogueMode mode)
{
    switch (mode) {
    case CatalogueMode::Live:
        return "live";
    case CatalogueMode::Movies:
        return "movie";
    case CatalogueMode::Series:
        return "series";
    }
    return "";
}

std::string twoDigits(int value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string dateText(int year, int month, int day)
{
    return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

// Takes whole minutes, so the seconds are fixed: 135 gives "02:15:00".
std::string clockText(int minutes)
{
    return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60) + ":00";
}

// Formats in UTC through gmtime_r, so the text doesn't depend on the time zone of the machine, and
// the buffer is the caller's own rather than one shared between threads.
std::string utcDateTime(int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

// Standard base64 with padding. Three bytes become four characters; a single byte such as "M" (77)
// gives 77 >> 2 = 19, "T", then its low two bits shifted up, 16, "Q", and so "TQ==".
std::string base64(std::string_view data)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
    // The uint8_t casts below keep bytes of 128 and more, common in non-Latin text, from being
    // sign-extended into the neighbouring bits.
    for (; i + 2 < data.size(); i += 3) {
        const uint32_t n = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    // The loop leaves nothing, one byte or two; an empty remainder matches neither branch and gets
    // no padding.
    if (i + 1 == data.size()) {
        const uint32_t n = uint8_t(data[i]) << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        const uint32_t n = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// Integer tenths avoid rounding: 75 gives "7.5" and 80 gives "8.0".
std::string ratingText(int tenths)
{
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// A few words of the item's script, ending with a full stop.
std::string sentence(int group, Random &random, int words)
{
    std::string text;
    for (int k = 0; k < words; ++k) {
        if (k)
            text += ' ';
        text += NamePool::word(group, random);
    }
    return text + ".";
}

// Each person is two words and people are joined with ", ". The number of draws grows with count,
// so another count also shifts whatever the caller draws next.
std::string people(int group, Random &random, int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += (k ? ", " : "") + NamePool::word(group, random) + " " + NamePool::word(group, random);
    return text;
}

// The limits are cumulative: 50 in a hundred give mp4, the next 35 mkv, the next 10 ts and the
// last 5 avi.
const char *pickExtension(Random &random)
{
    const int roll = random.below(100);
    return roll < 50 ? "mp4" : roll < 85 ? "mkv" : roll < 95 ? "ts" : "avi";
}

// Accepts a number only if it fills the whole text. Empty text, "12a", " 12", "+12" and values too
// large for 64 bits give nullopt; a negative number does parse and is left to the caller's range
// check.
std::optional<int64_t> parseInteger(std::string_view text)
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Facts of one item, drawn in a fixed order from its own generator; list and info answers share them.
struct ItemFacts {
    // Index from 0, or -1 when the options ask for no categories.
    int category = -1;
    int group = 0;
    std::string title;  // without prefix and year
    int year = 2000;
    // Kept in tenths, 75 for 7.5, and turned into text or a real number by ItemWriter::rating.
    int ratingTenths = 0;
    int64_t tmdb = 0;
    int64_t added = 0;
    std::string extension;
};

}  // namespace

FakeCatalogue::FakeCatalogue(ProviderOptions options, std::string baseUrl)
    : options_(std::move(options)), baseUrl_(std::move(baseUrl))
{}

namespace {

// The generator travels with the facts, already past the draws that made them. Info and guide
// answers carry on from that point, so their extra texts are as repeatable as the facts.
struct Drawn {
    Random random;
    ItemFacts facts;
};

// The item counts play no part here, so raising the number of films leaves the existing ones as
// they were. The number of categories does matter, because it steers the category and through it
// the group and the title.
Drawn drawItem(const ProviderOptions &options, CatalogueMode mode, int index)
{
    Drawn d{Random{options.seed, static_cast<uint64_t>(modeKey(mode)), static_cast<uint64_t>(index)}, {}};
    const int categories = std::max(0, options.categories);
    // The last category stays empty, as real panels often have one.
    const int used = categories >= 2 ? categories - 1 : categories;
    // With 5 categories, used is 4 and the items fall into 0 to 3, leaving 4 empty. A single
    // category is still filled. With none, no draw is made here and the group is drawn below
    // instead.
    d.facts.category = used > 0 ? d.random.below(used) : -1;
    // Takes the group from the category by the same modulo that buildCategories uses for the
    // category name, so an item and its category belong to the same group.
    d.facts.group =
        d.facts.category >= 0 ? d.facts.category % NamePool::groupCount() : d.random.below(NamePool::groupCount());
    d.facts.title = mode == CatalogueMode::Live ? NamePool::channelName(d.facts.group, d.random)
                                                : NamePool::titleName(d.facts.group, d.random);
    d.facts.year = d.random.between(1975, 2024);
    d.facts.ratingTenths = d.random.between(30, 95);
    d.facts.tmdb = d.random.between(1000, 999999);
    d.facts.added = kAddedBase + d.random.below(100000000);
    d.facts.extension = pickExtension(d.random);
    return d;
}

}  // namespace

// A negative option counts as none. Valid indexes run from 0 to this count minus 1.
int FakeCatalogue::itemCount(CatalogueMode mode) const
{
    switch (mode) {
    case CatalogueMode::Live:
        return std::max(0, options_.live);
    case CatalogueMode::Movies:
        return std::max(0, options_.movies);
    case CatalogueMode::Series:
        return std::max(0, options_.series);
    }
    return 0;
}

int FakeCatalogue::categoryCount(CatalogueMode mode) const
{
    return std::max(0, options_.categories);
}

// Key 1 and category 4 give "10005". Modes stay apart for up to 10000 categories; one more would
// produce the first id of the next mode. categoryFields parses the text back with stoll, so it
// must remain a plain number.
std::string FakeCatalogue::categoryId(CatalogueMode mode, int category) const
{
    return std::to_string(modeKey(mode) * 10000 + category + 1);
}

// Redraws the whole item to read one fact, and does not check the index. The result is -1 when
// there are no categories.
int FakeCatalogue::categoryOfItem(CatalogueMode mode, int item) const
{
    return drawItem(options_, mode, item).facts.category;
}

// Does not check the index either; itemIndex relies on index 0 giving the bare base.
int64_t FakeCatalogue::streamId(CatalogueMode mode, int item) const
{
    switch (mode) {
    case CatalogueMode::Live:
        return kLiveIdBase + item;
    case CatalogueMode::Movies:
        return kMovieIdBase + item;
    case CatalogueMode::Series:
        return kSeriesIdBase + item;
    }
    return 0;
}

// Reverses streamId: for films "1000006" minus 1000001 is index 5. Text that isn't a number and
// ids outside the mode's range both give -1, so callers need a single test. The range is checked
// in 64 bits before the cast to int.
int FakeCatalogue::itemIndex(CatalogueMode mode, std::string_view id) const
{
    const auto value = parseInteger(id);
    if (!value)
        return -1;
    const int64_t index = *value - streamId(mode, 0);
    return index >= 0 && index < itemCount(mode) ? static_cast<int>(index) : -1;
}

// The lock is held while building, so simultaneous first requests produce one text and the later
// ones wait for it. Callers get a shared pointer to a const string and can read it after the lock
// is released.
std::shared_ptr<const std::string> FakeCatalogue::categoriesJson(CatalogueMode mode)
{
    const std::string key = std::string("categories/") + modeWord(mode);
    std::lock_guard lock(mutex_);
    // Looking up a new key creates a null slot. If the build throws, the slot stays null and the
    // next request tries again.
    auto &slot = cache_[key];
    if (!slot)
        slot = std::make_shared<const std::string>(buildCategories(mode));
    return slot;
}

std::shared_ptr<const std::string> FakeCatalogue::streamsJson(CatalogueMode mode)
{
    const std::string key = std::string("streams/") + modeWord(mode);
    // The same mutex guards both kinds of list, so a first build of a long stream list also holds
    // up requests for categories.
    std::lock_guard lock(mutex_);
    auto &slot = cache_[key];
    if (!slot)
        slot = std::make_shared<const std::string>(buildStreams(mode));
    return slot;
}

std::string FakeCatalogue::buildCategories(CatalogueMode mode) const
{
    static const char *const kindWords[] = {"", "VOD", "Dizi"};
    std::string out;
    JsonWriter json(out);
    json.beginArray();
    // Goes over all categories, including the last one that drawItem leaves without items when
    // there are two or more.
    for (int c = 0; c < categoryCount(mode); ++c) {
        json.beginObject()
            .field("category_id", categoryId(mode, c))
            .field("category_name", NamePool::categoryName(c % NamePool::groupCount(), c, kindWords[modeKey(mode)]),
                   c % 4 == 3)
            .field("parent_id", 0)
            .endObject();
    }
    json.endArray();
    return out;
}

namespace {

// Writers of one list element per mode. Shapes vary by position so that even a small catalogue
// holds every form real panels send: numbers as text, nulls, empty strings, missing keys.
class ItemWriter {
public:
    // Appends through the caller's JsonWriter, so calls on the two can be mixed in the order the
    // output needs. It doesn't open or close the surrounding list.
    ItemWriter(JsonWriter &json, const FakeCatalogue &catalogue, const std::string &baseUrl)
        : json_(json), catalogue_(catalogue), baseUrl_(baseUrl)
    {}

    // Items without a category get null and an empty list. Otherwise category_id is text, except
    // at index 9, 28, 47 and so on, where it is a number; the entry in category_ids is a number in
    // both cases.
    void categoryFields(CatalogueMode mode, int index, const ItemFacts &facts)
    {
        if (facts.category < 0) {
            json_.nullField("category_id");
            json_.key("category_ids").beginArray().endArray();
            return;
        }
        const std::string id = catalogue_.categoryId(mode, facts.category);
        if (index % 19 == 9)
            json_.field("category_id", int64_t(std::stoll(id)));
        else
            json_.field("category_id", id);
        json_.key("category_ids").beginArray().integer(int64_t(std::stoll(id))).endArray();
    }

    // The position counted from 1. It is missing at index 11 and 40, and text at 7 and 20. Where
    // both rules meet, as at 98, the key is missing.
    void number(int index)
    {
        if (index % 29 == 11)
            return;  // some panels leave "num" out
        if (index % 13 == 7)
            json_.field("num", std::to_string(index + 1));
        else
            json_.field("num", index + 1);
    }

    void id(const char *key, int64_t value, bool asText)
    {
        if (asText)
            json_.field(key, std::to_string(value));
        else
            json_.field(key, value);
    }

    // Builds the address from kind and id alone, so a list entry and an info answer for the same
    // film name the same picture, for example "/images/movie/1000006.jpg" after the base.
    std::string image(const char *kind, int64_t id, const char *extension) const
    {
        return baseUrl_ + "/images/" + kind + "/" + std::to_string(id) + "." + extension;
    }

    void live(int index, const ItemFacts &facts)
    {
        const int64_t streamId = catalogue_.streamId(CatalogueMode::Live, index);
        json_.beginObject();
        number(index);
        json_.field("name", facts.title, index % 4 == 3).field("stream_type", "live");
        id("stream_id", streamId, index % 7 == 2);
        if (index % 13 == 6)
            json_.nullField("stream_icon");
        else
            json_.field("stream_icon", index % 9 == 4 ? std::string() : image("live", streamId, "png"));
        // Null is tested before the empty string: index 5 gives null, 3 gives an empty string, and
        // 23, which fits both rules, gives null.
        if (index % 6 == 5)
            json_.nullField("epg_channel_id");
        else
            json_.field("epg_channel_id", index % 10 == 3 ? std::string() : NamePool::asciiSlug(facts.group, index));
        json_.field("added", std::to_string(facts.added));
        if (index % 2)
            json_.field("is_adult", "0");
        else
            json_.field("is_adult", 0);
        categoryFields(CatalogueMode::Live, index, facts);
        if (index % 3 == 0)
            json_.nullField("custom_sid");
        else
            json_.field("custom_sid", "");
        // Index 1, 9, 17 and so on have an archive, with the duration as text; the others send 0
        // as a number.
        const bool archive = index % 8 == 1;
        json_.field("tv_archive", archive ? 1 : 0).field("direct_source", "");
        if (archive)
            json_.field("tv_archive_duration", "3");
        else
            json_.field("tv_archive_duration", 0);
        json_.endObject();
    }

    void movie(int index, const ItemFacts &facts)
    {
        const int64_t streamId = catalogue_.streamId(CatalogueMode::Movies, index);
        const bool escape = index % 4 == 3;
        json_.beginObject();
        number(index);
        json_.field("name", movieName(index, facts), escape);
        // Sends the bare title, without prefix or year, and only at index 4, 27, 50 and so on.
        // Elsewhere the key is missing from the list.
        if (index % 23 == 4)
            json_.field("title", facts.title, escape);
        json_.field("year", std::to_string(facts.year)).field("stream_type", "movie");
        id("stream_id", streamId, index % 7 == 3);
        if (index % 31 == 7)
            json_.nullField("stream_icon");
        else
            json_.field("stream_icon", index % 11 == 5 ? std::string() : image("movie", streamId, "jpg"));
        rating(index, facts);
        json_.field("added", std::to_string(facts.added)).field("is_adult", 0);
        categoryFields(CatalogueMode::Movies, index, facts);
        // Index 12, 49 and so on lack the extension here, yet vodInfoJson still reports it.
        if (index % 37 != 12)
            json_.field("container_extension", facts.extension);
        json_.nullField("custom_sid").field("direct_source", "");
        tmdb(index, facts);
        json_.field("trailer", "");
        json_.endObject();
    }

    // For 75 tenths, index 0 sends the number 7.5, index 1 an empty string and index 2 the text
    // "7.5". rating_5based is a number for each of them, here 3.75, even where the rating itself
    // is empty.
    void rating(int index, const ItemFacts &facts)
    {
        if (index % 6 == 0)
            json_.key("rating").real(facts.ratingTenths / 10.0);
        else
            json_.field("rating", index % 6 == 1 ? std::string() : ratingText(facts.ratingTenths));
        json_.key("rating_5based").real(facts.ratingTenths / 20.0);
    }

    // Null comes before the empty string, so index 11, which fits both rules, sends null. The film
    // info answer has its own tmdb_id, which is filled in regardless.
    void tmdb(int index, const ItemFacts &facts)
    {
        if (index % 9 == 2)
            json_.nullField("tmdb");
        else
            json_.field("tmdb", index % 5 == 1 ? std::string() : std::to_string(facts.tmdb));
    }

    // Cycles through a list with one address, a bare string and an empty list at index 0, 1 and 2.
    void backdrop(int index, int64_t id)
    {
        const std::string address = image("backdrop", id, "jpg");
        json_.key("backdrop_path");
        switch (index % 3) {
        case 0:
            json_.beginArray().text(address).endArray();
            break;
        case 1:
            json_.text(address);
            break;
        default:
            json_.beginArray().endArray();
            break;
        }
    }

    // Fields a series shares between its list entry and the "info" of its info answer.
    void seriesFields(int index, const ItemFacts &facts, Random &random)
    {
        const int64_t seriesId = catalogue_.streamId(CatalogueMode::Series, index);
        const bool escape = index % 4 == 3;
        const std::string name = NamePool::prefix(facts.group) + ": " + facts.title;
        json_.field("name", name, escape).field("title", name, escape);
        json_.field("year", std::to_string(facts.year)).field("stream_type", "series");
        id("series_id", seriesId, index % 7 == 4);
        json_.field("cover", index % 11 == 5 ? std::string() : image("series", seriesId, "jpg"));
        // The draws run plot, cast, director, genre and, further down, episode_run_time. List and
        // info match only if random arrives exactly as drawItem left it and this order stays the
        // same for both.
        json_.field("plot", sentence(facts.group, random, 12), escape);
        json_.field("cast", people(facts.group, random, 3), escape);
        json_.field("director", people(facts.group, random, 1), escape);
        json_.field("genre", NamePool::word(facts.group, random), escape);
        // Month and day come from the index: 30 gives month 7 and day 3. The day never exceeds 28,
        // so the date exists in every month.
        const std::string released = dateText(facts.year, 1 + index % 12, 1 + index % 28);
        if (index % 8 == 3)
            json_.field("release_date", released);
        else
            json_.field("releaseDate", released);
        json_.field("last_modified", std::to_string(facts.added));
        rating(index, facts);
        backdrop(index, seriesId);
        json_.field("youtube_trailer", "");
        tmdb(index, facts);
        json_.field("episode_run_time", std::to_string(random.between(20, 60)));
        categoryFields(CatalogueMode::Series, index, facts);
    }

    void series(int index, const ItemFacts &facts, Random &random)
    {
        json_.beginObject();
        number(index);
        seriesFields(index, facts, random);
        json_.endObject();
    }

    // Static, so that vodInfoJson gets the very name the list shows. Index 2, 7, 12 and so on go
    // without the year.
    static std::string movieName(int index, const ItemFacts &facts)
    {
        std::string name = NamePool::prefix(facts.group) + " - " + facts.title;
        if (index % 5 != 2)
            name += " (" + std::to_string(facts.year) + ")";
        return name;
    }

private:
    // Held by reference: the JSON writer, the catalogue and the base address must outlive this
    // object.
    JsonWriter &json_;
    const FakeCatalogue &catalogue_;
    const std::string &baseUrl_;
};

}  // namespace

std::string FakeCatalogue::buildStreams(CatalogueMode mode) const
{
    std::string out;
    const int count = itemCount(mode);
    // An estimate of the bytes per item that saves repeated regrowth; a longer text still fits, as
    // the string grows when needed.
    out.reserve(static_cast<size_t>(count) * 460);
    JsonWriter json(out);
    ItemWriter writer(json, *this, baseUrl_);
    json.beginArray();
    for (int i = 0; i < count; ++i) {
        Drawn d = drawItem(options_, mode, i);
        switch (mode) {
        case CatalogueMode::Live:
            writer.live(i, d.facts);
            break;
        case CatalogueMode::Movies:
            writer.movie(i, d.facts);
            break;
        case CatalogueMode::Series:
            writer.series(i, d.facts, d.random);
            break;
        }
    }
    json.endArray();
    return out;
}

// An unknown id gets empty lists where a known one gets objects, so a client has to cope with both
// types under the same keys.
std::string FakeCatalogue::vodInfoJson(std::string_view vodId) const
{
    const int index = itemIndex(CatalogueMode::Movies, vodId);
    if (index < 0)
        return R"({"info":[],"movie_data":[]})";
    Drawn d = drawItem(options_, CatalogueMode::Movies, index);
    const ItemFacts &f = d.facts;
    const int64_t id = streamId(CatalogueMode::Movies, index);
    const bool escape = index % 4 == 3;
    // The first draw after the item's facts. Director, cast, plot and genre follow in that order.
    const int minutes = d.random.between(75, 170);
    const std::string name = ItemWriter::movieName(index, f);

    std::string out;
    JsonWriter json(out);
    ItemWriter writer(json, *this, baseUrl_);
    json.beginObject().key("info").beginObject();
    json.field("kinopoisk_url", "").field("tmdb_id", std::to_string(f.tmdb));
    json.field("name", name, escape).field("o_name", f.title, escape);
    const std::string poster = writer.image("movie", id, "jpg");
    json.field("cover_big", poster).field("movie_image", poster);
    json.field("releasedate", dateText(f.year, 1 + index % 12, 1 + index % 28));
    json.field("episode_run_time", "").field("youtube_trailer", "");
    // Drawn into locals because cast and plot are each written under two keys; drawing again for
    // the second key would give a different text.
    const std::string director = people(f.group, d.random, 1);
    const std::string cast = people(f.group, d.random, 4);
    const std::string plot = sentence(f.group, d.random, 20);
    json.field("director", director, escape).field("actors", cast, escape).field("cast", cast, escape);
    json.field("description", plot, escape).field("plot", plot, escape);
    json.field("age", "").field("mpaa_rating", "").field("rating_count_kinopoisk", 0);
    json.field("country", NamePool::prefix(f.group)).field("genre", NamePool::word(f.group, d.random), escape);
    writer.backdrop(index, id);
    // Both forms come from the same minutes: 135 gives 8100 and "02:15:00".
    json.field("duration_secs", minutes * 60).field("duration", clockText(minutes)).field("bitrate", 0);
    writer.rating(index, f);
    json.key("video").beginArray().endArray().key("audio").beginArray().endArray();
    json.endObject();

    json.key("movie_data").beginObject();
    json.field("stream_id", id).field("name", name, escape).field("title", f.title, escape);
    json.field("year", std::to_string(f.year)).field("added", std::to_string(f.added));
    writer.categoryFields(CatalogueMode::Movies, index, f);
    json.field("container_extension", f.extension).nullField("custom_sid").field("direct_source", "");
    json.endObject().endObject();
    return out;
}

std::string FakeCatalogue::seriesInfoJson(std::string_view seriesId) const
{
    const int index = itemIndex(CatalogueMode::Series, seriesId);
    if (index < 0)
        return R"({"seasons":[],"info":[],"episodes":[]})";
    Drawn d = drawItem(options_, CatalogueMode::Series, index);
    const ItemFacts &f = d.facts;
    const int64_t id = streamId(CatalogueMode::Series, index);

    std::string out;
    JsonWriter json(out);
    ItemWriter writer(json, *this, baseUrl_);
    json.beginObject();
    // The info object consumes the same draws as the list entry, so both show the same texts.
    std::string info;
    {
        // Uses a writer of its own because these draws must come before those for the seasons,
        // whereas the text belongs after the seasons in the answer.
        JsonWriter infoJson(info);
        ItemWriter infoWriter(infoJson, *this, baseUrl_);
        infoJson.beginObject();
        infoWriter.seriesFields(index, f, d.random);
        infoJson.endObject();
    }

    // Every fifth series runs past nine seasons, so text order and number order differ.
    const int seasons = index % 5 == 0 ? 11 : d.random.between(1, 3);
    std::vector<int> episodesPerSeason;
    // All episode counts are settled before anything is written, so that episode_count in the
    // season list equals the number of episodes listed later.
    for (int s = 1; s <= seasons; ++s)
        episodesPerSeason.push_back(d.random.between(3, 8));

    json.key("seasons").beginArray();
    for (int s = 1; s <= seasons; ++s) {
        json.beginObject()
            .field("air_date", dateText(f.year + s - 1, 1, 1))
            .field("episode_count", episodesPerSeason[s - 1])
            .field("id", s)
            .field("name", "Season " + std::to_string(s))
            .field("overview", "")
            .field("season_number", s)
            .field("cover", writer.image("season", id * 100 + s, "jpg"))
            .endObject();
    }
    json.endArray();
    // This goes straight into out, past json, so the comma is written by hand. It has to stand
    // between the end of the seasons and the next key.
    out += ",\"info\":" + info;

    // Season keys in text order ("1", "10", "11", "2", ...), as panels that sort keys as text do.
    std::vector<std::string> keys;
    for (int s = 1; s <= seasons; ++s)
        keys.push_back(std::to_string(s));
    // The episode draws follow this order as well: with 11 seasons, season 10 is drawn right after
    // season 1, before season 2.
    std::sort(keys.begin(), keys.end());

    json.key("episodes").beginObject();
    for (const std::string &key : keys) {
        // Back to a number, because the position in keys says nothing about the season.
        const int season = std::stoi(key);
        json.key(key).beginArray();
        for (int e = 1; e <= episodesPerSeason[season - 1]; ++e) {
            // Index 3, season 2, episode 4 gives 50003124. At most 8 episodes fit below the step
            // of 60, and 11 seasons reach 668, below the step of 1000, so ids don't collide.
            // Longer seasons or more of them need wider steps.
            const int64_t episodeId = kEpisodeIdBase + int64_t(index) * 1000 + season * 60 + e;
            const int minutes = d.random.between(20, 60);
            json.beginObject().field("id", std::to_string(episodeId));
            if (index % 2)
                json.field("episode_num", std::to_string(e));
            else
                json.field("episode_num", e);
            json.field("title",
                       f.title + " - S" + twoDigits(season) + "E" + twoDigits(e) + " - "
                           + NamePool::word(f.group, d.random),
                       index % 4 == 3);
            json.field("container_extension", e % 3 == 0 ? "mkv" : "mp4");
            json.key("info");
            // Episode 2 of series 1, 5, 9 and so on skips the plot and rating draws. Later
            // episodes continue from there, and the answer is still the same on every call.
            if (index % 4 == 1 && e == 2) {
                json.beginArray().endArray();  // PHP writes an empty info as an empty list
            } else {
                json.beginObject()
                    .field("release_date", dateText(f.year + season - 1, 1 + e % 12, 1 + e))
                    .field("plot", sentence(f.group, d.random, 10), index % 4 == 3)
                    .field("duration_secs", minutes * 60)
                    .field("duration", clockText(minutes))
                    .field("movie_image", writer.image("episode", episodeId, "jpg"))
                    .field("bitrate", 0);
                json.key("rating").real(d.random.between(50, 95) / 10.0);
                json.field("season", std::to_string(season)).field("tmdb_id", f.tmdb * 100 + e);
                json.endObject();
            }
            json.field("custom_sid", "").field("added", std::to_string(f.added + e * 86400));
            json.field("season", season).field("direct_source", "");
            json.endObject();
        }
        json.endArray();
    }
    json.endObject().endObject();
    return out;
}

// An unknown channel, or a limit of zero or less, gives an empty listing. The time is passed in,
// so equal arguments give equal answers.
std::string FakeCatalogue::shortEpgJson(std::string_view streamId, int limit, int64_t now) const
{
    const int index = itemIndex(CatalogueMode::Live, streamId);
    std::string out;
    JsonWriter json(out);
    json.beginObject().key("epg_listings").beginArray();
    if (index >= 0) {
        Drawn d = drawItem(options_, CatalogueMode::Live, index);
        // Rounds down to the full hour: 7500 gives 7200, and the first programme then runs until
        // 10800, which is why it is the one marked as playing.
        const int64_t hourStart = now - now % 3600;
        for (int k = 0; k < std::max(0, limit); ++k) {
            const int64_t start = hourStart + int64_t(k) * 3600;
            const int64_t stop = start + 3600;
            // The texts depend on the channel and the slot's position, not on the hour, so the
            // first slot keeps its title as time moves on. A larger limit adds slots without
            // changing the earlier ones.
            const std::string title = sentence(d.facts.group, d.random, 2);
            const std::string description = sentence(d.facts.group, d.random, 12);
            // Listing ids are index * 100 + k + 1, so channel index 2 starts at 201; they stay
            // unique across channels up to a limit of 100. channel_id is the slug from the live
            // list, sent here even where that list has null or an empty string.
            json.beginObject()
                .field("id", std::to_string(index * 100 + k + 1))
                .field("epg_id", std::to_string(index + 1))
                .field("title", base64(title))
                .field("lang", "")
                .field("start", utcDateTime(start))
                .field("end", utcDateTime(stop))
                .field("description", base64(description))
                .field("channel_id", NamePool::asciiSlug(d.facts.group, index))
                .field("start_timestamp", std::to_string(start))
                .field("stop_timestamp", std::to_string(stop))
                .field("now_playing", k == 0 ? 1 : 0)
                .field("has_archive", 0)
                .endObject();
        }
    }
    json.endArray().endObject();
    return out;
}

}  // namespace tovik::fake
