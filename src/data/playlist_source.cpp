#include "data/playlist_source.h"

#include "core/background_work.h"
#include "core/errors.h"
#include "core/translator.h"
#include "data/block_arena.h"
#include "data/http_fetcher.h"

#include <QFile>
#include <QUrl>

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

QFuture<QByteArray> downloadPlaylist(const QString &address, std::chrono::milliseconds deadline)
{
    const QString unreachable = tr(QStringLiteral("m3u_parser_playlist_address_could_not_reached"));
    const QUrl url(address.trimmed());
    if (!isWebAddress(url))
        return QtFuture::makeExceptionalFuture<QByteArray>(PlaylistError(unreachable));

    // A client of its own, deleted once the answer is in.
    auto *client = new HttpFetcher;
    QFuture<HttpAnswer> exchange =
        client->get({.url = url, .deadline = deadline, .maxBodyBytes = kCatalogueAnswerBytes});
    return exchange.then(client, [client, unreachable](QFuture<HttpAnswer> done) {
        client->deleteLater();
        HttpAnswer answer;
        try {
            answer = done.result();
        } catch (const TimeoutError &) {
            throw PlaylistError(tr(QStringLiteral("server_timed_out")));
        } catch (...) {
            throw PlaylistError(unreachable);
        }
        if (answer.tooLarge)
            throw PlaylistError(tr(QStringLiteral("answer_too_large")));
        if (answer.status < 200 || answer.status > 299)
            throw PlaylistError(trArgs(QStringLiteral("m3u_parser_playlist_could_not_downloaded_0"), {answer.status}));
        return std::move(answer.body);
    });
}

QFuture<PlaylistSections> readPlaylistAddress(const QString &address)
{
    // A large playlist takes a while to parse: not on the client's thread.
    return downloadPlaylist(address)
        .then([](QByteArray body) { return parsePlaylistInBackground(std::move(body)); })
        .unwrap();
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
