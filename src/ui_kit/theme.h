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
    Q_PROPERTY(QColor activeGold READ activeGold CONSTANT)
    Q_PROPERTY(QColor hoverGold READ hoverGold CONSTANT)
    Q_PROPERTY(QColor orangeAccent READ orangeAccent CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor liveRed READ liveRed CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor neutralStripe READ neutralStripe CONSTANT)
    Q_PROPERTY(QColor panelBase READ panelBase CONSTANT)
    Q_PROPERTY(QColor panelHover READ panelHover CONSTANT)
    Q_PROPERTY(QColor headerBase READ headerBase CONSTANT)
    Q_PROPERTY(QColor tileBase READ tileBase CONSTANT)
    Q_PROPERTY(QColor rowBase READ rowBase CONSTANT)
    Q_PROPERTY(QColor cardBase READ cardBase CONSTANT)
    Q_PROPERTY(QColor fieldBase READ fieldBase CONSTANT)
    Q_PROPERTY(QColor trackGrey READ trackGrey CONSTANT)
    Q_PROPERTY(QColor chipBase READ chipBase CONSTANT)
    Q_PROPERTY(QColor labelGrey READ labelGrey CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor infoText READ infoText CONSTANT)
    Q_PROPERTY(QColor sectionText READ sectionText CONSTANT)
    Q_PROPERTY(QColor softText READ softText CONSTANT)
    Q_PROPERTY(QColor dimText READ dimText CONSTANT)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT)
    Q_PROPERTY(QColor optionText READ optionText CONSTANT)
    Q_PROPERTY(QColor fieldIcon READ fieldIcon CONSTANT)
    Q_PROPERTY(QColor idleBorder READ idleBorder CONSTANT)
    Q_PROPERTY(QColor faintMark READ faintMark CONSTANT)
    Q_PROPERTY(QColor offTrack READ offTrack CONSTANT)
    Q_PROPERTY(QColor glassBorder READ glassBorder CONSTANT)
    Q_PROPERTY(QColor pillBorder READ pillBorder CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor softBorder READ softBorder CONSTANT)
    Q_PROPERTY(QColor frameFill READ frameFill CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor tileBorder READ tileBorder CONSTANT)
    Q_PROPERTY(QColor faintBorder READ faintBorder CONSTANT)
    Q_PROPERTY(QColor faintFill READ faintFill CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor pickerScrim READ pickerScrim CONSTANT)
    Q_PROPERTY(QColor posterShade READ posterShade CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor glowShadow READ glowShadow CONSTANT)
    Q_PROPERTY(QColor hudShadow READ hudShadow CONSTANT)
    Q_PROPERTY(QColor cardShadow READ cardShadow CONSTANT)
    Q_PROPERTY(QColor darkGlass READ darkGlass CONSTANT)
    Q_PROPERTY(QColor panelShadow READ panelShadow CONSTANT)
    Q_PROPERTY(QColor buttonShadow READ buttonShadow CONSTANT)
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
    // Accents: a control that is on or picked (a switch, an option, a slider's fill, a focused
    // field, the player's spinner); a gold fill under the pointer; the warm orange of chips, menu
    // rows and the primary button; a warning or failure line; the live mark; a success mark; a
    // sports card's stripe when its sport names none.
    QColor activeGold() const { return argb(0xFFDE9B2E); }
    QColor hoverGold() const { return argb(0xFFE39B2C); }
    QColor orangeAccent() const { return argb(0xFFFFA24A); }
    QColor warning() const { return argb(0xFFF5A524); }
    QColor liveRed() const { return argb(0xFFE4141F); }
    QColor success() const { return argb(0xFF4ADE80); }
    QColor neutralStripe() const { return argb(0xFF94A3B8); }
    // Bases: settings cards and tabs at rest and hovered; page headers and pickers; tiles and
    // their rows; the live player's rows; subscription cards; text fields and pills; the player's
    // tracks; light chips; the labels on a subscription card.
    QColor panelBase() const { return argb(0xFF050505); }
    QColor panelHover() const { return argb(0xFF101010); }
    QColor headerBase() const { return argb(0xFF08080A); }
    QColor tileBase() const { return argb(0xFF101012); }
    QColor rowBase() const { return argb(0xFF121214); }
    QColor cardBase() const { return argb(0xFF1C1C1C); }
    QColor fieldBase() const { return argb(0xFF262626); }
    QColor trackGrey() const { return argb(0xFF5A5A5A); }
    QColor chipBase() const { return argb(0xFFF1F1F1); }
    QColor labelGrey() const { return argb(0xFFB5B5B5); }
    // Text greys, white over the dark pages, brightest first: values and option labels; info
    // labels; section titles; an option not picked; secondary lines; notes; descriptions, hints
    // and counts; field icons and rings; a resting border or a disabled label.
    QColor secondaryText() const { return white(0.85); }
    QColor infoText() const { return white(214 / 255.0); }
    QColor sectionText() const { return white(0.72); }
    QColor optionText() const { return white(179 / 255.0); }
    QColor softText() const { return white(0.7); }
    QColor dimText() const { return white(0.6); }
    QColor mutedText() const { return white(0.55); }
    QColor fieldIcon() const { return white(138 / 255.0); }
    QColor idleBorder() const { return white(0.4); }
    // Lines and washes, white at low alphas: a scroll thumb or a placeholder's icon; a switch's or
    // slider's track when off; round glass buttons' borders and a field's separators; pills'
    // borders; menus' and panels' outlines; a chip's fill or a dialog's border; a poster frame's
    // fill; dividers; tiles' borders; cards' borders and menu hovers; faint fills; hairline rules.
    QColor faintMark() const { return white(89 / 255.0); }
    QColor offTrack() const { return white(0.18); }
    QColor glassBorder() const { return white(36 / 255.0); }
    QColor pillBorder() const { return white(0.14); }
    QColor outline() const { return white(0.12); }
    QColor softBorder() const { return white(31 / 255.0); }
    QColor frameFill() const { return white(26 / 255.0); }
    QColor divider() const { return white(20 / 255.0); }
    QColor tileBorder() const { return white(0.1); }
    QColor faintBorder() const { return white(0.08); }
    QColor faintFill() const { return white(0.06); }
    QColor hairline() const { return white(14 / 255.0); }
    // Scrims and shadows, black at alphas: the multi-view picker's scrim; the dark end of a
    // poster's shade; a page dimmed behind a dialog, a menu's shadow, a raised label's edge; a
    // card's glow shadow; the player's small shadows; cards' and tabs' shadows; dark glass;
    // panels' shadows; round buttons' shadows.
    QColor pickerScrim() const { return black(0.78); }
    QColor posterShade() const { return black(209 / 255.0); }
    QColor scrim() const { return black(0.6); }
    QColor glowShadow() const { return black(140 / 255.0); }
    QColor hudShadow() const { return argb(0x80000000); }
    QColor cardShadow() const { return black(115 / 255.0); }
    QColor darkGlass() const { return black(107 / 255.0); }
    QColor panelShadow() const { return black(0.45); }
    QColor buttonShadow() const { return black(0.32); }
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
    // QML spells these as "#AARRGGBB" and Qt.rgba(1, 1, 1, alpha); these give the same colours.
    static QColor argb(QRgb value) { return QColor::fromRgba(value); }
    static QColor white(float alpha) { return QColor::fromRgbF(1, 1, 1, alpha); }
    static QColor black(float alpha) { return QColor::fromRgbF(0, 0, 0, alpha); }

    void readUiScale();

    qreal m_uiScale = 1.0;
};

}  // namespace tovik
