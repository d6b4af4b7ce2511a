/*
 * Builds XMLTV guides as one string from a GuideShape. generateXmltv writes the guide through
 * appendGuide and measures it; when minBytes asks for more, it writes the guide again with
 * descriptions and fills the rest with a comment. The other entry points fill in a shape and pass
 * it on, the account one also checking credentials and taking its channel ids from the catalogue.
 * Random draws depend on the seed and the channel number, so a shape with a fixed start gives the
 * same text each time.
 */
#include "guide_generator.h"

#include "fake_catalogue.h"
#include "name_pool.h"
#include "random.h"

#include <httplib.h>

#include <ctime>

namespace tovik::fake {

namespace {

const char *const kContentType = "application/xml; charset=UTF-8";
// Minutes east of UTC, chosen by channel number modulo 5, so the modulus in appendGuide must
// follow the length of this table. Channel 3 writes its times at -0500, channel 4 at +0530.
const int kZoneMinutes[] = {0, 180, 60, -300, 330};

std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// "YYYYMMDDhhmmss +hhmm" of a UTC instant written in the given zone.
std::string xmltvTime(int64_t utcSeconds, int zoneMinutes)
{
    // Shifting the instant first makes gmtime_r return the zone's wall clock: 1704412800 at -300
    // minutes becomes "20240104190000 -0500".
    const time_t local = static_cast<time_t>(utcSeconds + int64_t(zoneMinutes) * 60);
    std::tm parts{};
    gmtime_r(&local, &parts);
    char text[64];  // room for any int the format could be given
    const int offset = zoneMinutes < 0 ? -zoneMinutes : zoneMinutes;
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d %c%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, zoneMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return text;
}

// Returns text ready to stand inside an element, so callers must not escape it again. The CDATA
// form keeps its "&" literal, the others go through escaped(). Of every seven programmes, number 3
// gets CDATA and number 5 gets an escaped ampersand and quotes.
std::string title(int group, Random &random, int serial)
{
    std::string text = NamePool::word(group, random) + " " + NamePool::word(group, random);
    switch (serial % 7) {
    case 3:
        return "<![CDATA[" + text + " & Co]]>";
    case 5:
        return escaped(text + " & \"" + NamePool::word(group, random) + "\"");
    default:
        return escaped(text);
    }
}

void appendGuide(std::string &out, const GuideShape &shape, size_t descriptionBytes)
{
    // The integer division drops the time of day, which leaves midnight UTC.
    const int64_t start = shape.startUnix != 0 ? shape.startUnix : int64_t(std::time(nullptr)) / 86400 * 86400;
    std::vector<std::string> ids;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
           "<tv generator-info-name=\"tovik-fake-provider\">\n";
    for (int c = 0; c < shape.channels; ++c) {
        // Channel names use stream 1 and programmes stream 2, so drawing more for one does not
        // shift the other.
        Random random{shape.seed, 1, uint64_t(c)};
        const int group = c % NamePool::groupCount();
        // The ids are kept raw and escaped at each use, which keeps the channel element and its
        // programmes in agreement.
        ids.push_back(c < int(shape.channelIds.size())
                          ? shape.channelIds[size_t(c)]
                          : std::string("g").append(std::to_string(shape.seed)).append(".").append(std::to_string(c)));
        out += "  <channel id=\"" + escaped(ids.back()) + "\">\n    <display-name lang=\"" + NamePool::prefix(group)
            + "\">" + escaped(NamePool::prefix(group) + ": " + NamePool::channelName(group, random))
            + "</display-name>\n    <icon src=\"http://127.0.0.1/logo/" + std::to_string(c) + ".png\" />\n"
            + "  </channel>\n";
    }
    const std::string filler(descriptionBytes, 'x');
    for (int c = 0; c < shape.channels; ++c) {
        Random random{shape.seed, 2, uint64_t(c)};
        const int group = c % NamePool::groupCount();
        const int zone = kZoneMinutes[c % 5];
        int64_t at = start;
        for (int p = 0; p < shape.programmesPerChannel; ++p) {
            // Each programme starts where the one before it stopped, so a channel has neither gaps
            // nor overlaps.
            const int64_t stop = at + 60 * random.between(20, 90);
            out += "  <programme start=\"" + xmltvTime(at, zone) + "\" stop=\"" + xmltvTime(stop, zone)
                + "\" channel=\"" + escaped(ids[size_t(c)]) + "\">\n    <title lang=\"" + NamePool::prefix(group)
                + "\">" + title(group, random, p) + "</title>\n";
            if (descriptionBytes > 0)
                out += "    <desc>" + filler + "</desc>\n";
            out += "  </programme>\n";
            at = stop;
        }
    }
}

}  // namespace

std::string generateXmltv(const GuideShape &shape)
{
    static const std::string kClose = "</tv>\n";
    static const std::string kCommentFrame = "<!--  -->\n";
    std::string out;
    appendGuide(out, shape, 0);
    // Negative counts become 0 here; converted directly to unsigned they would turn huge. A
    // product of 0 also skips the division below.
    const uint64_t programmes =
        uint64_t(std::max(0, shape.channels)) * uint64_t(std::max(0, shape.programmesPerChannel));
    const uint64_t bare = out.size() + kClose.size();
    if (shape.minBytes > bare && programmes > 0) {
        // A description costs its frame as well; the remainder goes into one comment.
        const uint64_t frame = std::string("    <desc></desc>\n").size();
        const uint64_t room = shape.minBytes - bare - kCommentFrame.size();
        // Rounded down; the bytes left over go to the closing comment. A share of 100 bytes gives
        // 82 bytes of description, because the tags, indent and newline take 18.
        const uint64_t perProgramme = room / programmes;
        if (perProgramme > frame) {
            out.clear();
            appendGuide(out, shape, perProgramme - frame);
        }
    }
    // The filler is what remains after the guide, the closing tag and the 10 bytes of an empty
    // comment, so a guide padded here ends at exactly minBytes.
    if (shape.minBytes > out.size() + kClose.size() + kCommentFrame.size())
        out +=
            "<!-- " + std::string(shape.minBytes - out.size() - kClose.size() - kCommentFrame.size(), 'x') + " -->\n";
    out += kClose;
    return out;
}

std::string benchmarkGuide(uint32_t seed)
{
    GuideShape shape;
    shape.seed = seed;
    shape.channels = 1000;
    shape.programmesPerChannel = 100;
    // A fixed start keeps the text independent of the day it is generated.
    shape.startUnix = 1704412800;  // 2024-01-05 00:00 UTC
    shape.minBytes = kBenchmarkGuideBytes;
    return generateXmltv(shape);
}

Answer accountGuideAnswer(const ProviderOptions &options, const httplib::Request &request)
{
    if (request.get_param_value("username") != options.user || request.get_param_value("password") != options.password)
        return Answer::text(401, "<html><body><h1>401 Unauthorized</h1></body></html>");
    GuideShape shape;
    shape.seed = options.seed;
    shape.channels = options.live;
    // The catalogue's epg_channel_id of each live channel (items are pure functions of the seed).
    const FakeCatalogue catalogue(options, "");
    for (int index = 0; index < options.live; ++index) {
        // A negative category falls back to group 0, as in accountPlaylist, so the channel ids
        // here equal the tvg-id values of the account's playlist.
        const int category = std::max(0, catalogue.categoryOfItem(CatalogueMode::Live, index));
        shape.channelIds.push_back(NamePool::asciiSlug(category % NamePool::groupCount(), index));
    }
    return Answer::text(200, generateXmltv(shape), kContentType);
}

Answer guideFileAnswer(const httplib::Request &request)
{
    // The path must begin with "/files/": substr throws when the path is shorter than that prefix.
    const std::string name = request.path.substr(std::string("/files/").size());
    if (name.empty() || name.find('/') != std::string::npos)
        return Answer::notFound();
    GuideShape shape;
    // Equal names share a guide, but the standard fixes a std::hash value only within one run of
    // the program. The start stays 0, so the times follow the current day.
    shape.seed = static_cast<uint32_t>(std::hash<std::string>{}(name));
    return Answer::text(200, generateXmltv(shape), kContentType);
}

}  // namespace tovik::fake
