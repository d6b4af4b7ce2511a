/*
 * Builds two kinds of M3U playlist. The account playlist walks the generated catalogue mode by
 * mode and takes its ids from there, while the plain one is a seeded mix that needs no catalogue.
 * Both fill an Entry for each item and let appendEntry write its lines. The two answer functions
 * read the query, and take the base URL from the request's Host header, so the addresses lead back
 * to the host and port the client used.
 */
#include "m3u_generator.h"

#include "fake_catalogue.h"
#include "name_pool.h"
#include "random.h"

#include <httplib.h>

#include <charconv>

namespace tovik::fake {

namespace {

constexpr int64_t kEpisodeIdBase = 70000000;
constexpr int64_t kPlainIdBase = 200000;
constexpr int kPlainGroups = 12;
const char *const kContentType = "audio/x-mpegurl; charset=UTF-8";

// The values are written as they are, without escaping, so a quote inside one would end its
// attribute early.
struct Entry {
    std::string tvgId;
    std::string name;
    std::string logo;
    std::string group;
    std::string address;
    std::string extGroup;  // an "#EXTGRP:" line between the entry and its address
};

void appendEntry(std::string &out, const Entry &entry, bool attributes, const char *lineEnd)
{
    out += "#EXTINF:-1";
    // Empty values still produce their attribute: movies and series of the account playlist carry
    // tvg-id="". Without attributes, the logo and group are left out.
    if (attributes) {
        out += " tvg-id=\"" + entry.tvgId + "\" tvg-name=\"" + entry.name + "\" tvg-logo=\"" + entry.logo
            + "\" group-title=\"" + entry.group + "\"";
    }
    out += "," + entry.name + lineEnd;
    if (!entry.extGroup.empty())
        out += "#EXTGRP:" + entry.extGroup + lineEnd;
    out += entry.address + lineEnd;
}

std::string playbackAddress(const ProviderOptions &options, const std::string &baseUrl, const char *word, int64_t id,
                            const std::string &extension)
{
    return baseUrl + "/" + word + "/" + options.user + "/" + options.password + "/" + std::to_string(id) + "."
        + extension;
}

std::string accountGroup(const FakeCatalogue &catalogue, CatalogueMode mode, int category)
{
    static const char *const kindWords[] = {"", "VOD", "Dizi"};
    if (category < 0)
        return "";
    // The words are indexed by the enum's value, so their order must stay that of CatalogueMode.
    return NamePool::categoryName(category % NamePool::groupCount(), category, kindWords[static_cast<int>(mode)]);
}

std::string baseUrlOf(const httplib::Request &request)
{
    return "http://" + request.get_header_value("Host");
}

}  // namespace

std::string accountPlaylist(const ProviderOptions &options, const std::string &baseUrl, bool attributes,
                            const std::string &liveExtension)
{
    const FakeCatalogue catalogue(options, baseUrl);
    std::string out = "#EXTM3U\n";
    for (const CatalogueMode mode : {CatalogueMode::Live, CatalogueMode::Movies, CatalogueMode::Series}) {
        for (int i = 0; i < catalogue.itemCount(mode); ++i) {
            const int category = catalogue.categoryOfItem(mode, i);
            const int group = category >= 0 ? category % NamePool::groupCount() : 0;
            // Each mode has its own stream, 100 to 102, and each item its own generator, so a name
            // does not depend on the items before it.
            Random random{options.seed, 100u + static_cast<uint64_t>(mode), static_cast<uint64_t>(i)};
            const int64_t id = catalogue.streamId(mode, i);
            Entry entry;
            entry.group = accountGroup(catalogue, mode, category);
            switch (mode) {
            case CatalogueMode::Live:
                // accountGuideAnswer builds its channel ids from the same group and index, which
                // is what ties a playlist entry to its guide channel.
                entry.tvgId = NamePool::asciiSlug(group, i);
                entry.name = NamePool::channelName(group, random);
                entry.logo = baseUrl + "/images/live/" + std::to_string(id) + ".png";
                entry.address = playbackAddress(options, baseUrl, "live", id, liveExtension);
                break;
            case CatalogueMode::Movies:
                entry.name = NamePool::titleName(group, random);
                entry.logo = baseUrl + "/images/movie/" + std::to_string(id) + ".jpg";
                entry.address = playbackAddress(options, baseUrl, "movie", id, "mp4");
                break;
            case CatalogueMode::Series:
                entry.name = NamePool::titleName(group, random) + " S01 E01";
                entry.logo = baseUrl + "/images/series/" + std::to_string(id) + ".jpg";
                // The address needs an episode id, not the series id used for the logo: item 5
                // plays 70000005.
                entry.address = playbackAddress(options, baseUrl, "series", kEpisodeIdBase + i, "mp4");
                break;
            }
            appendEntry(out, entry, attributes, "\n");
        }
    }
    return out;
}

std::string plainPlaylist(const ProviderOptions &options, const std::string &baseUrl, int entries)
{
    std::string out = "#EXTM3U\r\n";
    // entries must not be negative, as the cast would ask for an enormous reserve. 220 bytes an
    // entry is only an estimate; longer text makes the string grow.
    out.reserve(static_cast<size_t>(entries) * 220);
    for (int i = 0; i < entries; ++i) {
        Random random{options.seed, 200u, static_cast<uint64_t>(i)};
        // Category, roll and name come from one generator in this order, so adding or moving a
        // draw changes the entries.
        const int category = random.below(kPlainGroups);
        const int group = category % NamePool::groupCount();
        const int roll = random.below(10);
        const char *word = roll < 7 ? "live" : roll < 9 ? "movie" : "series";
        Entry entry;
        entry.group = NamePool::categoryName(group, category, "");
        // Puts a comma inside the quoted group-title of entries 4, 14, 24 and so on, so the first
        // comma of the line is not where the name starts.
        if (i % 10 == 4)
            entry.group += ", HD";
        // Every fifth entry has no id. Entry 3 takes "ch2.tv", which entry 2 already has.
        if (i % 5 != 0)
            entry.tvgId = "ch" + std::to_string(i % 7 == 3 ? i - 1 : i) + ".tv";  // some ids taken twice
        entry.name = roll < 7 ? NamePool::channelName(group, random) : NamePool::titleName(group, random);
        entry.logo = baseUrl + "/images/" + word + "/" + std::to_string(i) + ".png";
        entry.address = playbackAddress(options, baseUrl, word, kPlainIdBase + i, roll < 7 ? "ts" : "mp4");
        // Entries 11, 34 and so on also name a group built from the next category number, beside
        // the one in group-title.
        if (i % 23 == 11)
            entry.extGroup = NamePool::categoryName(group, category + 1, "");
        appendEntry(out, entry, true, "\r\n");
    }
    return out;
}

Answer accountPlaylistAnswer(const ProviderOptions &options, const httplib::Request &request)
{
    if (request.get_param_value("username") != options.user || request.get_param_value("password") != options.password)
        return Answer::text(403, "<html><body><h1>403 Forbidden</h1></body></html>");
    const std::string output = request.get_param_value("output");
    // Only type=m3u drops the attributes; a missing or different type keeps them.
    const bool bare = request.get_param_value("type") == "m3u";
    // The output parameter changes live addresses only; movies and episodes stay mp4.
    return Answer::text(
        200, accountPlaylist(options, baseUrlOf(request), !bare, output == "m3u8" || output == "hls" ? "m3u8" : "ts"),
        kContentType);
}

Answer plainPlaylistAnswer(const ProviderOptions &options, const httplib::Request &request)
{
    int entries = options.playlistEntries;
    const std::string asked = request.get_param_value("entries");
    if (!asked.empty()) {
        // from_chars reports overflow and text without a number as an error, the end check refuses
        // "12abc", and "-5" parses but fails the sign check.
        const auto [end, error] = std::from_chars(asked.data(), asked.data() + asked.size(), entries);
        if (error != std::errc() || end != asked.data() + asked.size() || entries < 0)
            return Answer::text(400, "<html><body><h1>400 Bad Request</h1></body></html>");
    }
    return Answer::text(200, plainPlaylist(options, baseUrlOf(request), entries), kContentType);
}

}  // namespace tovik::fake
