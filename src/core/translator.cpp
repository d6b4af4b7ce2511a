#include "core/translator.h"

#include "core/json_text.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tovik {

namespace {

QString &assetsDirectoryOverride()
{
    static QString dir;
    return dir;
}

}  // namespace

const QList<SupportedLanguage> &supportedLanguages()
{
    static const QList<SupportedLanguage> languages = {
        {"ar", "العربية"},       {"bs", "Bosanski"},         {"de", "Deutsch"},  {"en", "English"},
        {"es", "Español"},       {"fr", "Français"},         {"he", "עברית"},    {"hr", "Hrvatski"},
        {"hu", "Magyar"},        {"id", "Bahasa Indonesia"}, {"it", "Italiano"}, {"ko", "한국어"},
        {"ms", "Bahasa Melayu"}, {"pt", "Português"},        {"ro", "Română"},   {"ru", "Русский"},
        {"sq", "Shqip"},         {"sr", "Srpski"},           {"tr", "Türkçe"},   {"uk", "Українська"},
    };
    return languages;
}

bool isSupportedLanguage(const QString &code)
{
    const auto &languages = supportedLanguages();
    return std::any_of(languages.begin(), languages.end(),
                       [&](const SupportedLanguage &language) { return code == QLatin1String(language.code); });
}

bool isRightToLeftCode(const QString &code)
{
    static const QStringList rightToLeft = {"ar", "he", "fa", "ur"};
    return rightToLeft.contains(code);
}

QString tr(const QString &key)
{
    return Translator::instance().tr(key);
}

QString trArgs(const QString &key, const QVariantList &args)
{
    return Translator::instance().trArgs(key, args);
}

Translator &Translator::instance()
{
    static Translator translator;
    return translator;
}

void Translator::setLanguage(const QString &code)
{
    if (m_english.isEmpty())
        m_english = loadTranslationAsset(QStringLiteral("en"));
    m_currentIsEnglish = code == QLatin1String("en");
    m_current = m_currentIsEnglish ? TranslationTable() : loadTranslationAsset(code);
    m_currentLanguage = isSupportedLanguage(code) ? code : QStringLiteral("en");
    ++m_revision;
    emit languageChanged();
}

bool Translator::isRightToLeftLanguage() const
{
    return isRightToLeftCode(m_currentLanguage);
}

QString Translator::tr(const QString &key) const
{
    if (!m_currentIsEnglish) {
        const auto found = m_current.constFind(key);
        if (found != m_current.constEnd())
            return found.value();
    }
    return m_english.value(key, key);
}

QString Translator::trArgs(const QString &key, const QVariantList &args) const
{
    QString text = tr(key);
    for (qsizetype i = 0; i < args.size(); ++i)
        text.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), args.at(i).toString());
    return text;
}

void Translator::setAssetsDirectory(const QString &dir)
{
    assetsDirectoryOverride() = dir;
}

QString Translator::assetsDirectory()
{
    const QString &dir = assetsDirectoryOverride();
    return dir.isEmpty() ? QStringLiteral(":/assets/l10n") : dir;
}

TranslationTable loadTranslationAsset(const QString &code)
{
    // Only the known codes are looked up, so a code never becomes part of a path.
    if (!isSupportedLanguage(code))
        return {};
    QFile file(QDir(Translator::assetsDirectory()).filePath(code + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return {};
    const QJsonObject object = document.object();
    TranslationTable table;
    table.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(it.key(), jsonValueText(it.value()));
    return table;
}

QString modernLanguageCode(const QString &code)
{
    static const QHash<QString, QString> successors = {{"iw", "he"}, {"in", "id"}, {"mo", "ro"}};
    return successors.value(code, code);
}

QString modernCountryCode(const QString &code)
{
    static const QHash<QString, QString> successors = {
        {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
    };
    return successors.value(code, code);
}

QString localeLanguageCode(const QLocale &locale)
{
    return modernLanguageCode(QLocale::languageToCode(locale.language()));
}

QString localeCountryCode(const QLocale &locale)
{
    if (locale.territory() == QLocale::AnyTerritory)
        return {};
    return modernCountryCode(QLocale::territoryToCode(locale.territory()));
}

QString defaultUiLanguageFor(const QLocale &locale)
{
    const QString code = localeLanguageCode(locale);
    return isSupportedLanguage(code) ? code : QStringLiteral("en");
}

QString defaultUiLanguage()
{
    return defaultUiLanguageFor(QLocale::system());
}

QString systemLanguageCode()
{
    return localeLanguageCode(QLocale::system());
}

QString systemCountryCode()
{
    return localeCountryCode(QLocale::system());
}

bool systemLanguageIsRightToLeft()
{
    return isRightToLeftCode(systemLanguageCode());
}

QString fullMonthName(int month)
{
    static const char *const keys[] = {
        "expiry_january", "expiry_february", "expiry_march",     "expiry_april",   "expiry_may",      "expiry_june",
        "expiry_july",    "expiry_august",   "expiry_september", "expiry_october", "expiry_november", "expiry_december",
    };
    if (month < 1 || month > 12)
        return {};
    return tr(QString::fromLatin1(keys[month - 1]));
}

}  // namespace tovik
