#pragma once

#include "data/m3u_parser.h"

#include <QByteArray>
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

// The body of one GET on its own HTTP client, http and https addresses only.
// A status outside 200-299 fails with that status; a time-out, a refused
// connection or an address of another kind fails as unreachable. Call on a
// thread with an event loop.
QFuture<QByteArray> downloadPlaylist(const QString &address,
                                     std::chrono::milliseconds deadline = kPlaylistDownloadDeadline);

// downloadPlaylist, then the body parsed on a worker.
QFuture<PlaylistSections> readPlaylistAddress(const QString &address);

// The file read a chunk at a time and parsed as it is read, in one job on a worker.
QFuture<PlaylistSections> readPlaylistFile(const QString &path);

}  // namespace tovik
