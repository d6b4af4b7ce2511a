/*
 * Gives QML the source texts for outside pictures and box shadows, and sets up the two providers
 * that answer them. Images.source and Images.shadow load or draw nothing themselves: the engine
 * passes the text to its provider when an item shows it. The cache figures and clearing go
 * straight to the shared loader.
 */
#include "ui_kit/images_singleton.h"

#include "core/setting_values.h"
#include "ui_kit/blur.h"
#include "ui_kit/image_loader.h"
#include "ui_kit/remote_image_provider.h"

#include <QQmlEngine>
#include <cmath>

namespace tovik {

QImage ShadowImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    // The id alone describes the shadow, so the requested size plays no part.
    QImage image = boxShadowFromId(id);
    if (size)
        *size = image.size();
    return image;
}

void registerImageProviders(QQmlEngine &engine, ImageLoader &loader)
{
    // Adding an id a second time would replace the engine's provider, so one already there is
    // kept. The engine owns what it is given.
    if (!engine.imageProvider(QLatin1String(RemoteImageProvider::kId)))
        engine.addImageProvider(QLatin1String(RemoteImageProvider::kId), new RemoteImageProvider(loader));
    if (!engine.imageProvider(QLatin1String(ShadowImageProvider::kId)))
        engine.addImageProvider(QLatin1String(ShadowImageProvider::kId), new ShadowImageProvider);
}

Images::Images(ImageLoader &loader, QObject *parent) : QObject(parent), m_loader(loader)
{
    connect(&loader, &ImageLoader::cacheChanged, this, &Images::cacheChanged);
    const SettingValues &settings = SettingValues::of(SettingsService::instance());
    // Posters depend on both settings, so a change of either makes QML read postersShown again.
    connect(&settings, &SettingValues::loadPostersChanged, this, &Images::postersShownChanged);
    connect(&settings, &SettingValues::dataSaverChanged, this, &Images::postersShownChanged);
}

Images *Images::create(QQmlEngine *engine, QJSEngine *)
{
    ImageLoader &loader = ImageLoader::instance();
    // Done before the object is handed out, so a source made by it finds its provider.
    registerImageProviders(*engine, loader);
    return new Images(loader);
}

bool Images::postersShown() const
{
    return SettingsService::instance().postersEnabled();
}

QString Images::source(const QString &address, qreal cornerRatio) const
{
    return remoteImageSource(address, postersShown(), cornerRatio);
}

QString Images::shadow(qreal width, qreal height, qreal radius, qreal blur, const QColor &color) const
{
    if (width <= 0 || height <= 0)
        return QString();
    return boxShadowSource(QSize(int(std::round(width)), int(std::round(height))), radius, blur, color);
}

int Images::shadowExtent(qreal blur) const
{
    return blurExtent(blur);
}

qint64 Images::cacheBytes() const
{
    return m_loader.cacheBytes();
}

void Images::clear()
{
    m_loader.clear();
}

}  // namespace tovik
