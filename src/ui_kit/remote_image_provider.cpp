#include "ui_kit/remote_image_provider.h"

#include <QMetaObject>

namespace tovik {

RemoteImageResponse::RemoteImageResponse(ImageDeliveryPtr delivery) : m_delivery(std::move(delivery))
{
    m_delivery->attach(this);
}

RemoteImageResponse::~RemoteImageResponse()
{
    m_delivery->detach();
}

QQuickTextureFactory *RemoteImageResponse::textureFactory() const
{
    QMutexLocker lock(&m_mutex);
    return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
}

QString RemoteImageResponse::errorString() const
{
    QMutexLocker lock(&m_mutex);
    // No address here: it may hold a user name.
    return m_failed ? QStringLiteral("picture not available") : QString();
}

void RemoteImageResponse::cancel()
{
    m_delivery->cancel();
    // The engine deletes a response only on its `finished`, on the reader thread that asks
    // here and stops with its view: answer now, not once that thread may be gone.
    m_delivery->deliver(QImage());
}

void RemoteImageResponse::setResult(const QImage &image)
{
    QMutexLocker lock(&m_mutex);
    m_image = image;
    m_failed = image.isNull();
}

QQuickImageResponse *RemoteImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto delivery = std::make_shared<ImageDelivery>();
    auto *response = new RemoteImageResponse(delivery);
    QMetaObject::invokeMethod(
        &m_loader,
        [loader = &m_loader, request = remoteImageRequest(id), requestedSize, delivery] {
            loader->load(request, requestedSize, delivery);
        },
        Qt::QueuedConnection);
    return response;
}

}  // namespace tovik
