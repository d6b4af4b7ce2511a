#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace tovik {

class RemoteImageResponse;

// Only http and https addresses with a host are loaded.
bool isRemoteImageAddress(const QString &address);
// The image source of an outside address: "" (nothing loads) when posters
// are off or the address is not http(s). With a corner ratio above 0 the
// picture comes cut to its box with rounded corners of that share of its width.
QString remoteImageSource(const QString &address, bool postersEnabled, double cornerRatio = 0);
// The provider id of an address and back; the address is carried base64url
// encoded so that no part of it is read as part of the image URL.
QString remoteImageId(const QString &address);
QString addressFromImageId(const QString &id);
// What an id asks for: the address, and the corner ratio (0: the picture as it is).
struct RemoteImageRequest {
    QString address;
    double cornerRatio = 0;
};
RemoteImageRequest remoteImageRequest(const QString &id);

// The decoded size for a requested box: the smallest size that covers it with
// the picture's aspect ratio, never larger than the picture itself.
QSize decodedSize(QSize original, QSize requested);
// Decodes and scales in one go; a null image when the bytes are no picture.
QImage decodeImage(const QByteArray &bytes, QSize requested);
// The middle of `image` in the shape of `box`, its corners cut round at `cornerRatio` of
// its width: a card draws it as it is, with no mask of its own.
QImage roundedCover(const QImage &image, QSize box, double cornerRatio);

// One pending answer to an image response; the loader completes it from the
// UI thread while the response may be cancelled or gone on the reader thread.
class ImageDelivery {
public:
    void attach(RemoteImageResponse *response);
    void detach();
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }
    // The first call answers; later calls do nothing. A null image is a failure.
    void deliver(const QImage &image);

private:
    QRecursiveMutex m_mutex;
    RemoteImageResponse *m_response = nullptr;
    bool m_done = false;
    std::atomic<bool> m_cancelled = false;
};
using ImageDeliveryPtr = std::shared_ptr<ImageDelivery>;

// Loads outside pictures for the "remote" image provider: a few downloads at a
// time, decoded and scaled on the thread pool, kept in a memory cache counted
// in bytes. Lives on the UI thread.
class ImageLoader : public QObject {
    Q_OBJECT

public:
    static ImageLoader &instance();
    explicit ImageLoader(QObject *parent = nullptr);
    ~ImageLoader() override;

    static constexpr int kMaxDownloads = 6;
    static constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;
    static constexpr int kDeadlineMs = 20000;

    void load(const RemoteImageRequest &request, QSize requested, ImageDeliveryPtr delivery);

    qint64 cacheBytes() const { return m_cache.totalCost(); }
    // Drops every cached picture; downloads on the way still answer their views.
    void clear();

signals:
    void cacheChanged();

private:
    struct Job {
        RemoteImageRequest request;
        QSize requested;
        QList<ImageDeliveryPtr> waiters;
        int cacheGeneration = 0;  // a picture asked for before the cache was cleared is not kept
    };
    void startNext();
    void download(const QString &key);
    void finishDownload(const QString &key, QNetworkReply *reply);
    void finish(const QString &key, const QImage &image);

    QNetworkAccessManager *m_network;
    QCache<QString, QImage> m_cache;
    QHash<QString, Job> m_jobs;
    QQueue<QString> m_waiting;
    int m_downloads = 0;
    int m_cacheGeneration = 0;
};

}  // namespace tovik
