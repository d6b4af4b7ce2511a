#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QQuickWindow>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace tovik {

// One colour of the standard controls' palette: the role's name as Qt Quick's
// palette spells it, and whether it is the disabled group's colour.
struct PaletteColor {
    const char *role;
    QColor color;
    bool disabled = false;
};

// The dark colour scheme the standard controls (buttons, fields, dialogs,
// tooltips) take, generated from the seed colour for a dark background.
QList<PaletteColor> darkPaletteColors(QColor seed);

// The kit's colours and the user's text scale. Every text goes through UiText,
// which multiplies its size by `uiScale` (Qt Quick has no global text scale).
class Theme : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor pageBase READ pageBase CONSTANT)
    Q_PROPERTY(QColor lightGold READ lightGold CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor darkGold READ darkGold CONSTANT)
    Q_PROPERTY(QColor playMark READ playMark CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor dockDivider READ dockDivider CONSTANT)
    Q_PROPERTY(QColor highlightGold READ highlightGold CONSTANT)
    Q_PROPERTY(QColor favoriteRed READ favoriteRed CONSTANT)
    Q_PROPERTY(QColor cardGlowBorder READ cardGlowBorder CONSTANT)
    Q_PROPERTY(QVariantList ease READ ease CONSTANT)
    Q_PROPERTY(QVariantList easeOut READ easeOut CONSTANT)
    Q_PROPERTY(qreal uiScale READ uiScale NOTIFY uiScaleChanged)
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Theme(QObject *parent = nullptr);

    QColor pageBase() const;
    QColor lightGold() const;
    QColor gold() const;
    QColor darkGold() const;
    QColor playMark() const;
    QColor accent() const;
    QColor dockDivider() const;
    // Hover and selection; the favourite heart; the border of a hovered card.
    QColor highlightGold() const { return QColor::fromRgba(0xE0C07A12); }
    QColor favoriteRed() const { return QColor::fromRgba(0xFFFF1F3D); }
    QColor cardGlowBorder() const { return QColor::fromRgba(0x6BFFFFFF); }
    // Curves for Easing.Bezier: easing.bezierCurve: Theme.ease
    QVariantList ease() const { return {0.25, 0.1, 0.25, 1.0, 1.0, 1.0}; }
    QVariantList easeOut() const { return {0.0, 0.0, 0.58, 1.0, 1.0, 1.0}; }
    qreal uiScale() const { return m_uiScale; }

    // Gives the window (and so every popup in it) the dark scheme, and the
    // standard buttons the click cursor. Main.qml calls it once.
    Q_INVOKABLE void applyTo(QQuickWindow *window);

signals:
    void uiScaleChanged();

private:
    void readUiScale();

    qreal m_uiScale = 1.0;
};

}  // namespace tovik
