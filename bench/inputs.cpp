#include "inputs.h"

#include "guide_generator.h"
#include "m3u_generator.h"
#include "measurement.h"

#include <QDir>
#include <QSaveFile>
#include <string>

namespace tovik::bench {

namespace {

constexpr int kPlaylistEntries = 150000;
// Written into the playlist's addresses; nothing connects to it.
constexpr const char *kPlaylistServer = "http://127.0.0.1:8080";

void writeText(const QString &path, const std::string &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !file.commit())
        throw BenchError("cannot write " + path.toStdString());
}

}  // namespace

void writeInputs(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw BenchError("cannot create " + folder.toStdString());
    const QDir dir(folder);
    writeText(dir.filePath(QStringLiteral("playlist.m3u")),
              fake::plainPlaylist(fake::ProviderOptions(), kPlaylistServer, kPlaylistEntries));
    writeText(dir.filePath(QStringLiteral("guide.xml")), fake::benchmarkGuide());
}

}  // namespace tovik::bench
