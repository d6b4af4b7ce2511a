#pragma once

#include "ui_kit/image_loader.h"

#include <QQuickAsyncImageProvider>
#include <QQuickImageResponse>

namespace tovik {

// The answer to one image://remote/ request.
class RemoteImageResponse : public QQuickImageResponse {
    Q_OBJECT

public:
    explicit RemoteImageResponse(ImageDeliveryPtr delivery);
    ~RemoteImageResponse() override;

    QQuickTextureFactory *textureFactory() const override;
    QString errorString() const override;
    void cancel() override;

    // Called by the delivery, under its lock.
    void setResult(const QImage &image);

private:
    ImageDeliveryPtr m_delivery;
    mutable QMutex m_mutex;
    QImage m_image;
    bool m_failed = false;
};

// "image://remote/<id>" for an id of remoteImageId(); sources come from
// Images.source(address), which gives "" when posters are off.
class RemoteImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char *kId = "remote";
    explicit RemoteImageProvider(ImageLoader &loader) : m_loader(loader) {}
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    ImageLoader &m_loader;
};

}  // namespace tovik
