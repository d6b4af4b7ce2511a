#pragma once

#include "answer.h"
#include "fake_provider_server.h"
#include "media_library.h"
#include "player_api.h"

#include <functional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
}

namespace tovik::fake {

// Which handler answers which path. New services of the provider (playlists, guides) add a route here.
class ProviderRoutes {
public:
    ProviderRoutes(const ProviderOptions &options, const PlayerApi &api, const MediaLibrary &media);

    Answer answer(const httplib::Request &request) const;

private:
    struct Route {
        std::string path;
        bool prefix = false;  // path is a prefix rather than the whole path
        std::function<Answer(const httplib::Request &)> handler;
    };

    Answer playback(const std::string &word, const httplib::Request &request) const;

    const ProviderOptions &options_;
    const MediaLibrary &media_;
    std::vector<Route> routes_;
};

}  // namespace tovik::fake
