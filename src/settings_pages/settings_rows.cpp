#include "settings_pages/settings_rows.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "settings_pages/setting_text.h"

#include <algorithm>
#include <cmath>

namespace tovik {

SettingsPagesServices &SettingsPagesServices::shared()
{
    static SettingsPagesServices services;
    return services;
}

SettingsService &SettingsPagesServices::settingsService() const
{
    return settings ? *settings : SettingsService::instance();
}

Clock &SettingsPagesServices::clockService() const
{
    return clock ? *clock : Clock::system();
}

namespace {
SettingsService &settings()
{
    return SettingsPagesServices::shared().settingsService();
}
}  // namespace

SettingsRows::SettingsRows(QObject *parent) : QObject(parent)
{
    connect(&settings(), &SettingsService::changed, this, &SettingsRows::changed);
}

int SettingsRows::revision() const
{
    return settings().revision();
}

bool SettingsRows::flag(const QString &key) const
{
    return settings().boolValue(key);
}

double SettingsRows::number(const QString &key) const
{
    return settings().doubleValue(key);
}

QString SettingsRows::choice(const QString &key) const
{
    return settingChoiceText(settings(), key);
}

void SettingsRows::setFlag(const QString &key, bool value)
{
    settings().setValue(key, value);
}

void SettingsRows::setNumber(const QString &key, double value)
{
    // The slider spans 0 to 100 in steps of 5.
    settings().setValue(key, std::clamp(std::round(value / 5) * 5, 0.0, 100.0));
}

void SettingsRows::pick(const QString &key, const QString &value)
{
    const QVariant stored = settingFromChoiceText(key, value);
    if (stored.isValid())
        settings().setValue(key, stored);
}

int SettingsRows::choiceColumns(double width, int requested) const
{
    return tovik::choiceColumns(width, requested);
}

int SettingsRows::cardGridColumns(double width) const
{
    return tovik::cardGridColumns(width);
}

void SettingsRows::open(const QString &route, const QVariantMap &arguments)
{
    if (SettingsNavigation *navigation = SettingsPagesServices::shared().navigation)
        navigation->open(route, arguments);
}

void SettingsRows::back()
{
    if (SettingsNavigation *navigation = SettingsPagesServices::shared().navigation)
        navigation->back();
}

}  // namespace tovik
