#pragma once

#include "support/missing_glyphs.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

namespace tovik::test {

// A text as the viewer sees it: where its letters are drawn and the part of
// the window its clipping ancestors leave it.
struct ShownText {
    QQuickItem *item = nullptr;
    QString text;
    QRectF drawn;
    QRectF room;
    bool scrolls = false;  // inside a list or strip that moves its content
};

inline qreal shownOpacity(const QQuickItem *item)
{
    qreal opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// The part of the window left to `item` by the ancestors that clip, and
// whether one of them scrolls.
inline QRectF roomOf(const QQuickItem *item, const QRectF &window, bool *scrolls)
{
    QRectF room = window;
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable"))
            *scrolls = true;
        if (up->clip())
            room &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
    }
    return room;
}

inline void collectShownTexts(QQuickItem *item, const QRectF &window, QList<ShownText> &texts)
{
    if (!item->isVisible() || shownOpacity(item) < 0.05)
        return;
    if (item->inherits("QQuickText")) {
        ShownText shown;
        shown.item = item;
        shown.text = item->property("text").toString();
        // A text's bounding rectangle is where its laid-out lines are, after alignment.
        shown.drawn = item->mapRectToScene(item->boundingRect());
        shown.room = roomOf(item, window, &shown.scrolls);
        if (!shown.text.trimmed().isEmpty() && shown.room.intersects(shown.drawn))
            texts << shown;
    }
    for (QQuickItem *child : item->childItems())
        collectShownTexts(child, window, texts);
}

inline QList<ShownText> shownTexts(QQuickWindow &window)
{
    QList<ShownText> texts;
    collectShownTexts(window.contentItem(), QRectF(0, 0, window.width(), window.height()), texts);
    return texts;
}

inline QString describe(const ShownText &text)
{
    const QRectF r = text.drawn;
    return QStringLiteral("\"%1\" at %2,%3 %4x%5")
        .arg(text.text)
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0);
}

// Texts drawn with a missing-glyph box.
inline QStringList boxedTexts(const QList<ShownText> &texts)
{
    QStringList faults;
    for (const ShownText &text : texts) {
        const QString missing = missingGlyphs(text.text, text.item->property("font").value<QFont>());
        if (!missing.isEmpty())
            faults << describe(text) + " has no glyph for " + missing;
    }
    return faults;
}

// Texts shortened with an ellipsis or cut by the edge of what holds them. A
// moving list may cut what it scrolls past its edge, and names that come
// from the provider may be shortened; interface texts may not.
inline QStringList cutTexts(const QList<ShownText> &texts, const std::function<bool(const QString &)> &mayShorten)
{
    QStringList faults;
    for (const ShownText &text : texts) {
        const bool fromProvider = mayShorten && mayShorten(text.text);
        if (text.item->property("truncated").toBool() && !fromProvider)
            faults << describe(text) + " is shortened";
        // Half a pixel of slack for rounding after scaling.
        const QRectF room = text.room.adjusted(-0.5, -0.5, 0.5, 0.5);
        if (!text.scrolls && !room.contains(text.drawn))
            faults << describe(text) + " is cut by the edge at " + QString::number(text.room.x()) + ","
                    + QString::number(text.room.y()) + " " + QString::number(text.room.width()) + "x"
                    + QString::number(text.room.height());
    }
    return faults;
}

// Pairs of texts whose letters are drawn over each other.
inline QStringList overlappingTexts(const QList<ShownText> &texts)
{
    QStringList faults;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF a = texts[i].drawn & texts[i].room;
            const QRectF b = texts[j].drawn & texts[j].room;
            const QRectF both = a & b;
            // A pixel of touching line boxes is no overlap.
            if (both.width() > 1 && both.height() > 1)
                faults << describe(texts[i]) + " overlaps " + describe(texts[j]);
        }
    }
    return faults;
}

// Texts set in a box wider than their letters that do not start at the
// reading side (or sit in the middle).
inline QStringList misalignedTexts(const QList<ShownText> &texts, bool rightToLeft)
{
    QStringList faults;
    const int start = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    for (const ShownText &text : texts) {
        const QQuickItem *item = text.item;
        if (item->width() - item->boundingRect().width() < 2)
            continue;
        const int alignment = item->property("effectiveHorizontalAlignment").toInt();
        if (alignment != start && alignment != Qt::AlignHCenter)
            faults << describe(text) + " starts at the wrong side";
    }
    return faults;
}

}  // namespace tovik::test
