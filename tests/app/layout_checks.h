#pragma once

#include "support/missing_glyphs.h"

#include <QFont>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml/qqml.h>
#include <QtQuick/private/qquickwindow_p.h>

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

// Lays the scene out as the next frame will: a view may finish making a
// delegate after a frame, and the rows and layouts inside it take their places
// only when the next frame is prepared.
inline void layOutAsNextFrame(QQuickWindow &window)
{
    QQuickWindowPrivate::get(&window)->polishItems();
}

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

// A delegate a list or grid keeps for reuse: it is left out of the drawing
// (culled) while it still counts as visible, so the view no longer shows it
// at its index.
inline bool isPooledDelegate(QQuickItem *item)
{
    QQuickItem *content = item->parentItem();
    QQuickItem *view = content ? content->parentItem() : nullptr;
    if (!view || !view->inherits("QQuickItemView") || view->property("contentItem").value<QQuickItem *>() != content)
        return false;
    QVariant index = item->property("index");
    if (!index.isValid()) {
        if (QQmlContext *context = qmlContext(item))
            index = context->contextProperty(QStringLiteral("index"));
    }
    if (!index.isValid())
        return false;
    QQuickItem *shown = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, shown), Q_ARG(int, index.toInt()));
    return shown != item;
}

inline void collectShownTexts(QQuickItem *item, const QRectF &window, QList<ShownText> &texts)
{
    if (!item->isVisible() || shownOpacity(item) < 0.05 || isPooledDelegate(item))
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

// Texts that show a translation key instead of its text: a key the tables
// do not know, or a table that was never loaded.
inline QStringList keyTexts(const QList<ShownText> &texts, const std::function<bool(const QString &)> &isKey)
{
    QStringList faults;
    for (const ShownText &text : texts) {
        if (isKey(text.text))
            faults << describe(text) + " is a translation key";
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
            // The same letters in the same box are one text drawn in layers (a
            // star half filled over an empty one); a pixel of touching line
            // boxes is no overlap.
            const bool layered = texts[i].text == texts[j].text && (a.topLeft() - b.topLeft()).manhattanLength() < 1
                && (a.bottomRight() - b.bottomRight()).manhattanLength() < 1;
            if (!layered && both.width() > 1 && both.height() > 1)
                faults << describe(texts[i]) + " overlaps " + describe(texts[j]);
        }
    }
    return faults;
}

// Texts set in a box wider than their letters that do not start at the
// reading side (or sit in the middle). A text the page sets at the end (a
// value after its label) may stay there when it follows the reading
// direction: Qt mirrors an alignment that is set, never one it took from
// the letters, so in right-to-left a mirrored end is one the page set; in
// left-to-right an end that the letters would not give is one the page set.
inline QStringList misalignedTexts(const QList<ShownText> &texts, bool rightToLeft)
{
    QStringList faults;
    const int start = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    for (const ShownText &text : texts) {
        const QQuickItem *item = text.item;
        if (item->width() - item->boundingRect().width() < 2)
            continue;
        const int alignment = item->property("effectiveHorizontalAlignment").toInt();
        const int declared = item->property("horizontalAlignment").toInt();
        const int byLetters = text.text.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
        const bool endSetByPage = rightToLeft ? alignment != declared : declared != byLetters;
        if (alignment != start && alignment != Qt::AlignHCenter && !endSetByPage)
            faults << describe(text) + " starts at the wrong side";
    }
    return faults;
}

// Visible text items holding text in a box of no width or height: the text
// is drawn outside any room laid out for it, or not at all.
inline void collectEmptyBoxTexts(QQuickItem *item, QStringList &faults)
{
    if (!item->isVisible() || shownOpacity(item) < 0.05 || isPooledDelegate(item))
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty()
        && (item->width() < 1 || item->height() < 1)) {
        faults << "\"" + item->property("text").toString() + "\" is in a box of " + QString::number(item->width()) + "x"
                + QString::number(item->height());
    }
    for (QQuickItem *child : item->childItems())
        collectEmptyBoxTexts(child, faults);
}

inline QStringList emptyBoxTexts(QQuickWindow &window)
{
    QStringList faults;
    collectEmptyBoxTexts(window.contentItem(), faults);
    return faults;
}

// Controls reached by Tab that lie partly outside the window with no list or
// page around them that could scroll them into view.
inline void collectUnreachable(QQuickItem *item, const QRectF &window, bool scrolls, QStringList &faults)
{
    if (!item->isVisible() || shownOpacity(item) < 0.05 || isPooledDelegate(item))
        return;
    scrolls = scrolls || item->inherits("QQuickFlickable");
    if (!scrolls && item->activeFocusOnTab() && item->width() > 0 && item->height() > 0) {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (!window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect)) {
            faults << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 lies outside the window")
                          .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName())
                          .arg(rect.x(), 0, 'f', 0)
                          .arg(rect.y(), 0, 'f', 0)
                          .arg(rect.width(), 0, 'f', 0)
                          .arg(rect.height(), 0, 'f', 0);
        }
    }
    for (QQuickItem *child : item->childItems())
        collectUnreachable(child, window, scrolls, faults);
}

inline QStringList unreachableControls(QQuickWindow &window)
{
    QStringList faults;
    collectUnreachable(window.contentItem(), QRectF(0, 0, window.width(), window.height()), false, faults);
    return faults;
}

}  // namespace tovik::test
