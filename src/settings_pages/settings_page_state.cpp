#include "settings_pages/settings_page_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"

namespace tovik {

SettingsPageState::SettingsPageState(QObject *parent) : QObject(parent)
{
    connect(&SettingsPagesServices::shared().settingsService(), &SettingsService::changed, this,
            &SettingsPageState::changed);
    connect(&Translator::instance(), &Translator::languageChanged, this, &SettingsPageState::changed);
}

}  // namespace tovik
