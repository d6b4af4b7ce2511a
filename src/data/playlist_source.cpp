#include "data/playlist_source.h"

#include "core/errors.h"
#include "core/translator.h"
#include "data/answer_text.h"
#include "data/http_fetcher.h"

#include <QFile>
#include <QUrl>
#include <QtConcurrent>

namespace tovik {

namespace {

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

}  // namespace

QFuture<QString> downloadPlaylist(const QString &address, std::chrono::milliseconds deadline)
{
    const QString unreachable = tr(QStringLiteral("m3u_parser_playlist_address_could_not_reached"));
    const QUrl url(address.trimmed());
    if (!isWebAddress(url))
        return QtFuture::makeExceptionalFuture<QString>(PlaylistError(unreachable));

    // A client of its own, deleted once the answer is in.
    auto *client = new HttpFetcher;
    QFuture<HttpAnswer> exchange = client->get({.url = url, .deadline = deadline, .maxBodyBytes = kCatalogueAnswerBytes});
    return exchange
        .then(client,
              [client, unreachable](QFuture<HttpAnswer> done) {
                  client->deleteLater();
                  HttpAnswer answer;
                  try {
                      answer = done.result();
                  } catch (...) {
                      throw PlaylistError(unreachable);
                  }
                  if (answer.tooLarge)
                      throw PlaylistError(tr(QStringLiteral("answer_too_large")));
                  if (answer.status < 200 || answer.status > 299)
                      throw PlaylistError(
                          trArgs(QStringLiteral("m3u_parser_playlist_could_not_downloaded_0"), {answer.status}));
                  return std::move(answer.body);
              })
        // A large playlist takes a while to decode: not on the client's thread.
        .then(QtFuture::Launch::Async, &decodePlaylistBytes);
}

QFuture<QString> readPlaylistFile(const QString &path)
{
    const QString failure = tr(QStringLiteral("m3u_parser_playlist_file_could_not_read"));
    return QtConcurrent::run([path, failure] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PlaylistError(failure);
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw PlaylistError(failure);
        return decodePlaylistBytes(bytes);
    });
}

QString decodePlaylistBytes(const QByteArray &bytes)
{
    if (std::optional<QString> text = strictUtf8(bytes))
        return *std::move(text);
    return QString::fromLatin1(bytes);
}

}  // namespace tovik
