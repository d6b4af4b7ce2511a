#include "data/playlist_source.h"

#include "core/errors.h"
#include "core/translator.h"
#include "data/answer_text.h"
#include "data/http_fetcher.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>
#include <QtConcurrent>

namespace tovik {

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

namespace {

constexpr qint64 kReadChunkBytes = 1 << 20;

// Where the bytes end before a UTF-8 sequence that may go on in the next
// chunk: before the lead byte of the last sequence when one starts there.
qsizetype cutBeforeLastSequence(QByteArrayView bytes)
{
    for (qsizetype at = bytes.size() - 1; at >= 0 && at >= bytes.size() - 4; --at) {
        const uchar c = uchar(bytes[at]);
        if ((c & 0xC0) != 0x80)
            return c < 0x80 ? bytes.size() : at;
    }
    return bytes.size();
}

// True when the bytes end inside a sequence its lead byte says is longer.
bool endsInsideSequence(QByteArrayView bytes)
{
    const qsizetype lead = cutBeforeLastSequence(bytes);
    if (lead == bytes.size())
        return false;
    const uchar c = uchar(bytes[lead]);
    const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    return bytes.size() - lead < length;
}

// The file as strict UTF-8, decoded a chunk at a time so the bytes never sit
// in memory beside the text; nothing when it is not UTF-8. Throws on a read error.
std::optional<QString> readUtf8InChunks(QFile &file, const QString &failure)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text;
    text.reserve(qsizetype(qMax<qint64>(file.size(), 0)));
    QByteArray pending;
    for (;;) {
        pending += file.read(kReadChunkBytes);
        if (file.error() != QFileDevice::NoError)
            throw PlaylistError(failure);
        const bool last = file.atEnd();
        if (last && endsInsideSequence(pending))
            return std::nullopt;
        const qsizetype cut = last ? pending.size() : cutBeforeLastSequence(pending);
        text += decoder(QByteArrayView(pending).first(cut));
        if (decoder.hasError())
            return std::nullopt;
        pending.remove(0, cut);
        if (last)
            return text;
    }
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
        if (std::optional<QString> text = readUtf8InChunks(file, failure))
            return *std::move(text);
        // Not UTF-8: every byte is its Latin-1 character, as for a downloaded list.
        if (!file.seek(0))
            throw PlaylistError(failure);
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw PlaylistError(failure);
        return QString::fromLatin1(bytes);
    });
}

QString decodePlaylistBytes(const QByteArray &bytes)
{
    if (std::optional<QString> text = strictUtf8(bytes))
        return *std::move(text);
    return QString::fromLatin1(bytes);
}

}  // namespace tovik
