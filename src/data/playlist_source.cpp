#include "data/playlist_source.h"

#include "core/errors.h"
#include "core/translator.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>
#include <memory>

namespace tovik {

namespace {

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

QFuture<QString> failedFuture(const QString &message)
{
    QPromise<QString> promise;
    QFuture<QString> future = promise.future();
    promise.start();
    promise.setException(PlaylistError(message));
    promise.finish();
    return future;
}

}  // namespace

QFuture<QString> downloadPlaylist(const QString &address, std::chrono::milliseconds deadline)
{
    const QString unreachable = tr(QStringLiteral("m3u_parser_playlist_address_could_not_reached"));
    const QUrl url(address.trimmed());
    if (!isWebAddress(url))
        return failedFuture(unreachable);

    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();

    // A client of its own, deleted with its reply once the answer is in.
    auto *client = new QNetworkAccessManager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = client->get(request);
    // The transfer time-out of Qt only limits idle time; this bounds the whole exchange.
    QTimer::singleShot(deadline, reply, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, client, [promise, reply, client, unreachable] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.toInt();
        if (status.isValid() && (code < 200 || code > 299)) {
            promise->setException(PlaylistError(
                trArgs(QStringLiteral("m3u_parser_playlist_could_not_downloaded_0"), {code})));
        } else if (reply->error() != QNetworkReply::NoError) {
            promise->setException(PlaylistError(unreachable));
        } else {
            promise->addResult(decodePlaylistBytes(reply->readAll()));
        }
        promise->finish();
        client->deleteLater();
    });
    return future;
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
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

}  // namespace tovik
