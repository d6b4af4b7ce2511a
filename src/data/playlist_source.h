#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <chrono>

class QUrl;

// Fetching playlist text from an address or a local file. Failures arrive in
// the future as PlaylistError with a translated message.
namespace tovik {

// An http or https address (the scheme in any letter case) with a host.
bool isWebAddress(const QUrl &url);

inline constexpr std::chrono::milliseconds kPlaylistDownloadDeadline = std::chrono::seconds(30);

// One GET on its own HTTP client, http and https addresses only. A status
// outside 200-299 fails with that status; a time-out, a refused connection or
// an address of another kind fails as unreachable. Call on a thread with an
// event loop.
QFuture<QString> downloadPlaylist(const QString &address,
                                  std::chrono::milliseconds deadline = kPlaylistDownloadDeadline);

// The whole file, read on a worker: strict UTF-8 decoded in chunks, else
// Latin-1, as decodePlaylistBytes does for a whole buffer.
QFuture<QString> readPlaylistFile(const QString &path);

// Strict UTF-8, else Latin-1; never fails.
QString decodePlaylistBytes(const QByteArray &bytes);

}  // namespace tovik
