#include "data/playlist_source.h"

#include "core/background_work.h"
#include "core/errors.h"
#include "core/translator.h"
#include "data/block_arena.h"
#include "data/http_fetcher.h"
#include "data/worker_feed.h"

#include <QFile>
#include <QUrl>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

namespace tovik {

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

namespace {

// A playlist file read a chunk at a time into one buffer; a read that fails
// throws the given failure.
class PlaylistFileBytes final : public PlaylistBytes {
public:
    PlaylistFileBytes(QFile &file, QString failure)
        : m_file(file), m_failure(std::move(failure)), m_chunk(kPlaylistChunkBytes, Qt::Uninitialized)
    {
        // Each read but the last writes the chunk through.
        populatePages(m_chunk.constData(), size_t(std::min(file.size(), m_chunk.size())));
    }

    QByteArrayView next() override
    {
        const qint64 read = m_file.read(m_chunk.data(), m_chunk.size());
        if (read < 0 || m_file.error() != QFileDevice::NoError)
            throw PlaylistError(m_failure);
        return QByteArrayView(m_chunk).first(qsizetype(read));
    }

    void rewind() override
    {
        if (!m_file.seek(0))
            throw PlaylistError(m_failure);
    }

private:
    QFile &m_file;
    const QString m_failure;
    QByteArray m_chunk;
};

}  // namespace

namespace {

// Bytes read as UTF-8 that are not UTF-8.
class NotUtf8Playlist : public std::exception {};

// A playlist read as it arrives, on the worker of a WorkerFeed.
class StreamedPlaylist {
public:
    StreamedPlaylist(const PlaylistTexts &texts, bool latin1) : m_reader(makePlaylistReader(texts, latin1)) {}

    void feed(std::string_view bytes)
    {
        if (!m_reader->feed(bytes))
            throw NotUtf8Playlist();
    }

    PlaylistSections finish()
    {
        std::optional<PlaylistSections> sections = m_reader->finish();
        if (!sections)
            throw NotUtf8Playlist();
        return *std::move(sections);
    }

private:
    std::unique_ptr<PlaylistReader> m_reader;
};

// Throws the viewer's message for an exchange that brought no playlist.
void failUnlessPlaylist(const QFuture<HttpAnswer> &exchange, const QString &unreachable)
{
    HttpAnswer answer;
    try {
        answer = exchange.result();
    } catch (const TimeoutError &) {
        throw PlaylistError(tr(QStringLiteral("server_timed_out")));
    } catch (...) {
        throw PlaylistError(unreachable);
    }
    if (answer.tooLarge)
        throw PlaylistError(tr(QStringLiteral("answer_too_large")));
    if (answer.status < 200 || answer.status > 299)
        throw PlaylistError(trArgs(QStringLiteral("m3u_parser_playlist_could_not_downloaded_0"), {answer.status}));
}

// One GET on a client of its own, deleted once the answer is read; the body
// is read on a worker as it arrives.
QFuture<PlaylistSections> streamPlaylist(const QUrl &url, std::chrono::milliseconds deadline, bool latin1)
{
    const QString unreachable = tr(QStringLiteral("m3u_parser_playlist_address_could_not_reached"));
    auto feed = std::make_shared<WorkerFeed<StreamedPlaylist>>(
        [texts = PlaylistTexts::current(), latin1] { return std::make_unique<StreamedPlaylist>(texts, latin1); });
    feed->restart();
    auto *client = new HttpFetcher;
    const HttpRequest request{.url = url,
                              .deadline = deadline,
                              .maxBodyBytes = kCatalogueAnswerBytes,
                              .bodyChunk = [feed](const QByteArray &piece) { feed->take(piece); },
                              .holdBody = [feed] { return feed->backlogged(); }};
    return client->get(request)
        .then(client,
              [client, feed, unreachable, url, deadline](QFuture<HttpAnswer> exchange) {
                  try {
                      failUnlessPlaylist(exchange, unreachable);
                  } catch (...) {
                      client->deleteLater();
                      throw;
                  }
                  return feed
                      ->result(client,
                               [client, url, deadline](QFuture<PlaylistSections> read) {
                                   client->deleteLater();
                                   try {
                                       return QtFuture::makeReadyFuture(read.result());
                                   } catch (const NotUtf8Playlist &) {
                                       // Not UTF-8 anywhere makes the whole playlist Latin-1: it is
                                       // fetched once more and read so, rather than held for a second read.
                                       return streamPlaylist(url, deadline, true);
                                   }
                               })
                      .unwrap();
              })
        .unwrap();
}

}  // namespace

QFuture<PlaylistSections> readPlaylistAddress(const QString &address, std::chrono::milliseconds deadline)
{
    const QUrl url(address.trimmed());
    if (!isWebAddress(url))
        return QtFuture::makeExceptionalFuture<PlaylistSections>(
            PlaylistError(tr(QStringLiteral("m3u_parser_playlist_address_could_not_reached"))));
    return streamPlaylist(url, deadline, false);
}

QFuture<PlaylistSections> readPlaylistFile(const QString &path)
{
    const QString failure = tr(QStringLiteral("m3u_parser_playlist_file_could_not_read"));
    return runInBackground([path, failure, texts = PlaylistTexts::current()] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PlaylistError(failure);
        PlaylistFileBytes bytes(file, failure);
        return parsePlaylistByKind(bytes, texts);
    });
}

}  // namespace tovik
