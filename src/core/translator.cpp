/*
 * Serves the interface texts from JSON tables, one file per supported language, with English
 * loaded once and kept as the fallback. setLanguage fills the tables, raises the revision and then
 * signals; until its first call both tables are empty and a lookup gives back the key. A text
 * comes from lookup or from the plural forms, has its placeholders filled if there are arguments,
 * and last gets its base direction. The free functions forward to the one shared Translator or
 * derive language, country and date texts from a QLocale or QDate.
 */
#include "core/translator.h"

#include "core/json_text.h"
#include "core/plural_rules.h"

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

constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);
constexpr QChar rightToLeftMark(0x200F);

// Whether a value has letters with a direction of their own. A bare number has
// none: it reads the same in either direction and needs no isolating.
bool hasStrongDirection(const QString &text)
{
    // Whole code points are needed: a letter beyond U+FFFF is two surrogates in a QString, and
    // neither half tells the letter's direction.
    const QList<uint> characters = text.toUcs4();
    return std::any_of(characters.begin(), characters.end(), [](uint c) {
        const QChar::Direction direction = QChar::direction(char32_t(c));
        return direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL;
    });
}

// "{0}", "{1}", ... replaced by the arguments in turn; a value with letters is
// isolated, so that a name keeps its own direction and leaves the text's alone.
QString filled(QString text, const QVariantList &args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString value = args.at(i).toString();
        // Each occurrence of a placeholder is filled, so "{0}" may stand twice in a text; 17 goes
        // in bare, while Ana goes in between the two isolate characters.
        text.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'),
                     hasStrongDirection(value) ? firstStrongIsolate + value + popDirectionalIsolate : value);
    }
    return text;
}

// The plural forms of a table's entry, when it is an object of texts whose
// names are plural categories.
std::optional<QHash<QString, QString>> pluralFormsOf(const QJsonValue &value)
{
    static const QStringList categories = {"zero", "one", "two", "few", "many", "other"};
    // The "other" form is required because trCount falls back to it and the loader copies it into
    // texts.
    if (!value.isObject() || !value.toObject().contains(QStringLiteral("other")))
        return std::nullopt;
    QHash<QString, QString> forms;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One foreign name or one value that is no string disqualifies the whole object, and the
        // loader then treats it as an ordinary entry.
        if (!categories.contains(it.key()) || !it.value().isString())
            return std::nullopt;
        forms.insert(it.key(), it.value().toString());
    }
    return forms;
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

QString trCount(const QString &key, qint64 count)
{
    return Translator::instance().trCount(key, count);
}

QString trCount(const QString &key, qint64 count, const QVariantList &args)
{
    return Translator::instance().trCount(key, count, args);
}

Translator &Translator::instance()
{
    static Translator translator;
    return translator;
}

void Translator::setLanguage(const QString &code)
{
    // English stays loaded across switches; a table still empty, before the first call or after a
    // failed load, is tried again here.
    if (m_english.isEmpty())
        m_english = loadTranslationAsset(QStringLiteral("en"));
    m_currentIsEnglish = code == QLatin1String("en");
    // For English the current table stays empty, since lookup goes straight to m_english. An
    // unsupported code such as sv also yields an empty table, so each text falls back to English,
    // and the next line reports the language as en to match.
    m_current = m_currentIsEnglish ? TranslationTable() : loadTranslationAsset(code);
    m_currentLanguage = isSupportedLanguage(code) ? code : QStringLiteral("en");
    ++m_revision;
    // Sent last, so that a binding re-evaluated by the signal already sees the new tables and
    // revision.
    emit languageChanged();
}

bool Translator::isRightToLeftLanguage() const
{
    return isRightToLeftCode(m_currentLanguage);
}

QString Translator::lookup(const QString &key) const
{
    if (!m_currentIsEnglish) {
        const auto found = m_current.texts.constFind(key);
        if (found != m_current.texts.constEnd())
            return found.value();
    }
    return m_english.texts.value(key, key);
}

QString Translator::inBaseDirection(const QString &text) const
{
    return isRightToLeftLanguage() ? rightToLeftMark + text : text;
}

QString Translator::tr(const QString &key) const
{
    return inBaseDirection(lookup(key));
}

QString Translator::trArgs(const QString &key, const QVariantList &args) const
{
    return inBaseDirection(filled(lookup(key), args));
}

QString Translator::trCount(const QString &key, qint64 count, const QVariantList &args) const
{
    // The forms and the rule come from the same table, so an English fallback
    // picks among the English forms by the English rule.
    const bool own = !m_currentIsEnglish && m_current.texts.contains(key);
    const TranslationTable &table = own ? m_current : m_english;
    const auto forms = table.pluralForms.constFind(key);
    // A key without plural forms is a plain text in the chosen table; trArgs looks it up again and
    // finds the same entry.
    if (forms == table.pluralForms.constEnd())
        return trArgs(key, args);
    const QString category = PluralRules::forLanguage(own ? m_currentLanguage : QStringLiteral("en")).categoryOf(count);
    // A category without a form of its own takes the "other" form: with forms for "one" and
    // "other" alone, a count in the category "few" reads the "other" text.
    const QString form = forms->value(category, forms->value(QStringLiteral("other")));
    return inBaseDirection(filled(form, args));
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
    // Malformed JSON gives a null document, so a damaged file ends as an empty table, just as a
    // missing one does, and lookups go on with English.
    if (!document.isObject())
        return {};
    const QJsonObject object = document.object();
    TranslationTable table;
    table.texts.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const auto forms = pluralFormsOf(it.value())) {
            table.pluralForms.insert(it.key(), *forms);
            // The key must be in texts too: trCount tests that table to see whether the language
            // has the key, and plain tr then shows this form.
            table.texts.insert(it.key(), forms->value(QStringLiteral("other")));
        } else {
            table.texts.insert(it.key(), jsonValueText(it.value()));
        }
    }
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
    // A Swedish locale has the code sv, which is not in the list, so it gets English; a withdrawn
    // iw has already become he here.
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
    // An invalid QDate reports month 0, which would index before the array; it gets an empty name
    // instead.
    if (month < 1 || month > 12)
        return {};
    return tr(QString::fromLatin1(keys[month - 1]));
}

QString longDateText(const QDate &date)
{
    // The arguments keep this order for each language, and the translated text sets the visible
    // order by where it puts its placeholders. For 17 March 2027, {0} is the month name, {1} is 17
    // and {2} is 2027.
    return trArgs(QStringLiteral("expiry_0_1_2_2"), {fullMonthName(date.month()), date.day(), date.year()});
}

}  // namespace tovik
