#pragma once

#include "data/m3u_parser.h"

#include <QFuture>
#include <QString>
#include <chrono>

class QUrl;

// Fetching playlists from an address or a local file. Failures arrive in the
// future as PlaylistError with a translated message.
namespace tovik {

// An http or https address (the scheme in any letter case) with a host.
bool isWebAddress(const QUrl &url);

inline constexpr std::chrono::milliseconds kPlaylistDownloadDeadline = std::chrono::seconds(30);

// One GET on its own HTTP client, http and https addresses only, its body
// parsed on a worker as it arrives. A status outside 200-299 fails with that
// status, silence past the deadline as the server taking too long, a refused
// or cut connection or an address of another kind as unreachable. Bytes that are not UTF-8 anywhere are fetched once
// more and read as Latin-1. Call on a thread with an event loop.
QFuture<PlaylistSections> readPlaylistAddress(const QString &address,
                                              std::chrono::milliseconds deadline = kPlaylistDownloadDeadline);

// The file read a chunk at a time and parsed as it is read, in one job on a worker.
QFuture<PlaylistSections> readPlaylistFile(const QString &path);

}  // namespace tovik
