#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tovik {

// A table's texts by key. A count key's entry in the file is an object of
// its plural forms ({"one": "{0} day", "other": "{0} days"}); `texts` then
// holds its "other" form.
struct TranslationTable {
    QHash<QString, QString> texts;
    QHash<QString, QHash<QString, QString>> pluralForms;  // key -> category -> text

    bool isEmpty() const { return texts.isEmpty(); }
};

struct SupportedLanguage {
    const char *code;
    const char *nativeName;
};
const QList<SupportedLanguage> &supportedLanguages();  // the 20, in order
bool isSupportedLanguage(const QString &code);
bool isRightToLeftCode(const QString &code);  // ar, he, fa, ur

// Text of a key: current language, else English, else the key itself.
// Inside a QObject write tovik::tr, or QObject::tr is picked instead.
QString tr(const QString &key);
// tr, then "{0}", "{1}", ... replaced by the arguments in turn; a value with
// letters is isolated (U+2068 ... U+2069), so that a name keeps its own direction.
QString trArgs(const QString &key, const QVariantList &args);
// The plural form of a count key that `count` takes in the language of the
// table it comes from, filled with `args` (by default the count as "{0}").
QString trCount(const QString &key, qint64 count);
QString trCount(const QString &key, qint64 count, const QVariantList &args);

// The translation tables and the current language. Its revision grows on every
// switch; QML text bindings read it so that a switch re-evaluates every text.
class Translator : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY languageChanged)
    Q_PROPERTY(QString currentLanguage READ currentLanguage NOTIFY languageChanged)
    Q_PROPERTY(bool rightToLeft READ isRightToLeftLanguage NOTIFY languageChanged)

public:
    static Translator &instance();

    void setLanguage(const QString &code);
    QString currentLanguage() const { return m_currentLanguage; }
    bool isRightToLeftLanguage() const;
    int revision() const { return m_revision; }

    Q_INVOKABLE QString tr(const QString &key) const;
    Q_INVOKABLE QString trArgs(const QString &key, const QVariantList &args) const;
    Q_INVOKABLE QString trCount(const QString &key, qint64 count) const { return trCount(key, count, {count}); }
    QString trCount(const QString &key, qint64 count, const QVariantList &args) const;

    // Tests point this at their own folder; the app uses the bundled assets.
    static void setAssetsDirectory(const QString &dir);
    static QString assetsDirectory();

signals:
    void languageChanged();

private:
    QString lookup(const QString &key) const;
    // In a right-to-left language a text opens with a right-to-left mark, so
    // that one beginning with a Latin name still reads right to left.
    QString inBaseDirection(const QString &text) const;

    TranslationTable m_english;
    TranslationTable m_current;
    bool m_currentIsEnglish = true;
    QString m_currentLanguage = QStringLiteral("en");
    int m_revision = 0;
};

TranslationTable loadTranslationAsset(const QString &code);
QString defaultUiLanguage();
QString systemLanguageCode();  // withdrawn codes mapped (iw -> he, ...)
QString systemCountryCode();  // "" when the locale has no country
bool systemLanguageIsRightToLeft();
QString fullMonthName(int month);
// A date as the account card writes it: day, month in the form it takes in a
// date ("17 марта 2027", "17. ožujka 2027."), year, in the language's order.
QString longDateText(const QDate &date);

// The same facts for a given locale; the system variants above use QLocale::system().
QString localeLanguageCode(const QLocale &locale);
QString localeCountryCode(const QLocale &locale);
QString defaultUiLanguageFor(const QLocale &locale);
// Withdrawn codes read as their successors: iw -> he, in -> id, mo -> ro; BU -> MM, DD -> DE, ...
QString modernLanguageCode(const QString &code);
QString modernCountryCode(const QString &code);

}  // namespace tovik
