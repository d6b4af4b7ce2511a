/*
 * Builds the player page's volume label and its track language choices. The choices join
 * translated fixed rows with one row per supported language, whose value is the track code and
 * whose flag is the interface code. They are built anew at each read, so the fixed labels follow
 * the language in force.
 */
#include "settings_pages/player_settings_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"

#include <cmath>

namespace tovik {

const QHash<QString, QString> &trackLanguageCodes()
{
    // Where a language has two three-letter codes, this table holds the bibliographic one: German
    // is "ger", not "deu".
    static const QHash<QString, QString> codes = {
        {"ar", "ara"}, {"bs", "bos"}, {"de", "ger"}, {"en", "eng"}, {"es", "spa"}, {"fr", "fre"}, {"he", "heb"},
        {"hr", "hrv"}, {"hu", "hun"}, {"id", "ind"}, {"it", "ita"}, {"ko", "kor"}, {"ms", "may"}, {"pt", "por"},
        {"ro", "rum"}, {"ru", "rus"}, {"sq", "alb"}, {"sr", "srp"}, {"tr", "tur"}, {"uk", "ukr"},
    };
    return codes;
}

QVariantList trackLanguageOptions()
{
    QVariantList list;
    for (const SupportedLanguage &language : supportedLanguages()) {
        const QString code = QString::fromLatin1(language.code);
        // A supported language without an entry in the table is left out of the choices, so a new
        // language needs a code there too.
        const auto track = trackLanguageCodes().constFind(code);
        if (track == trackLanguageCodes().constEnd())
            continue;
        list.append(QVariantMap{{QStringLiteral("value"), track.value()},
                                {QStringLiteral("label"), QString::fromUtf8(language.nativeName)},
                                {QStringLiteral("flag"), code}});
    }
    return list;
}

namespace {

QVariantMap plainOption(const QString &value, const QString &labelKey)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), tovik::tr(labelKey)}};
}

}  // namespace

PlayerSettingsState::PlayerSettingsState(QObject *parent) : SettingsPageState(parent) {}

QString PlayerSettingsState::volumeLabel() const
{
    if (!settings())
        return {};
    // Rounds halves away from zero: 72.5 shows as "%73".
    return QLatin1Char('%') + QString::number(std::llround(settings()->doubleValue(setting::defaultVolume)));
}

QVariantList PlayerSettingsState::audioOptions() const
{
    return QVariantList{plainOption({}, QStringLiteral("player_whatever_file_says"))} + trackLanguageOptions();
}

QVariantList PlayerSettingsState::subtitleOptions() const
{
    // "off" shares the value field with the track codes and must stay distinct from them; no code
    // in the table equals it.
    return QVariantList{plainOption({}, QStringLiteral("player_whatever_file_says")),
                        plainOption(QStringLiteral("off"), QStringLiteral("common_off"))}
    + trackLanguageOptions();
}

}  // namespace tovik
