/*
 * Words the stored backdrop blur for a label, reading the setting anew each time; the label is
 * empty without settings.
 */
#include "settings_pages/appearance_settings_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"

#include <cmath>

namespace tovik {

AppearanceSettingsState::AppearanceSettingsState(QObject *parent) : SettingsPageState(parent) {}

QString AppearanceSettingsState::blurLabel() const
{
    if (!settings())
        return {};
    const double blur = settings()->doubleValue(setting::detailBlur);
    // Tested before rounding, so 0.4 shows as "0" and not as off.
    if (blur == 0)
        return tovik::tr(QStringLiteral("common_off"));
    return QString::number(std::llround(blur));
}

}  // namespace tovik
