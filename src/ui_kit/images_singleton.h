#pragma once

#include <QColor>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

class ImageLoader;

// Draws the blurred box shadows of image://shadow/ (see boxShadowSource).
class ShadowImageProvider : public QQuickImageProvider {
public:
    static constexpr const char *kId = "shadow";
    ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// Adds the "remote" and "shadow" image providers to an engine once.
void registerImageProviders(QQmlEngine &engine, ImageLoader &loader);

// Outside pictures and cached shadows for QML:
//     Image { source: Images.source(item.logo); sourceSize: ...; cache: false }
// and the memory cache's size and clearing for the settings pages.
class Images : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 cacheBytes READ cacheBytes NOTIFY cacheChanged)
    // Posters are fetched: on, and the data saver off.
    Q_PROPERTY(bool postersShown READ postersShown NOTIFY postersShownChanged)
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Images(ImageLoader &loader, QObject *parent = nullptr);
    static Images *create(QQmlEngine *engine, QJSEngine *);

    // "" when posters are off or the address is not http(s): nothing is requested then.
    // A corner ratio above 0 asks for the picture cut to its box with rounded corners.
    Q_INVOKABLE QString source(const QString &address, qreal cornerRatio = 0) const;
    Q_INVOKABLE QString shadow(qreal width, qreal height, qreal radius, qreal blur, const QColor &color) const;
    Q_INVOKABLE int shadowExtent(qreal blur) const;
    qint64 cacheBytes() const;
    bool postersShown() const;
    Q_INVOKABLE void clear();

signals:
    void cacheChanged();
    void postersShownChanged();

private:
    ImageLoader &m_loader;
};

}  // namespace tovik
