/*
 * Maps request paths to the generators and to the files for playback. The constructor fills a list
 * of routes, and each request walks it in order until the first match, whose handler builds the
 * whole answer. Most handlers pass the request on to a generator; the playback ones check the
 * account in the path and then ask the media library for a file.
 */
#include "provider_routes.h"

#include "guide_generator.h"
#include "m3u_generator.h"
#include "picture_generator.h"
#include "sports_generator.h"

#include <httplib.h>

namespace tovik::fake {

// The handlers hold references to `options` and `api`, which therefore have to outlive this
// object.
ProviderRoutes::ProviderRoutes(const ProviderOptions &options, const PlayerApi &api, const MediaLibrary &media)
    : options_(options), media_(media)
{
    routes_.push_back({"/player_api.php", false, [&api](const httplib::Request &r) { return api.answer(r); }});
    routes_.push_back(
        {"/get.php", false, [&options](const httplib::Request &r) { return accountPlaylistAnswer(options, r); }});
    routes_.push_back(
        {"/playlist.m3u", false, [&options](const httplib::Request &r) { return plainPlaylistAnswer(options, r); }});
    routes_.push_back(
        {"/xmltv.php", false, [&options](const httplib::Request &r) { return accountGuideAnswer(options, r); }});
    routes_.push_back({"/images/", true, [](const httplib::Request &r) { return pictureAnswer(r.path); }});
    // The outside guide-file and sports-listing services, served on the same port.
    routes_.push_back({"/files/", true, [](const httplib::Request &r) { return guideFileAnswer(r); }});
    routes_.push_back({"/api/v4.1/events/upcoming", false,
                       [&options](const httplib::Request &r) { return sportsApiAnswer(options.seed, r); }});
    // An exact route: as a prefix, "/" would match every path and hide the playback routes added
    // after it.
    routes_.push_back(
        {"/", false, [&options](const httplib::Request &) { return sportsHomePageAnswer(options.seed); }});
    for (const char *word : {"live", "movie", "series"}) {
        const std::string name = word;
        // `name` is copied into the handler because the loop variable is gone by the time a
        // request arrives. The handler also keeps `this`, so the object must stay at its address
        // while the routes are in use.
        routes_.push_back(
            {"/" + name + "/", true, [this, name](const httplib::Request &r) { return playback(name, r); }});
    }
}

Answer ProviderRoutes::answer(const httplib::Request &request) const
{
    for (const Route &route : routes_) {
        // A path shorter than the prefix simply compares as unequal. A prefix route ends in "/",
        // so "/live" alone does not match "/live/".
        const bool hit =
            route.prefix ? request.path.compare(0, route.path.size(), route.path) == 0 : request.path == route.path;
        if (hit)
            return route.handler(request);
    }
    return Answer::notFound();
}

// "/<word>/<user>/<password>/<file>"; the path arrives percent-decoded, so the credentials are
// compared as the account has them and the file is whatever follows, without further folders.
Answer ProviderRoutes::playback(const std::string &word, const httplib::Request &request) const
{
    // Comparing the whole start instead of splitting at slashes lets a password that contains "/"
    // match. With user "user" and password "pass", "/movie/user/pass/12.mp4" leaves "12.mp4".
    const std::string expected = "/" + word + "/" + options_.user + "/" + options_.password + "/";
    if (request.path.compare(0, expected.size(), expected) != 0)
        return Answer::text(403, "<html><body><h1>403 Forbidden</h1></body></html>");
    const std::string file = request.path.substr(expected.size());
    if (file.find('/') != std::string::npos)
        return Answer::notFound();
    // An empty file name also ends here as not found, since the library returns nothing for it.
    const auto found = media_.find(file);
    if (!found)
        return Answer::notFound();
    Answer answer;
    answer.contentType = found->contentType;
    // Only the path and size are handed over; the file's content is not read here.
    answer.filePath = found->path;
    answer.fileSize = found->size;
    return answer;
}

}  // namespace tovik::fake
