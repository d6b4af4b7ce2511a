#include "ui_kit/remote_image_provider.h"

#include <QMetaObject>

namespace tovik {

RemoteImageResponse::RemoteImageResponse(ImageDeliveryPtr delivery, ImageLoader &loader)
    : m_delivery(std::move(delivery)), m_loader(loader)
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
    // The engine still waits for `finished`; answer from the loader's thread.
    QMetaObject::invokeMethod(&m_loader, [delivery = m_delivery] { delivery->deliver(QImage()); },
                              Qt::QueuedConnection);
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
    auto *response = new RemoteImageResponse(delivery, m_loader);
    const QString address = addressFromImageId(id);
    QMetaObject::invokeMethod(
        &m_loader, [loader = &m_loader, address, requestedSize, delivery] { loader->load(address, requestedSize, delivery); },
        Qt::QueuedConnection);
    return response;
}

}  // namespace tovik
