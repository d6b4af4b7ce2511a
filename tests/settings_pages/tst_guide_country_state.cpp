/*
 * Checks the guide country choice without a window: the option list and its search, then the state
 * object that stores a pick and drops the guide loaded for the country before. The search tests
 * call the option functions directly with a fixed region, so they don't depend on the machine's
 * own. The storing test joins a fake provider server, a fake clock and a guide service; the server
 * address must be in the settings before a guide is fetched, and the service must be in the holder
 * before the state picks a country.
 */
#include "core/settings_service.h"
#include "data/guide_countries.h"
#include "data/guide_service.h"
#include "data/outside_services.h"
#include "fake_provider_server.h"
#include "settings_fixture.h"
#include "settings_pages/guide_country_state.h"
#include "support/fake_clock.h"

#include <QtTest>

namespace tovik {

namespace {

// Reduces the options to their stored values, so that two lists can be compared by identity and
// order without their labels.
QStringList values(const QVariantList &options)
{
    QStringList out;
    for (const QVariant &option : options)
        out.append(option.toMap().value(QStringLiteral("value")).toString());
    return out;
}

// Builds an XMLTV guide with one channel and one programme, from 10:00 to 11:00 UTC on 4 May 2026.
// Both arguments go into a single arg call, which fills every %1 and %2 in one pass, so a percent
// sign in the channel id is not taken for a placeholder.
std::string guideFor(const QString &channelId, const QString &title)
{
    return QStringLiteral("<?xml version=\"1.0\"?><tv><channel id=\"%1\"><display-name>%1</display-name></channel>"
                          "<programme start=\"20260504100000 +0000\" stop=\"20260504110000 +0000\" channel=\"%1\">"
                          "<title>%2</title></programme></tv>")
        .arg(channelId, title)
        .toStdString();
}

}  // namespace

class GuideCountryStateTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstOptionIsThisComputersCountry()
    {
        test::SettingsFixture settings;
        const std::optional<GuideCountry> germany = guideCountryForRegion(QStringLiteral("DE"));
        QVERIFY(germany);
        QCOMPARE(localGuideCountryLabel(QStringLiteral("DE")),
                 tovik::tr(QStringLiteral("guide_country_this_computer_s_country")) + QStringLiteral(" — ")
                     + germany->name);
        // A region without listings gets a text of its own instead of a country name.
        QCOMPARE(localGuideCountryLabel(QStringLiteral("AQ")),
                 tovik::tr(QStringLiteral("guide_country_no_listings_country")));

        const QVariantList options = guideCountryOptions(QString(), QStringLiteral("DE"));
        QCOMPARE(options.size(), guideCountries().size() + 1);
        // The first option carries an empty value, which the search test relies on to tell whether
        // the local option is shown.
        QCOMPARE(options.first().toMap().value(QStringLiteral("value")).toString(), QString());
        // Index 1 is the first country of the table, because index 0 is taken by the local option.
        const QVariantMap second = options.at(1).toMap();
        const GuideCountry &first = guideCountries().first();
        QCOMPARE(second.value(QStringLiteral("label")).toString(),
                 first.name + QStringLiteral("  ·  ")
                     + trCount(QStringLiteral("guide_country_0_channels"), first.channels));
    }

    void searchFoldsAccentsAndCapitals_data()
    {
        // The second column tells whether the option for this computer's country stays in the
        // list: a real search drops it, while a search of blanks counts as none and keeps it.
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("localShown");
        QTest::newRow("bra") << QStringLiteral("bra") << false;
        QTest::newRow("capitals and accents") << QStringLiteral(" BRÁ ") << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << true;
    }
    void searchFoldsAccentsAndCapitals()
    {
        QFETCH(QString, search);
        QFETCH(bool, localShown);
        test::SettingsFixture settings;
        const QStringList found = values(guideCountryOptions(search, QStringLiteral("DE")));
        QCOMPARE(found.contains(QString()), localShown);
        QVERIFY(found.contains(guideCountryForRegion(QStringLiteral("BR"))->id));
        if (!localShown) {
            // The spelling with capitals, accent and outer blanks must give the same countries in
            // the same order as plain "bra".
            QCOMPARE(found, values(guideCountryOptions(QStringLiteral("bra"), QStringLiteral("DE"))));
            QVERIFY(found.size() < guideCountries().size());
        }
        QVERIFY(guideCountryOptions(QStringLiteral("zzqq"), QStringLiteral("DE")).isEmpty());
    }

    void aPickIsStoredAndDropsTheLoadedGuides()
    {
        test::SettingsFixture settings;
        fake::FakeProviderServer server;
        QVERIFY(server.start());
        // Points the guide downloads at the local server, so the test needs no network.
        SettingsService::instance().setValue(outside::kGuideFilesBaseKey, QString::fromStdString(server.baseUrl()));
        const GuideCountry &first = guideCountries().at(0);
        const GuideCountry &second = guideCountries().at(1);
        // Every file of the first country gets the same guide, so the channel is found whichever
        // file supplies it.
        for (const QString &file : first.files)
            server.setPathBody("/files/" + file.toStdString(),
                               guideFor(QStringLiteral("one"), QStringLiteral("Morning")));

        // 10:30 lies inside the 10:00 to 11:00 programme of the served guide.
        test::FakeClock clock(QDateTime(QDate(2026, 5, 4), QTime(10, 30), QTimeZone::utc()));
        GuideService guides(clock);
        settings.services.services().guides = &guides;
        GuideCountryState state;
        state.setServicesHolder(&settings.services);
        state.pick(first.id);
        QCOMPARE(state.current(), first.id);
        QCOMPARE(state.subtitle(), first.name);
        // Reads the setting back through a fresh read, so a value held only by the running service
        // would not pass.
        QCOMPARE(settings.freshRead([](SettingsService &s) { return s.stringValue(QStringLiteral("guideCountry")); }),
                 first.id);
        test::await(guides.ensureCountryGuide());
        CatalogItemFields channelFields;
        channelFields.name = QStringLiteral("one");
        // This id ties the catalogue channel to the channel of the same id in the served guide.
        channelFields.epgChannelId = QStringLiteral("one");
        const CatalogItemPtr channel = makeItem(channelFields);
        QCOMPARE(guides.programmesFor(Profile{}, *channel).size(), 1);

        state.pick(second.id);
        QCOMPARE(state.subtitle(), second.name);
        // Checked before the second guide is fetched: the pick itself must drop the first
        // country's programmes, or they would stand under the wrong country until the download
        // ends.
        QVERIFY(guides.programmesFor(Profile{}, *channel).isEmpty());
        test::await(guides.ensureCountryGuide());
        // Only the request is counted here; no guide body was set for the second country.
        QCOMPARE(server.requestCount("/files/" + second.files.first().toStdString()), 1);

        // The empty value stands for this computer's country.
        state.pick(QString());
        QCOMPARE(state.current(), QString());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::GuideCountryStateTest)
#include "tst_guide_country_state.moc"
