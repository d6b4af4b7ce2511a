/*
 * Checks the translator: looking up texts, filling in arguments, choosing a language and its
 * direction, and writing dates. The tests run against small tables written to a temporary
 * directory, some of them damaged on purpose. Two tests switch to the bundled tables for a moment
 * and switch back before they check anything. Translator::instance() is shared by all tests and
 * keeps its language between them, so a test that depends on the language sets it first.
 */
#include "core/translator.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

class TranslatorTest : public QObject {
    Q_OBJECT

private slots:
    // Must stay the first test in this list: Qt Test runs the slots in the order they are
    // declared, and after any setLanguage() the tables are no longer empty.
    void keyBeforeAnyLanguage();
    void initTestCase();
    void cleanupTestCase();

    void lookupFallsBackToEnglishThenKey();
    void languageAndDirection_data();
    void languageAndDirection();
    void unsupportedCodeNeverReadsItsFile();
    void switchBumpsRevision();
    void trArgs_data();
    void trArgs();
    void damagedTablesAreEmpty_data();
    void damagedTablesAreEmpty();
    void nonTextValuesKeepTheirTextForm();
    void defaultUiLanguage_data();
    void defaultUiLanguage();
    void withdrawnCodes_data();
    void withdrawnCodes();
    void countryOfLocale();
    void systemLanguageDecidesTitleBarDirection();
    void monthNames_data();
    void monthNames();
    void bundledEnglishHoldsTheErrorAndMonthTexts();
    void datesTakeTheLanguagesMonthForms_data();
    void datesTakeTheLanguagesMonthForms();

private:
    // A later write to the same code would replace the table on disk, but a language already set
    // would not necessarily notice, so the files are all written up front.
    void writeAsset(const QString &code, const QByteArray &json)
    {
        test::writeFile(m_assets.filePath(code + ".json"), json);
    }

    QTemporaryDir m_assets;
};

void TranslatorTest::keyBeforeAnyLanguage()
{
    // Both tables start empty.
    QCOMPARE(tovik::tr("greeting"), QString("greeting"));
}

// Qt Test calls this before keyBeforeAnyLanguage(), whatever the order of declaration. It
// therefore sets the directory but no language.
void TranslatorTest::initTestCase()
{
    QVERIFY(m_assets.isValid());
    writeAsset("en", R"({"greeting": "Hello", "only_english": "Only in English", "two_args": "{0} of {1}",
                        "plain": "No placeholders", "one_arg": "Hello {0}", "twice": "{0} and {0}",
                        "expiry_january": "January", "expiry_december": "December"})");
    // Holds one key only, so that other keys have to fall back to English.
    writeAsset("de", R"({"greeting": "Hallo"})");
    writeAsset("ar", R"({"greeting": "مرحبا"})");
    // A sound table for a language that is not offered: if its text ever appeared, the file would
    // have been read in spite of that.
    writeAsset("fa", R"({"greeting": "سلام"})");
    // Cut off after the comma, so it does not parse. The "hu" table below does parse, but is an
    // array and not an object.
    writeAsset("fr", R"({"greeting": "Bonjour",)");
    writeAsset("hu", R"(["greeting", "Szia"])");
    // Valid JSON with values that are not texts, for nonTextValuesKeepTheirTextForm(). "few" and
    // "other" are plural categories; "size" is not.
    writeAsset("ru", R"({"number": 5, "flag": true, "nothing": null, "list": [1, "a"],
                        "forms": {"few": "{0} шт", "other": "{0} шт."}, "object": {"other": "x", "size": "y"}})");
    Translator::setAssetsDirectory(m_assets.path());
}

// The translator outlives this object's temporary directory, so it must not be left pointing
// there.
void TranslatorTest::cleanupTestCase()
{
    Translator::setAssetsDirectory(QString());
}

// Three steps: the table of the language, then English, then the key itself. German has "greeting"
// only, so "only_english" comes from the second step and "nowhere_at_all" from the third.
void TranslatorTest::lookupFallsBackToEnglishThenKey()
{
    Translator::instance().setLanguage("de");
    QCOMPARE(tovik::tr("greeting"), QString("Hallo"));
    QCOMPARE(tovik::tr("only_english"), QString("Only in English"));
    QCOMPARE(tovik::tr("nowhere_at_all"), QString("nowhere_at_all"));

    Translator::instance().setLanguage("en");
    QCOMPARE(tovik::tr("greeting"), QString("Hello"));
}

void TranslatorTest::languageAndDirection_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("arabic") << "ar"
                            << "ar" << true;
    QTest::newRow("hebrew") << "he"
                            << "he" << true;
    // Persian is written right to left, but the direction follows the language actually in use,
    // which is English here.
    QTest::newRow("persian is not offered") << "fa"
                                            << "en" << false;
    QTest::newRow("urdu is not offered") << "ur"
                                         << "en" << false;
    QTest::newRow("german") << "de"
                            << "de" << false;
    QTest::newRow("unknown") << "xx"
                             << "en" << false;
    QTest::newRow("empty") << ""
                           << "en" << false;
}

void TranslatorTest::languageAndDirection()
{
    QFETCH(QString, code);
    QFETCH(QString, current);
    QFETCH(bool, rightToLeft);
    Translator::instance().setLanguage(code);
    QCOMPARE(Translator::instance().currentLanguage(), current);
    QCOMPARE(Translator::instance().isRightToLeftLanguage(), rightToLeft);
}

// The directory does hold fa.json with a greeting, so an empty result shows that the code is
// checked before any file is opened.
void TranslatorTest::unsupportedCodeNeverReadsItsFile()
{
    QVERIFY(loadTranslationAsset("fa").isEmpty());
    QVERIFY(loadTranslationAsset("../en").isEmpty());
    Translator::instance().setLanguage("fa");
    QCOMPARE(tovik::tr("greeting"), QString("Hello"));
}

// Setting the same language again still counts, giving two steps and two signals. The signal is
// counted without running the event loop, so it is emitted directly. The revision is compared with
// its earlier value because other tests have raised it already.
void TranslatorTest::switchBumpsRevision()
{
    Translator &translator = Translator::instance();
    QSignalSpy changed(&translator, &Translator::languageChanged);
    const int before = translator.revision();
    translator.setLanguage("de");
    translator.setLanguage("de");
    QCOMPARE(translator.revision(), before + 2);
    QCOMPARE(changed.count(), 2);
}

void TranslatorTest::trArgs_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("expected");
    // A value with letters is isolated: U+2068 before it, U+2069 after it; a bare number is not.
    QTest::newRow("number and text") << "two_args" << QVariantList{3, "ten"} << "3 of \u2068ten\u2069";
    QTest::newRow("no placeholders") << "plain" << QVariantList{1, "x"} << "No placeholders";
    QTest::newRow("extra argument ignored") << "one_arg" << QVariantList{"Ann", 5} << "Hello \u2068Ann\u2069";
    // A placeholder without an argument stays in the text as it is, so the gap is visible.
    QTest::newRow("missing argument kept") << "two_args" << QVariantList{7} << "7 of {1}";
    QTest::newRow("every occurrence") << "twice" << QVariantList{"x"} << "\u2068x\u2069 and \u2068x\u2069";
    // Arguments are put in one after another. "{1}" has no letters and goes in bare, making "{1}
    // of {1}"; the second round then replaces both with the isolated y.
    QTest::newRow("rounds see earlier replacements")
        << "two_args" << QVariantList{"{1}", "y"} << "\u2068y\u2069 of \u2068y\u2069";
    QTest::newRow("hebrew name") << "one_arg" << QVariantList{"דנה"} << "Hello \u2068דנה\u2069";
    // Digits, points and hyphens alone do not call for isolation.
    QTest::newRow("decimal and date") << "two_args" << QVariantList{"1.5", "2026-03-07"} << "1.5 of 2026-03-07";
    QTest::newRow("key fallback") << "no_such_key" << QVariantList{1} << "no_such_key";
}

void TranslatorTest::trArgs()
{
    QFETCH(QString, key);
    QFETCH(QVariantList, args);
    QFETCH(QString, expected);
    // The language is set here because earlier tests may have left another one in use.
    Translator::instance().setLanguage("en");
    QCOMPARE(tovik::trArgs(key, args), expected);
}

void TranslatorTest::damagedTablesAreEmpty_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("malformed json") << "fr";
    QTest::newRow("not an object") << "hu";
    // No it.json is written, though Italian is a language on offer.
    QTest::newRow("missing file") << "it";
}

// A damaged table does not undo the choice of language: currentLanguage() keeps the code while the
// texts come from English.
void TranslatorTest::damagedTablesAreEmpty()
{
    QFETCH(QString, code);
    QVERIFY(loadTranslationAsset(code).isEmpty());
    Translator::instance().setLanguage(code);
    QCOMPARE(Translator::instance().currentLanguage(), code);
    QCOMPARE(tovik::tr("greeting"), QString("Hello"));
}

// Reads the table directly, without making Russian the current language. Each value that is not a
// text is turned into its compact JSON form: 5 becomes "5" and null becomes "null".
void TranslatorTest::nonTextValuesKeepTheirTextForm()
{
    const TranslationTable table = loadTranslationAsset("ru");
    QCOMPARE(table.texts.value("number"), QString("5"));
    QCOMPARE(table.texts.value("flag"), QString("true"));
    QCOMPARE(table.texts.value("nothing"), QString("null"));
    QCOMPARE(table.texts.value("list"), QString(R"([1,"a"])"));
    // An object is a count key's forms only when every name is a plural category.
    QCOMPARE(table.texts.value("forms"), QString("{0} шт."));
    // The forms are kept by category in pluralForms, while texts holds the "other" form, so a
    // lookup without a count still finds a text.
    QCOMPARE(table.pluralForms.value("forms").value("few"), QString("{0} шт"));
    QCOMPARE(table.texts.value("object"), QString(R"({"other":"x","size":"y"})"));
    QVERIFY(!table.pluralForms.contains("object"));
}

// Only the language of the locale decides: Brazil still gives "pt" and Austria "de". A language
// that is not offered gives English.
void TranslatorTest::defaultUiLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("portuguese (brazil)") << QLocale(QLocale::Portuguese, QLocale::Brazil) << "pt";
    QTest::newRow("japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "en";
    QTest::newRow("hebrew") << QLocale(QLocale::Hebrew, QLocale::Israel) << "he";
    QTest::newRow("persian") << QLocale(QLocale::Persian, QLocale::Iran) << "en";
    QTest::newRow("german (austria)") << QLocale(QLocale::German, QLocale::Austria) << "de";
    QTest::newRow("c locale") << QLocale::c() << "en";
}

void TranslatorTest::defaultUiLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(defaultUiLanguageFor(locale), expected);
}

// Each row tests two separate functions, one pair for the language and one for the country. Rows
// with the same code twice, such as "de" and "ji", check that a code is passed through unchanged.
void TranslatorTest::withdrawnCodes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("modernLanguage");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("modernCountry");
    QTest::newRow("iw, BU") << "iw"
                            << "he"
                            << "BU"
                            << "MM";
    QTest::newRow("in, DD") << "in"
                            << "id"
                            << "DD"
                            << "DE";
    QTest::newRow("mo, FX") << "mo"
                            << "ro"
                            << "FX"
                            << "FR";
    QTest::newRow("TP") << "de"
                        << "de"
                        << "TP"
                        << "TL";
    QTest::newRow("YD") << "ji"
                        << "ji"
                        << "YD"
                        << "YE";
    QTest::newRow("ZR") << "en"
                        << "en"
                        << "ZR"
                        << "CD";
}

void TranslatorTest::withdrawnCodes()
{
    QFETCH(QString, language);
    QFETCH(QString, modernLanguage);
    QFETCH(QString, country);
    QFETCH(QString, modernCountry);
    QCOMPARE(modernLanguageCode(language), modernLanguage);
    QCOMPARE(modernCountryCode(country), modernCountry);
}

// The C locale belongs to no country, so the result is empty and not a made-up code.
void TranslatorTest::countryOfLocale()
{
    QCOMPARE(localeCountryCode(QLocale(QLocale::Portuguese, QLocale::Brazil)), QString("BR"));
    QCOMPARE(localeCountryCode(QLocale::c()), QString());
}

// Takes the code of the system's language as it is, without the fallback to English that
// setLanguage() makes. That is why Persian and Urdu count as right to left here though neither is
// offered.
void TranslatorTest::systemLanguageDecidesTitleBarDirection()
{
    // A Persian system turns the title bar right to left although pages stay left to right.
    QVERIFY(isRightToLeftCode(localeLanguageCode(QLocale(QLocale::Persian, QLocale::Iran))));
    QVERIFY(isRightToLeftCode(localeLanguageCode(QLocale(QLocale::Urdu, QLocale::Pakistan))));
    QVERIFY(!isRightToLeftCode(localeLanguageCode(QLocale(QLocale::Turkish, QLocale::Turkey))));
}

// The first and last month and the numbers just outside them. A number out of range gives an empty
// text, not a key. January and December are the two months the test's English table holds.
void TranslatorTest::monthNames_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << 1 << "January";
    QTest::newRow("12") << 12 << "December";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("13") << 13 << "";
    QTest::newRow("-1") << -1 << "";
}

void TranslatorTest::monthNames()
{
    QFETCH(int, month);
    QFETCH(QString, expected);
    Translator::instance().setLanguage("en");
    QCOMPARE(fullMonthName(month), expected);
}

void TranslatorTest::bundledEnglishHoldsTheErrorAndMonthTexts()
{
    // From here until the directory is set back, tables come from the application's own assets.
    Translator::setAssetsDirectory(QString());
    const TranslationTable english = loadTranslationAsset("en");
    // Put back before the checks, since a failing QVERIFY2 leaves the function at once and would
    // leave later tests with the wrong tables.
    Translator::setAssetsDirectory(m_assets.path());

    const QStringList keys = {
        "server_timed_out",     "no_connection",   "server_refused",  "file_unreachable", "unexpected_answer",
        "something_went_wrong", "expiry_january",  "expiry_february", "expiry_march",     "expiry_april",
        "expiry_may",           "expiry_june",     "expiry_july",     "expiry_august",    "expiry_september",
        "expiry_october",       "expiry_november", "expiry_december",
    };
    // Asks the loaded table directly: through tr() a missing key would come back as its own name
    // and never look empty.
    for (const QString &key : keys)
        QVERIFY2(!english.texts.value(key).isEmpty(), qPrintable(key));
}

void TranslatorTest::datesTakeTheLanguagesMonthForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    // The genitive where a date needs it; month names in lower case where the language writes them so.
    QTest::newRow("ru") << "ru"
                        << "17 марта 2027";
    QTest::newRow("uk") << "uk"
                        << "17 березня 2027";
    QTest::newRow("hr") << "hr"
                        << "17. ožujka 2027.";
    QTest::newRow("es") << "es"
                        << "17 de marzo de 2027";
    QTest::newRow("it") << "it"
                        << "17 marzo 2027";
    QTest::newRow("pt") << "pt"
                        << "17 de março de 2027";
    QTest::newRow("fr") << "fr"
                        << "17 mars 2027";
    QTest::newRow("ro") << "ro"
                        << "17 martie 2027";
    QTest::newRow("hu") << "hu"
                        << "2027. március 17.";
    QTest::newRow("de") << "de"
                        << "17. März 2027";
}

// Both the language and the date must be handled while the bundled tables are in use: the French,
// Hungarian and Italian tables of the test directory are damaged or absent. The directory is put
// back before the comparison, which may leave the function early.
void TranslatorTest::datesTakeTheLanguagesMonthForms()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    Translator::setAssetsDirectory(QString());
    Translator::instance().setLanguage(language);
    const QString date = longDateText(QDate(2027, 3, 17));
    Translator::setAssetsDirectory(m_assets.path());
    // Direction marks are invisible, so they are taken out to let the expected texts be written
    // plainly.
    QCOMPARE(test::withoutDirectionMarks(date), expected);
}

QTEST_GUILESS_MAIN(TranslatorTest)
#include "tst_translator.moc"
