/*
 * Measures the subtitle text, fits the item around it and paints it. A new text or lift leads to
 * relayout(), which wraps by the parent's width and sets size, place and visibility. paint()
 * builds the layout afresh at the width found there, so both must use the same font and wrapping.
 */
#include "playback/subtitle_band.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace tovik {

namespace {

constexpr qreal kFontPixels = 32;
constexpr qreal kLineHeight = kFontPixels * 1.4;
constexpr qreal kSideInset = 16;
constexpr qreal kBottomInset = 24;
const QColor kBandColour(0, 0, 0, 0xAA);

QFont subtitleFont()
{
    QFont font;
    font.setPixelSize(int(kFontPixels));
    font.setWeight(QFont::Normal);
    return font;
}

// Breaks the text into lines of at most `width`; gives the widest line.
qreal layoutLines(QTextLayout &layout, qreal width)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    int row = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++row) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, row * kLineHeight + (kLineHeight - line.height()) / 2));
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

QString displayText(const QString &text)
{
    QString shown = text.trimmed();
    // QTextLayout breaks lines at the separator character, not at a newline.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

}  // namespace

SubtitleBand::SubtitleBand(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setVisible(false);
}

void SubtitleBand::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void SubtitleBand::relayout()
{
    const QString shown = displayText(m_text);
    const QQuickItem *area = parentItem();
    if (shown.isEmpty() || !area || area->width() <= 2 * kSideInset) {
        setVisible(false);
        return;
    }
    QTextLayout layout(shown, subtitleFont());
    const qreal available = area->width() - 2 * kSideInset;
    // Rounded up, because a narrower item would make paint() wrap the widest line once more.
    const qreal width = std::ceil(layoutLines(layout, available));
    const qreal height = layout.lineCount() * kLineHeight;
    setSize(QSizeF(width, height));
    setPosition(QPointF(kSideInset + (available - width) / 2, area->height() - kBottomInset - m_lift - height));
    setVisible(true);
    update();
}

void SubtitleBand::setLift(qreal lift)
{
    // qFuzzyCompare works on relative differences and is of no use near zero, hence the shift by
    // one.
    if (qFuzzyCompare(lift + 1, m_lift + 1))
        return;
    m_lift = lift;
    relayout();
}

void SubtitleBand::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), kBandColour);
    QTextLayout layout(displayText(m_text), subtitleFont());
    layoutLines(layout, width());
    painter->setPen(Qt::white);
    layout.draw(painter, QPointF(0, 0));
}

}  // namespace tovik
