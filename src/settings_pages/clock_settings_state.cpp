#include "settings_pages/clock_settings_state.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"

namespace tovik {

namespace {
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
}  // namespace

QString clockPreviewText(const QDateTime &at, bool clock24, const QString &dateFormat)
{
    const QTime time = at.time();
    const QDate date = at.date();
    QString text;
    if (clock24) {
        text = twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
    } else {
        const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        text = QString::number(hour) + QLatin1Char(':') + twoDigits(time.minute())
            + tovik::tr(time.hour() >= 12 ? QStringLiteral("clock_pm") : QStringLiteral("clock_am"));
    }
    text += QStringLiteral("  \u00B7  ");
    if (dateFormat == QLatin1String("numeric"))
        text += twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) + QLatin1Char('.');
    else
        text += fullMonthName(date.month()) + QLatin1Char(' ') + twoDigits(date.day()) + QLatin1Char('.');
    return text + QString::number(date.year());
}

ClockSettingsState::ClockSettingsState(QObject *parent) : SettingsPageState(parent) {}

QString ClockSettingsState::preview() const
{
    const SettingsPagesServices *given = services();
    if (!given)
        return {};
    const SettingsService &settings = given->settingsService();
    return clockPreviewText(given->clockService().now(), settings.boolValue(setting::clock24),
                            settings.stringValue(setting::dateFormat));
}

}  // namespace tovik
