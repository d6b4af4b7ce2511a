#pragma once

#include "ui_kit/brand_painters.h"
#include "ui_kit/svg_icon.h"

#include <QFuture>
#include <QImage>
#include <QQuickPaintedItem>

namespace tovik {

// A painted mark whose implicit size is `size` x `size`.
class SizedMark : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    QML_ANONYMOUS

public:
    explicit SizedMark(QQuickItem *parent = nullptr);
    qreal size() const { return m_size; }
    void setSize(qreal size);

signals:
    void sizeChanged();

private:
    qreal m_size = 0;
};

// The app-icon tile: a gold rounded square with a brown play mark.
class AppLogoMark : public tovik::SizedMark {  // qualified so the QML tools find the base
    Q_OBJECT
    QML_ELEMENT

public:
    using SizedMark::SizedMark;
    void paint(QPainter *painter) override;
};

// A gold disc with a person cut out of it.
class AvatarDisc : public tovik::SizedMark {  // qualified so the QML tools find the base
    Q_OBJECT
    QML_ELEMENT

public:
    using SizedMark::SizedMark;
    void paint(QPainter *painter) override;
};

// The page background; fill a page with it (anchors.fill: parent). It is one
// texture of its own, so changes of the page above do not repaint it. The
// picture is painted on a worker thread as soon as the size and the tone are
// known, while the rest of the page is built; the scene graph waits for it
// only when it is not done by then.
class AppBackground : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(tovik::BackgroundTone::Value tone READ tone WRITE setTone NOTIFY toneChanged)
    QML_ELEMENT

public:
    explicit AppBackground(QQuickItem *parent = nullptr);
    BackgroundTone::Value tone() const { return m_tone; }
    void setTone(BackgroundTone::Value tone);

signals:
    void toneChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;

private:
    void repaint();

    BackgroundTone::Value m_tone = BackgroundTone::Plain;
    // What the latest picture was asked for, and the picture.
    QSize m_pictureSize;
    QSize m_textureSize;
    BackgroundTone::Value m_pictureTone = BackgroundTone::Plain;
    QFuture<QImage> m_picture;
    bool m_pictureShown = false;
};

// The grain texture repeated over the whole item.
class GrainLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GrainLayer(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

// The app glyph and the word "TOVIK" in Michroma, in one row as narrow as it
// fits. Needs registerUiKitFonts() to have run.
class Wordmark : public tovik::SizedMark {  // qualified so the QML tools find the base
    Q_OBJECT
    QML_ELEMENT

public:
    explicit Wordmark(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

private:
    void updateImplicitSize();
};

// The settings section icon turning with `animation` (1.0 is one turn); the
// bottom dock drives it.
class SettingsGearButton : public tovik::SvgIcon {  // qualified so the QML tools find the base
    Q_OBJECT
    Q_PROPERTY(qreal animation READ animation WRITE setAnimation NOTIFY animationChanged)
    QML_ELEMENT

public:
    explicit SettingsGearButton(QQuickItem *parent = nullptr);
    qreal animation() const { return m_animation; }
    void setAnimation(qreal animation);

signals:
    void animationChanged();

private:
    qreal m_animation = 0;
};

}  // namespace tovik
