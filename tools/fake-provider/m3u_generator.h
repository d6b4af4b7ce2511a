#pragma once

#include "answer.h"
#include "fake_provider_server.h"

#include <string>

namespace httplib {
struct Request;
}

// M3U playlists of the fake provider, generated deterministically from the options.
namespace tovik::fake {

// The account's channels, films and series (one episode each) with the account's stream ids and
// categories. `attributes`: the m3u_plus form with tvg-id, tvg-name, tvg-logo and group-title;
// else bare "#EXTINF:-1,<name>" lines. `liveExtension`: "ts" or "m3u8".
std::string accountPlaylist(const ProviderOptions &options, const std::string &baseUrl, bool attributes,
                            const std::string &liveExtension);

// `entries` entries in many scripts, CRLF line ends, some without tvg-id, some sharing one, some
// groups with a comma, some moved by "#EXTGRP:". The same text for the same seed and count.
std::string plainPlaylist(const ProviderOptions &options, const std::string &baseUrl, int entries);

// "/get.php?username=..&password=..&type=m3u_plus|m3u&output=ts|m3u8|hls"; other credentials get 403.
Answer accountPlaylistAnswer(const ProviderOptions &options, const httplib::Request &request);
// "/playlist.m3u[?entries=N]"; N defaults to options.playlistEntries.
Answer plainPlaylistAnswer(const ProviderOptions &options, const httplib::Request &request);

}  // namespace tovik::fake
