/*
 * Offers the supported languages as option maps and applies a pick to both the running translator
 * and the stored setting. The language code doubles as value and flag, and is what applyLanguage
 * expects back.
 */
#include "settings_pages/language_settings_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"

namespace tovik {

LanguageSettingsState::LanguageSettingsState(QObject *parent) : SettingsPageState(parent) {}

QVariantList LanguageSettingsState::options() const
{
    QVariantList list;
    for (const SupportedLanguage &language : supportedLanguages()) {
        const QString code = QString::fromLatin1(language.code);
        list.append(QVariantMap{{QStringLiteral("value"), code},
                                {QStringLiteral("label"), QString::fromUtf8(language.nativeName)},
                                {QStringLiteral("flag"), code}});
    }
    return list;
}

QString LanguageSettingsState::current() const
{
    return settings() ? settings()->stringValue(setting::language) : QString();
}

void LanguageSettingsState::applyLanguage(const QString &code)
{
    if (!isSupportedLanguage(code))
        return;
    if (!settings())
        return;
    // The translator switches before the value is stored, so code that reacts to the stored change
    // already finds the new language loaded.
    Translator::instance().setLanguage(code);
    settings()->setValue(setting::language, code);
}

}  // namespace tovik
