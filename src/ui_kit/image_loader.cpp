/*
 * Turns image ids into pictures for the views that wait on them. A request is answered from the
 * cache, joins a running job with the same key, or queues a new one; the job is downloaded,
 * decoded in the background and handed to all its waiters by finish. The cache, job table, queue
 * and counters have no lock, so they must be touched on the loader's thread only. ImageDelivery is
 * the part with a mutex, since responses live on another thread.
 */
#include "ui_kit/image_loader.h"

#include "core/background_work.h"
#include "core/settings_service.h"
#include "ui_kit/remote_image_provider.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

constexpr qint64 kCacheLimitBytes = 160 * 1024 * 1024;
// Has to agree with the id the provider is registered under, or the engine finds no provider for
// these sources.
const QString kSourcePrefix = QStringLiteral("image://remote/");

// Corner ratios go into ids in ten-thousandths of the width.
constexpr double kCornerUnits = 10000;
// The slash is not in the base64url alphabet, so the mark cannot turn up inside the encoded
// address.
const QString kCornerMark = QStringLiteral("/c");

// One picture at two sizes or two corner ratios makes two entries. A 200 by 300 box with ratio
// 0.08 gives "200x300 800 " and then the address.
QString cacheKey(const RemoteImageRequest &request, QSize requested)
{
    return QStringLiteral("%1x%2 %3 ")
               .arg(requested.width())
               .arg(requested.height())
               .arg(std::lround(request.cornerRatio * kCornerUnits))
        + request.address;
}

}  // namespace

bool isRemoteImageAddress(const QString &address)
{
    // Strict parsing turns a malformed address down instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

QString remoteImageSource(const QString &address, bool postersEnabled, double cornerRatio)
{
    if (!postersEnabled || !isRemoteImageAddress(address))
        return QString();
    // A ratio of 0.08 becomes "/c800". The upper limit of 0.5 is half the width, and a ratio that
    // rounds to 0 adds no mark.
    const long corner = std::lround(std::clamp(cornerRatio, 0.0, 0.5) * kCornerUnits);
    return kSourcePrefix + remoteImageId(address) + (corner > 0 ? kCornerMark + QString::number(corner) : QString());
}

QString remoteImageId(const QString &address)
{
    return QString::fromLatin1(
        address.trimmed().toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString addressFromImageId(const QString &id)
{
    // Undecodable text gives an empty address, which load then refuses like any other address that
    // is not http(s).
    const auto decoded = QByteArray::fromBase64Encoding(
        id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

RemoteImageRequest remoteImageRequest(const QString &id)
{
    const qsizetype mark = id.indexOf(kCornerMark);
    if (mark < 0)
        return {addressFromImageId(id), 0};
    bool ok = false;
    const int corner = id.mid(mark + kCornerMark.size()).toInt(&ok);
    // The reverse of remoteImageSource: "/c800" gives 0.08. A corner that is no number leaves the
    // picture uncut.
    return {addressFromImageId(id.left(mark)), ok ? std::clamp(corner / kCornerUnits, 0.0, 0.5) : 0};
}

QSize decodedSize(QSize original, QSize requested)
{
    if (original.isEmpty())
        return original;
    // A side of 0 or less sets no demand, so the other side alone decides; with neither set the
    // picture keeps its size.
    const double wide = requested.width() > 0 ? double(requested.width()) / original.width() : 0;
    const double high = requested.height() > 0 ? double(requested.height()) / original.height() : 0;
    // The larger scale makes the result cover the box. 1000x1500 for a 200x200 box: 0.2 and 0.133
    // give 0.2, so 200x300.
    const double scale = std::max(wide, high);
    if (scale <= 0 || scale >= 1)
        return original;
    return QSize(std::max(1, int(std::ceil(original.width() * scale))),
                 std::max(1, int(std::ceil(original.height() * scale))));
}

QImage decodeImage(const QByteArray &bytes, QSize requested)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Asked before reading, so that a reader able to scale while decoding need not build the full
    // picture. A format that tells no size is read whole and scaled further down.
    const QSize original = reader.size();
    if (original.isValid())
        reader.setScaledSize(decodedSize(original, requested));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Readers that cannot scale while decoding give the full picture.
    const QSize wanted = decodedSize(image.size(), requested);
    if (wanted != image.size())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage roundedCover(const QImage &image, QSize box, double cornerRatio)
{
    // Without a full box there is no shape to cut to, so the picture comes back with its corners
    // as they are.
    if (image.isNull() || box.isEmpty())
        return image;
    // The largest part of the picture with the box's shape, from its middle.
    QSizeF part = QSizeF(box).scaled(QSizeF(image.size()), Qt::KeepAspectRatio);
    const QSize size(std::max(1, int(std::round(part.width()))), std::max(1, int(std::round(part.height()))));
    QImage rounded(size, QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture is the brush of the rounded shape, so antialiasing smooths its edge. For 200x300
    // in a square box the part is 200x200 and the brush moves up by 50, leaving out 50 rows at the
    // top and at the bottom.
    QBrush picture(image);
    picture.setTransform(
        QTransform::fromTranslate(-(image.width() - size.width()) / 2.0, -(image.height() - size.height()) / 2.0));
    painter.setBrush(picture);
    painter.setPen(Qt::NoPen);
    const double radius = cornerRatio * size.width();
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    return rounded;
}

void ImageDelivery::attach(RemoteImageResponse *response)
{
    QMutexLocker lock(&m_mutex);
    m_response = response;
}

void ImageDelivery::detach()
{
    // Waits for a deliver under way, so once this returns the loader no longer touches the
    // response.
    QMutexLocker lock(&m_mutex);
    m_response = nullptr;
}

void ImageDelivery::deliver(const QImage &image)
{
    QMutexLocker lock(&m_mutex);
    // An image delivered before attach is lost, so the response must be attached before the
    // delivery goes to load.
    if (m_done || !m_response)
        return;
    // Set before the signal: code run by finished() may come back into this object on the same
    // thread, which is also why the mutex is recursive.
    m_done = true;
    m_response->setResult(image);
    emit m_response->finished();
}

ImageLoader &ImageLoader::instance()
{
    // The loader and its network manager belong to the thread of the first call, so that has to be
    // the UI thread.
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // The limit is in bytes because finish gives each picture's byte size as its cost.
    m_cache.setMaxCost(kCacheLimitBytes);
}

ImageLoader::~ImageLoader()
{
    for (const Job &job : std::as_const(m_jobs)) {
        for (const ImageDeliveryPtr &waiter : job.waiters)
            waiter->deliver(QImage());
    }
}

void ImageLoader::load(const RemoteImageRequest &request, QSize requested, ImageDeliveryPtr delivery)
{
    if (delivery->cancelled() || !SettingsService::instance().postersEnabled()
        || !isRemoteImageAddress(request.address)) {
        // A refused request is answered too, with a null image, so that its response does not wait
        // for ever.
        delivery->deliver(QImage());
        return;
    }
    const QString key = cacheKey(request, requested);
    if (const QImage *cached = m_cache.object(key)) {
        delivery->deliver(*cached);
        return;
    }
    auto found = m_jobs.find(key);
    if (found != m_jobs.end()) {
        found->waiters.append(std::move(delivery));
        // If the cache was cleared after this job began, the new request makes its result worth
        // keeping again.
        found->cacheGeneration = m_cacheGeneration;  // wanted now
        return;
    }
    // The job must be in the table before startNext runs, which skips queued keys without one.
    m_jobs.insert(key, Job{request, requested, {std::move(delivery)}, m_cacheGeneration});
    m_waiting.enqueue(key);
    startNext();
}

void ImageLoader::clear()
{
    m_cache.clear();
    ++m_cacheGeneration;
    emit cacheChanged();
}

void ImageLoader::startNext()
{
    // Runs when a job is queued and when a download ends. Dropped jobs take up no download slot,
    // so the loop goes on to the next key.
    while (m_downloads < kMaxDownloads && !m_waiting.isEmpty()) {
        const QString key = m_waiting.dequeue();
        auto job = m_jobs.find(key);
        if (job == m_jobs.end())
            continue;
        // Views that scrolled away before their turn need nothing any more.
        job->waiters.removeIf([](const ImageDeliveryPtr &waiter) {
            if (waiter->cancelled())
                waiter->deliver(QImage());
            return waiter->cancelled();
        });
        if (job->waiters.isEmpty()) {
            // Removed, so that a later request for the same picture starts a new job instead of
            // joining one that never runs.
            m_jobs.erase(job);
            continue;
        }
        download(key);
    }
}

void ImageLoader::download(const QString &key)
{
    ++m_downloads;
    QNetworkRequest request(QUrl(m_jobs.value(key).request.address.trimmed()));
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    // A limit on the whole transfer, not on silence: abort ends the reply with an error, and
    // finishDownload still runs and frees the slot. As a child of the reply the timer goes away
    // with it.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(kDeadlineMs);
    // Checked as the data arrives, so it also stops a body whose length was not announced.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxBodyBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, key, reply] { finishDownload(key, reply); });
}

void ImageLoader::finishDownload(const QString &key, QNetworkReply *reply)
{
    reply->deleteLater();
    --m_downloads;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const QByteArray bytes = ok ? reply->readAll() : QByteArray();
    // The slot is free once the bytes are read, so the next download starts while this picture is
    // being decoded.
    startNext();
    if (!ok || bytes.isEmpty()) {
        finish(key, QImage());
        return;
    }
    // The job stays in the table during decoding, so requests for the same key can still join it.
    // The background work gets copies and touches nothing of the loader; finish runs on the
    // loader's thread again.
    const Job job = m_jobs.value(key);
    runInBackground([bytes, requested = job.requested, corner = job.request.cornerRatio] {
        const QImage image = decodeImage(bytes, requested);
        return corner > 0 ? roundedCover(image, requested, corner) : image;
    }).then(this, [this, key](const QImage &image) { finish(key, image); });
}

void ImageLoader::finish(const QString &key, const QImage &image)
{
    // Taken out before anyone is answered, so a new request made in response finds no finished job
    // to join.
    const Job job = m_jobs.take(key);
    // Failures are not cached, so the next request tries again.
    if (!image.isNull() && job.cacheGeneration == m_cacheGeneration) {
        // The cache owns this copy and may delete it at once if it costs more than the limit; the
        // waiters therefore get `image`, not the cached object.
        m_cache.insert(key, new QImage(image), image.sizeInBytes());
        emit cacheChanged();
    }
    for (const ImageDeliveryPtr &waiter : job.waiters)
        waiter->deliver(image);
}

}  // namespace tovik
