/*
 * Supplies the colours of the standard controls, the brand colours and the text scale.
 * darkPaletteColors() derives a list of roles mostly from one seed's hue, and applyTo() writes
 * that list onto the window's palette. The scale follows SettingsService: it is read on
 * construction and again at each change signal, and uiScaleChanged goes out only for a new value.
 */
#include "ui_kit/theme.h"

#include "core/settings_service.h"
#include "ui_kit/brand_colors.h"
#include "ui_kit/button_cursor.h"

#include <QQuickWindow>
#include <cmath>

namespace tovik {

namespace {

// The colour the standard controls' scheme grows from.
constexpr QRgb kSchemeSeed = 0xFF5B6CFF;

// The seed's hue at a chosen saturation and lightness (0 to 1).
QColor tone(const QColor &seed, double saturation, double lightness)
{
    // The seed's own saturation and lightness are dropped. 0xFF5B6CFF has a hue of about 0.65 (234
    // degrees), so saturation 1.0 with lightness 0.86 gives a pale blue.
    return QColor::fromHslF(seed.hslHueF(), saturation, lightness);
}

}  // namespace

QList<PaletteColor> darkPaletteColors(QColor seed)
{
    const QColor primary = tone(seed, 1.0, 0.86);
    const QColor onSurface = tone(seed, 0.2, 0.91);
    const QColor muted = tone(seed, 0.12, 0.62);
    const QColor dimmed = tone(seed, 0.08, 0.45);
    // Role names must match the palette's property names, since applyTo() sets them as text. Rows
    // ending in true go to the disabled group, so a role may stand here twice.
    return {
        {"window", QColor::fromRgba(brand::pageBase)},
        {"windowText", onSurface},
        {"base", tone(seed, 0.14, 0.10)},
        {"alternateBase", tone(seed, 0.14, 0.14)},
        {"text", onSurface},
        {"placeholderText", muted},
        {"button", tone(seed, 0.18, 0.24)},
        {"buttonText", onSurface},
        {"brightText", QColor(Qt::white)},
        {"light", tone(seed, 0.18, 0.36)},
        {"midlight", tone(seed, 0.18, 0.30)},
        {"mid", tone(seed, 0.16, 0.18)},
        {"dark", tone(seed, 0.14, 0.08)},
        {"shadow", QColor(Qt::black)},
        {"highlight", primary},
        {"highlightedText", tone(seed, 0.6, 0.16)},
        {"link", primary},
        {"linkVisited", tone(seed, 0.7, 0.76)},
        {"toolTipBase", tone(seed, 0.14, 0.20)},
        {"toolTipText", onSurface},
        {"windowText", dimmed, true},
        {"text", dimmed, true},
        {"buttonText", dimmed, true},
        {"button", tone(seed, 0.10, 0.15), true},
        {"highlight", tone(seed, 0.10, 0.30), true},
        {"highlightedText", dimmed, true},
    };
}

Theme::Theme(QObject *parent) : QObject(parent)
{
    readUiScale();
    connect(&SettingsService::instance(), &SettingsService::changed, this, &Theme::readUiScale);
}

QColor Theme::pageBase() const
{
    // fromRgba() keeps the alpha byte, which the QColor(QRgb) constructor would ignore.
    return QColor::fromRgba(brand::pageBase);
}
QColor Theme::lightGold() const
{
    return QColor::fromRgba(brand::lightGold);
}
QColor Theme::gold() const
{
    return QColor::fromRgba(brand::gold);
}
QColor Theme::darkGold() const
{
    return QColor::fromRgba(brand::darkGold);
}
QColor Theme::playMark() const
{
    return QColor::fromRgba(brand::playMark);
}
QColor Theme::accent() const
{
    return QColor::fromRgba(brand::accent);
}
QColor Theme::dockDivider() const
{
    return QColor::fromRgba(brand::dockDivider);
}

void Theme::readUiScale()
{
    const double stored = SettingsService::instance().doubleValue(setting::uiScale);
    // A damaged value must not make every text vanish.
    const qreal scale = std::isfinite(stored) && stored > 0 ? stored : 1.0;
    // Compared after the fallback: a stored 0, -2 or NaN reads as 1.0, so a change from one to
    // another emits nothing.
    if (scale == m_uiScale)
        return;
    m_uiScale = scale;
    emit uiScaleChanged();
}

void Theme::applyTo(QQuickWindow *window)
{
    if (!window)
        return;
    // The window's palette reaches its items and, through the application
    // window, its popups; Qt Quick spells each role as a property.
    QObject *palette = window->property("palette").value<QObject *>();
    // The disabled colours live in an object of their own inside the palette. If either object is
    // absent, neither colours nor cursor are applied.
    QObject *disabled = palette ? palette->property("disabled").value<QObject *>() : nullptr;
    if (!palette || !disabled)
        return;
    for (const PaletteColor &entry : darkPaletteColors(QColor::fromRgba(kSchemeSeed)))
        (entry.disabled ? disabled : palette)->setProperty(entry.role, entry.color);
    new ButtonCursor(*window);
}

}  // namespace tovik
