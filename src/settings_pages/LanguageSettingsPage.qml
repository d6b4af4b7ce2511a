import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The language of the whole interface; a pick takes effect at once.
SettingsPage {
    id: page
    objectName: "languageSettings"
    title: L10n.tr("common_languages")
    subtitle: L10n.tr("language_language_app")

    LanguageSettingsState {
        id: languages
        services: page.services
    }

    SettingsSection {
        title: L10n.tr("language_language")
        note: L10n.tr("language_choice_applies_immediately_channel_film")
        SettingsChoiceGroup {
            objectName: "languageChoice"
            title: L10n.tr("language_app_language")
            columns: 3
            options: languages.options
            chosen: languages.current
            onPicked: (value) => languages.applyLanguage(value)
        }
    }
}
