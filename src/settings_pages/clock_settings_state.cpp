/*
 * Builds the clock page's sample line: preview() gathers the current time and the two chosen
 * formats, and clockPreviewText() joins them.
 */
#include "settings_pages/clock_settings_state.h"

#include "core/clock.h"
#include "core/clock_texts.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"

namespace tovik {

QString clockPreviewText(const QDateTime &at, bool clock24, const QString &dateFormat)
{
    // The escape is a middle dot, set between two spaces on each side.
    return clockText(at.time(), clock24) + QStringLiteral("  \u00B7  ") + homeDateText(at.date(), dateFormat);
}

ClockSettingsState::ClockSettingsState(QObject *parent) : SettingsPageState(parent) {}

QString ClockSettingsState::preview() const
{
    const SettingsPageServices *given = services();
    // Without services there is neither a clock nor settings to read, so the preview is empty.
    if (!given)
        return {};
    const SettingsService &settings = given->settingsService();
    return clockPreviewText(given->clockService().now(), settings.boolValue(setting::clock24),
                            settings.stringValue(setting::dateFormat));
}

}  // namespace tovik
