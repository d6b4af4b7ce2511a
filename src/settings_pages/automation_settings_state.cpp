/*
 * Words the age of the last refresh, taking its time from the settings and the present from the
 * services' clock.
 */
#include "settings_pages/automation_settings_state.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"

namespace tovik {

QString lastRefreshAgeText(const std::optional<QDateTime> &last, const QDateTime &now)
{
    if (!last)
        return tovik::tr(QStringLiteral("automation_not_refreshed_yet"));
    // The division drops the remainder, so 119 seconds make 1 minute. A last refresh later than
    // `now` gives zero or less and reads as just now.
    const qint64 minutes = last->msecsTo(now) / 60000;
    if (minutes < 1)
        return tovik::tr(QStringLiteral("automation_just_now"));
    if (minutes < 60)
        return trCount(QStringLiteral("automation_0_minutes_ago"), minutes);
    // Days are tested before hours: 1439 minutes fall through to 23 hours, 1440 make 1 day.
    if (minutes >= 24 * 60)
        return trCount(QStringLiteral("automation_0_days_ago"), minutes / (24 * 60));
    return trCount(QStringLiteral("automation_0_hours_ago"), minutes / 60);
}

AutomationSettingsState::AutomationSettingsState(QObject *parent) : SettingsPageState(parent) {}

QString AutomationSettingsState::lastRefreshText() const
{
    const SettingsPageServices *given = services();
    if (!given)
        return {};
    return lastRefreshAgeText(given->settingsService().lastRefreshTime(), given->clockService().now());
}

}  // namespace tovik
