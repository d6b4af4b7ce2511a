/*
 * Checks the built-in table of guide countries and the three ways to pick an entry: by id, by
 * region code, and by a stored setting with the system region behind it. The lookups return
 * something that can be empty, and the tests turn an empty result into an empty id to compare it.
 * The counts and the first, last and 78th entries are fixed here, so a change to the table needs a
 * matching change in these tests.
 */
#include "data/guide_countries.h"

#include <QSet>
#include <QtTest>

using namespace tovik;

class GuideCountriesTest : public QObject {
    Q_OBJECT

private slots:
    // Names must rise strictly, which rules out two entries with one name as well as a wrong
    // order. Ids are gathered in a set, so a repeated id would leave fewer than 106.
    void tableHasEveryEntryOnceInNameOrder()
    {
        const QList<GuideCountry> &countries = guideCountries();
        QCOMPARE(countries.size(), 106);
        QSet<QString> ids;
        for (qsizetype i = 0; i < countries.size(); ++i) {
            ids.insert(countries[i].id);
            QVERIFY(!countries[i].files.isEmpty());
            QVERIFY(countries[i].channels > 0);
            if (i > 0)
                QVERIFY2(countries[i - 1].name < countries[i].name, qPrintable(countries[i].name));
        }
        QCOMPARE(ids.size(), 106);
        QCOMPARE(countries.first().id, "albania");
        QCOMPARE(countries.last().id, "zimbabwe");
        // Code-unit order puts "Réunion" after "Russia".
        QCOMPARE(countries[77].name, QString::fromUtf8("Réunion"));
    }

    // Goes from entry to code by trying the 676 pairs from AA to ZZ until one leads back to the
    // entry. With 106 entries and no code for "sports", 105 ids must be found.
    void everyEntryButSportHasItsOwnRegion()
    {
        QSet<QString> regionIds;
        for (const GuideCountry &country : guideCountries()) {
            bool found = false;
            // Both loops test found, so the first matching pair ends the search for this entry.
            for (char a = 'A'; a <= 'Z' && !found; ++a) {
                for (char b = 'A'; b <= 'Z' && !found; ++b) {
                    const auto entry = guideCountryForRegion(QString(QChar(a)) + QChar(b));
                    found = entry && entry->id == country.id;
                }
            }
            if (found)
                regionIds.insert(country.id);
        }
        QCOMPARE(regionIds.size(), 105);
        QVERIFY(!regionIds.contains("sports"));
    }

    void entries()
    {
        const auto turkey = guideCountryById("turkey");
        QVERIFY(turkey);
        // The order of the files counts, not just their presence: the guide service asks for them
        // in this order and may stop early.
        QCOMPARE(turkey->files.mid(0, 3), QStringList({"turkey5.xml", "turkey2.xml", "turkey4.xml"}));
        QCOMPARE(turkey->channels, 731);
        QCOMPARE(guideCountryById("unitedstates")->files.size(), 11);
        QVERIFY(!guideCountryById("atlantis"));
    }

    void regions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("id");
        // Spaces and lower case must not matter: " gb " has to find the same entry as "GB".
        QTest::newRow("trimmed, any case") << " gb "
                                           << "unitedkingdom";
        QTest::newRow("turkey") << "TR"
                                << "turkey";
        QTest::newRow("korea") << "KR"
                               << "korea";
        QTest::newRow("no entry") << "FJ"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void regions()
    {
        QFETCH(QString, code);
        QFETCH(QString, id);
        const auto entry = guideCountryForRegion(code);
        // An empty QString equals "", so the rows with an empty id expect no entry at all.
        QCOMPARE(entry ? entry->id : QString(), id);
    }

    void chosenEntry_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("id");
        QTest::newRow("system country") << ""
                                        << "TR"
                                        << "turkey";
        // The region TR alone would give turkey, so this row shows that the setting is looked at
        // first.
        QTest::newRow("stored choice wins") << "sports"
                                            << "TR"
                                            << "sports";
        QTest::newRow("system country without entry") << ""
                                                      << "FJ"
                                                      << "";
        QTest::newRow("no system country") << ""
                                           << ""
                                           << "";
        // An unknown stored id does not fall back to the region: TR has an entry, yet nothing is
        // chosen.
        QTest::newRow("stored id not in the table") << "atlantis"
                                                    << "TR"
                                                    << "";
    }
    void chosenEntry()
    {
        QFETCH(QString, setting);
        QFETCH(QString, region);
        QFETCH(QString, id);
        const auto entry = chosenGuideCountryFor(setting, region);
        QCOMPARE(entry ? entry->id : QString(), id);
    }
};

QTEST_GUILESS_MAIN(GuideCountriesTest)
#include "tst_guide_countries.moc"
