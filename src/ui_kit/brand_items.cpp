/*
 * Puts the brand painters on screen as Qt Quick items. The marks paint directly, and a change of
 * their size sets the implicit size before the signal that asks for a repaint. The background
 * works in two steps: repaint() notes what is wanted and starts a worker, then updatePaintNode()
 * turns the worker's image into a texture once. The wordmark measures and paints with the same
 * fixed-size font, so its width and its outlines scale together.
 */
#include "ui_kit/brand_items.h"

#include "ui_kit/brand_colors.h"
#include "ui_kit/icons.h"
#include "ui_kit/svg_raster_cache.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent>
#include <cmath>

namespace tovik {

namespace {

const QString kWord = QStringLiteral("TOVIK");

// The word is laid out at a large size and scaled down, so fractional font
// sizes such as 17.64 px stay exact.
constexpr int kLayoutPixelSize = 100;

QFont wordmarkLayoutFont()
{
    QFont font(QStringLiteral("Michroma"));
    font.setPixelSize(kLayoutPixelSize);
    const WordmarkMetrics unit = wordmarkMetrics(1.0);
    // Spacing has to grow with the layout size: 100 * 0.09 / 0.42 gives about 21.4 px between
    // letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLayoutPixelSize * unit.letterSpacing / unit.fontPixelSize);
    return font;
}

double wordWidth(double fontPixelSize)
{
    return QFontMetricsF(wordmarkLayoutFont()).horizontalAdvance(kWord) * fontPixelSize / kLayoutPixelSize;
}

}  // namespace

SizedMark::SizedMark(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Needed even when the item has an explicit width and height, as a new size then changes no
    // geometry and Wordmark paints from size().
    connect(this, &SizedMark::sizeChanged, this, [this] { update(); });
}

void SizedMark::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    // Set before the signal, because Wordmark's slot replaces this square with its own wider row.
    setImplicitSize(size, size);
    emit sizeChanged();
}

void AppLogoMark::paint(QPainter *painter)
{
    paintLogoTile(*painter, {width(), height()});
}

void AvatarDisc::paint(QPainter *painter)
{
    paintAvatarDisc(*painter, {width(), height()});
}

AppBackground::AppBackground(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void AppBackground::setTone(BackgroundTone::Value tone)
{
    if (tone == m_tone)
        return;
    m_tone = tone;
    repaint();
    emit toneChanged();
}

void AppBackground::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the picture.
    if (newGeometry.size() != oldGeometry.size())
        repaint();
}

void AppBackground::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Without a window repaint() does nothing, so entering one is what starts a picture for an
    // item that already has its size. A new pixel ratio changes the texture size alone.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        repaint();
}

void AppBackground::repaint()
{
    // The sizes a painted item takes: the item's rounded, and the texture's in device pixels.
    const QSize size(qRound(width()), qRound(height()));
    if (!window() || size.isEmpty())
        return;
    const QSize textureSize = size * window()->effectiveDevicePixelRatio();
    // The request is compared, not the result, so a picture still being painted is not started
    // again.
    if (m_picture.isValid() && size == m_pictureSize && textureSize == m_textureSize && m_tone == m_pictureTone)
        return;
    m_pictureSize = size;
    m_textureSize = textureSize;
    m_pictureTone = m_tone;
    m_pictureShown = false;
    const QSizeF area = this->size();
    // A picture asked for earlier and not started yet is not needed any more:
    // while a window is resized, only the latest size counts.
    m_picture.cancel();
    // Captures values and not the item, so the worker touches no member and the item may change or
    // go away meanwhile.
    m_picture = QtConcurrent::run([area, size, textureSize, tone = m_tone] {
        QImage picture(textureSize, QImage::Format_RGBA8888_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // Rounding can make the real scale differ from the pixel ratio: 801 px at 1.25 gives a
        // texture of 1001, so the scale is 1001 / 801.
        painter.scale(qreal(textureSize.width()) / size.width(), qreal(textureSize.height()) / size.height());
        paintAppBackground(painter, area, tone);
        return picture;
    });
    update();
}

// Runs while the GUI thread is blocked, which is why it may read and set the members repaint()
// uses.
QSGNode *AppBackground::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    if (!m_picture.isValid() || width() <= 0 || height() <= 0) {
        // The item has to delete a node it no longer returns.
        delete node;
        return nullptr;
    }
    auto *image = static_cast<QSGImageNode *>(node);
    // A new node, as in another window, takes the picture again.
    if (!image) {
        image = window()->createImageNode();
        // The node frees its texture when it gets another or is deleted.
        image->setOwnsTexture(true);
        image->setFiltering(QSGTexture::Linear);
        m_pictureShown = false;
    }
    if (!m_pictureShown) {
        // result() blocks until the worker is done. The page's base colour has full alpha, so the
        // texture can be marked opaque.
        image->setTexture(window()->createTextureFromImage(m_picture.result(), QQuickWindow::TextureIsOpaque));
        m_pictureShown = true;
    }
    // The rounded size the picture was made for, so that texture pixels match device pixels.
    image->setRect(QRectF(QPointF(0, 0), m_pictureSize));
    return image;
}

GrainLayer::GrainLayer(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void GrainLayer::paint(QPainter *painter)
{
    paintGrain(*painter, {width(), height()});
}

Wordmark::Wordmark(QQuickItem *parent) : SizedMark(parent)
{
    connect(this, &SizedMark::sizeChanged, this, &Wordmark::updateImplicitSize);
}

void Wordmark::updateImplicitSize()
{
    // A size of 42 gives a glyph of 42, a gap of 14.28 and a font of 17.64 px, so the row is 56.28
    // plus the word wide and 42 high.
    const WordmarkMetrics metrics = wordmarkMetrics(size());
    setImplicitSize(metrics.glyphSize + metrics.gap + wordWidth(metrics.fontPixelSize),
                    std::max(metrics.glyphSize, metrics.fontPixelSize));
}

void Wordmark::paint(QPainter *painter)
{
    const WordmarkMetrics metrics = wordmarkMetrics(size());
    if (metrics.glyphSize <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    const double middle = height() / 2;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rasterised in device pixels to stay sharp: 42 at a ratio of 1.25 is 52.5, rounded up to 53,
    // then drawn into the 42 wide box.
    const QImage glyph = SvgRasterCache::instance().image(appIconGlyph(), int(std::ceil(metrics.glyphSize * ratio)));
    painter->drawImage(QRectF(0, middle - metrics.glyphSize / 2, metrics.glyphSize, metrics.glyphSize), glyph);

    // One line as tall as the font size, centred on the row.
    const QFont font = wordmarkLayoutFont();
    const QFontMetricsF layoutMetrics(font);
    const double scale = metrics.fontPixelSize / kLayoutPixelSize;
    // Centres ascent plus descent in the 100 px line. With an ascent of 90 and a descent of 30,
    // say, the baseline is at 80 and the text reaches from -10 to 110.
    const double baseline = (kLayoutPixelSize + layoutMetrics.ascent() - layoutMetrics.descent()) / 2;
    QPainterPath word;
    word.addText(0, baseline, font, kWord);
    const QPointF origin(metrics.glyphSize + metrics.gap, middle - metrics.fontPixelSize / 2);
    // The points are scaled first and then moved, so the origin stays in item units.
    word = QTransform::fromTranslate(origin.x(), origin.y()).scale(scale, scale).map(word);

    const QRectF box(origin, QSizeF(wordWidth(metrics.fontPixelSize), metrics.fontPixelSize));
    QLinearGradient shade(box.topLeft(), box.bottomRight());
    shade.setColorAt(0, QColor::fromRgba(brand::lightGold));
    shade.setColorAt(1, QColor::fromRgba(brand::gold));
    painter->fillPath(word, shade);
}

SettingsGearButton::SettingsGearButton(QQuickItem *parent) : SvgIcon(parent)
{
    setSvg(sectionIcon(QStringLiteral("settings")));
    setSize(30);
}

void SettingsGearButton::setAnimation(qreal animation)
{
    if (qFuzzyCompare(animation, m_animation))
        return;
    m_animation = animation;
    // The turn is clamped to one full circle, while the property keeps the value as given.
    setRotation(360.0 * settingsGearTurn(animation));
    emit animationChanged();
}

}  // namespace tovik
