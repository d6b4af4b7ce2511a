// Plural categories of whole counts by CLDR's rules, and the translator's
// choice of a count key's form in a table.
#include "core/plural_rules.h"
#include "core/translator.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

namespace {

// Polish's rule: "many" holds 0, 5 to 21 and 25, "few" 2 to 4 and 22 to 24.
const QList<QPair<QString, QString>> polishConditions = {
    {"one", "i = 1 and v = 0"},
    {"few", "v = 0 and i % 10 = 2..4 and i % 100 != 12..14"},
    {"many", "v = 0 and i != 1 and i % 10 = 0..1 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 12..14"},
};

// "count:category" pairs, separated by blanks.
QString categoriesOf(const PluralRules &rules, const QList<qint64> &counts)
{
    // Each count goes through categoryOf and is joined to its category, so {1, 2} under English
    // gives "1:one 2:other". A mismatch then shows the whole list in one failure message.
    QStringList out;
    for (const qint64 count : counts)
        out << QString::number(count) + ":" + rules.categoryOf(count);
    return out.join(' ');
}

}  // namespace

// Holds two groups of tests. The rule tests use PluralRules alone, while the translator tests read
// the small tables that initTestCase writes to m_assets. The translator is one shared instance
// whose language outlives a test, so each translator test sets its language first.
class PluralRulesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_assets;

private slots:
    void categoriesOfCounts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QString>("expected");
        // Only 1 itself is "one" in English: 21 and 101 end in 1 and are still "other".
        QTest::newRow("en") << "en" << QList<qint64>{0, 1, 2, 11, 21, 101}
                            << "0:other 1:one 2:other 11:other 21:other 101:other";
        // Russian looks at the last digit unless the last two are 11 to 14. So 21 is "one" and 22
        // "few", but 11, 12 and 111 are "many".
        QTest::newRow("ru") << "ru" << QList<qint64>{0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 1000}
                            << "0:many 1:one 2:few 4:few 5:many 11:many 12:many 14:many 21:one 22:few 25:many "
                               "101:one 111:many 1000:many";
        // "zero", "one" and "two" hold only for 0, 1 and 2 themselves; beyond them the last two
        // digits decide. 103 leaves 3 and is "few", 111 leaves 11 and is "many", while 100, 102
        // and 1000 leave 0 or 2 and are "other".
        QTest::newRow("ar") << "ar" << QList<qint64>{0, 1, 2, 3, 10, 11, 99, 100, 102, 103, 111, 1000}
                            << "0:zero 1:one 2:two 3:few 10:few 11:many 99:many 100:other 102:other 103:few "
                               "111:many 1000:other";
        // Follows the last digits as Russian does, but has no "many": 5, 11 and 12 fall to
        // "other".
        QTest::newRow("hr") << "hr" << QList<qint64>{1, 2, 5, 11, 12, 21, 22}
                            << "1:one 2:few 5:other 11:other 12:other 21:one 22:few";
        QTest::newRow("he") << "he" << QList<qint64>{0, 1, 2, 3, 20} << "0:other 1:one 2:two 3:other 20:other";
        // 0 shares the singular here, unlike in English, and a whole million has a form of its
        // own.
        QTest::newRow("fr") << "fr" << QList<qint64>{0, 1, 2, 1000000} << "0:one 1:one 2:other 1000000:many";
        QTest::newRow("pt") << "pt" << QList<qint64>{0, 1, 2, 2000000} << "0:one 1:one 2:other 2000000:many";
        QTest::newRow("es") << "es" << QList<qint64>{0, 1, 1000, 1000000} << "0:other 1:one 1000:other 1000000:many";
        // 0 and last two digits from 1 to 19 are "few", apart from 1 itself. So 101 is "few"
        // again, and 120, which leaves 20, is "other".
        QTest::newRow("ro") << "ro" << QList<qint64>{0, 1, 2, 19, 20, 101, 120}
                            << "0:few 1:one 2:few 19:few 20:other 101:few 120:other";
        QTest::newRow("ko") << "ko" << QList<qint64>{0, 1, 2} << "0:other 1:other 2:other";
        // An unknown language still gets usable rules, which put even 1 under "other".
        QTest::newRow("a language without rules") << "fa" << QList<qint64>{1, 2} << "1:other 2:other";
    }
    void categoriesOfCounts()
    {
        QFETCH(QString, language);
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, expected);
        QCOMPARE(categoriesOf(PluralRules::forLanguage(language), counts), expected);
    }

    void aPolishStyleRuleParses()
    {
        const std::optional<PluralRules> polish = PluralRules::parse(polishConditions);
        // QVERIFY leaves the function on failure, so the optional is never dereferenced empty
        // below.
        QVERIFY(polish);
        // "other" has no condition in the list; parse adds it after the given categories.
        QCOMPARE(polish->categories(), QStringList({"one", "few", "many", "other"}));
        // These counts need "and" to bind tighter than "or". 12 ends in 2 but is kept out of "few"
        // by 12..14 and caught by the last branch of "many"; 21 is "many" through i % 10 = 0..1,
        // which i != 1 denies to 1.
        QCOMPARE(categoriesOf(*polish, {0, 1, 2, 4, 5, 12, 14, 21, 22, 24, 25, 102, 112}),
                 QString("0:many 1:one 2:few 4:few 5:many 12:many 14:many 21:many 22:few 24:few 25:many "
                         "102:few 112:many"));
        // A negative count takes the form of its size.
        QCOMPARE(polish->categoryOf(-2), QString("few"));
    }

    void malformedConditionsAreRefused_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::newRow("no value") << "n = ";
        QTest::newRow("unknown operand") << "x = 1";
        QTest::newRow("modulus without number") << "n % = 2";
        QTest::newRow("open range") << "n = 2..";
        QTest::newRow("no relation") << "n";
    }
    void malformedConditionsAreRefused()
    {
        QFETCH(QString, condition);
        // One bad condition must make the whole parse return nothing, not merely drop its
        // category.
        QVERIFY(!PluralRules::parse({{"one", condition}}));
    }

    void everyInterfaceLanguageHasItsRules()
    {
        for (const SupportedLanguage &language : supportedLanguages()) {
            const QStringList categories = PluralRules::forLanguage(language.code).categories();
            QCOMPARE(categories.last(), QString("other"));
            // These languages have "other" alone. The comparison below works both ways: they must
            // have exactly one category, and a further interface language added without rules
            // fails because it has one too.
            const bool countless = QStringList({"id", "ko", "ms"}).contains(language.code);
            QVERIFY2(countless == (categories.size() == 1), language.code);
        }
    }

    // QtTest runs this before the first test function, wherever it is declared.
    void initTestCase()
    {
        QVERIFY(m_assets.isValid());
        test::writeFile(m_assets.filePath("en.json"), R"({"days": {"one": "{0} day", "other": "{0} days"},
            "size": {"one": "{0} MB, {1} entry", "other": "{0} MB, {1} entries"}, "plain": "{0} of {1}"})");
        test::writeFile(m_assets.filePath("ru.json"),
                        R"({"days": {"one": "{0} день", "few": "{0} дня", "many": "{0} дней", "other": "{0} дня"}})");
        // Leaves out "few" and "many" on purpose, so that a count of 3 has to fall back to
        // "other".
        test::writeFile(m_assets.filePath("uk.json"), R"({"days": {"one": "{0} день", "other": "{0} днів"}})");
        test::writeFile(m_assets.filePath("hr.json"), R"({"days": "{0} dana"})");
        test::writeFile(m_assets.filePath("ar.json"),
                        R"({"days": {"zero": "{0} يوم", "one": "يوم {0}", "two": "{0} يومان", "few": "{0} أيام",
                            "many": "{0} يومًا", "other": "{0} يوم"},
                            "lead": "Tovik Player مشغّل فقط."})");
        Translator::setAssetsDirectory(m_assets.path());
    }
    void cleanupTestCase()
    {
        // The temporary directory is deleted with this object, so the shared translator must not
        // go on pointing to it.
        Translator::setAssetsDirectory(QString());
        Translator::instance().setLanguage("en");
    }

    void translatorPicksTheFormOfTheCount_data()
    {
        QTest::addColumn<QString>("language");
        // The rows spell out qint64 because QtTest checks each value against its column's type,
        // and a bare int would not match.
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en one") << "en" << qint64(1) << "1 day";
        QTest::newRow("en other") << "en" << qint64(0) << "0 days";
        QTest::newRow("ru one") << "ru" << qint64(21) << "21 день";
        QTest::newRow("ru few") << "ru" << qint64(3) << "3 дня";
        QTest::newRow("ru many") << "ru" << qint64(11) << "11 дней";
        QTest::newRow("ar two") << "ar" << qint64(2) << "2 يومان";
        QTest::newRow("ar many") << "ar" << qint64(15) << "15 يومًا";
        // A form the table lacks is its "other".
        QTest::newRow("uk lacks few") << "uk" << qint64(3) << "3 днів";
        // A table that gives one text for the key has that text for every count.
        QTest::newRow("hr plain text") << "hr" << qint64(1) << "1 dana";
        // A table without the key falls back to English, choosing by English's rule.
        QTest::newRow("de falls back") << "de" << qint64(1) << "1 day";
    }
    void translatorPicksTheFormOfTheCount()
    {
        QFETCH(QString, language);
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        Translator::instance().setLanguage(language);
        // Called without values, trCount puts the count itself into {0}. Direction marks are
        // stripped so that the Arabic rows can be compared as bare text.
        QCOMPARE(test::withoutDirectionMarks(tovik::trCount("days", count)), expected);
    }

    void theCountNeedNotBeTheFirstValue()
    {
        Translator::instance().setLanguage("en");
        // The second argument only chooses the form; the list fills the placeholders. A count of 1
        // gives "entry" although {0} is 2.5.
        QCOMPARE(test::withoutDirectionMarks(tovik::trCount("size", 1, {"2.5", 1})), QString("2.5 MB, 1 entry"));
        QCOMPARE(test::withoutDirectionMarks(tovik::trCount("size", 3, {"1.0", 3})), QString("1.0 MB, 3 entries"));
        // A key without forms is filled like trArgs.
        QCOMPARE(test::withoutDirectionMarks(tovik::trCount("plain", 2, {2, 5})), QString("2 of 5"));
        // tr of a count key gives its "other" form.
        QCOMPARE(tovik::tr("days"), QString("{0} days"));
    }

    void valuesAreIsolatedAndRightToLeftTextsSayTheirDirection()
    {
        Translator::instance().setLanguage("en");
        // The Arabic value is wrapped in U+2068 and U+2069 so that its direction cannot reorder
        // the English around it. The number stays bare.
        QCOMPARE(tovik::trArgs("plain", {"قناة", 7}), QString("\u2068قناة\u2069 of 7"));
        QCOMPARE(tovik::trCount("days", 2), QString("2 days"));

        // Arabic text that begins with a Latin name still reads right to left.
        Translator::instance().setLanguage("ar");
        QCOMPARE(tovik::tr("lead"), QString("\u200FTovik Player مشغّل فقط."));
        // The right-to-left mark is also put before a text that already begins with an Arabic
        // letter.
        QCOMPARE(tovik::trCount("days", 1), QString("\u200Fيوم 1"));
        // English fallback texts in an Arabic page read right to left too.
        QCOMPARE(tovik::trArgs("plain", {"Tovik", 2}), QString("\u200F\u2068Tovik\u2069 of 2"));
    }
};

QTEST_GUILESS_MAIN(PluralRulesTest)
#include "tst_plural_rules.moc"
