#include "ui_kit/theme.h"

#include "core/settings_service.h"
#include "ui_kit/brand_colors.h"

#include <cmath>

namespace tovik {

Theme::Theme(QObject *parent) : QObject(parent)
{
    readUiScale();
    connect(&SettingsService::instance(), &SettingsService::changed, this, &Theme::readUiScale);
}

QColor Theme::pageBase() const { return QColor::fromRgba(brand::pageBase); }
QColor Theme::lightGold() const { return QColor::fromRgba(brand::lightGold); }
QColor Theme::gold() const { return QColor::fromRgba(brand::gold); }
QColor Theme::darkGold() const { return QColor::fromRgba(brand::darkGold); }
QColor Theme::playMark() const { return QColor::fromRgba(brand::playMark); }
QColor Theme::accent() const { return QColor::fromRgba(brand::accent); }
QColor Theme::dockDivider() const { return QColor::fromRgba(brand::dockDivider); }

void Theme::readUiScale()
{
    const double stored = SettingsService::instance().doubleValue(setting::uiScale);
    // A damaged value must not make every text vanish.
    const qreal scale = std::isfinite(stored) && stored > 0 ? stored : 1.0;
    if (scale == m_uiScale)
        return;
    m_uiScale = scale;
    emit uiScaleChanged();
}

}  // namespace tovik
