/*
 * Runs GuideService against local servers and a clock moved by hand, and checks which programmes a
 * channel gets. A test sets up the server's answers, awaits ensureAccountGuide or
 * ensureCountryGuide, then asks programmesFor and often counts requests to tell a kept guide from
 * a new load. Waiting for a load does not say whether it succeeded; that shows only in the
 * programmes. Size caps and the three-hour lifetime are tested on both sides of their limits. The
 * program has its own main, because the time zone must be fixed before anything reads it.
 */
#include "data/guide_service.h"
#include "programme_titles.h"

#include "outside_services_fixture.h"
#include "support/fake_clock.h"
#include "support/test_support.h"
#include "trickle_server.h"

#include <QtTest>
#include <guide_generator.h>

using namespace tovik;
using test::titles;

namespace {

constexpr qint64 kHourMs = 60 * 60 * 1000;
constexpr uint64_t kMiB = 1024 * 1024;

// Builds a guide with one channel and one programme, from 19:30 to 20:30 at +0300, so 16:30 to
// 17:30 UTC. The texts go in as they are, so a caller has to escape XML characters itself.
std::string guideText(const QString &channelId, const QString &displayName, const QString &title)
{
    return QString("<?xml version=\"1.0\"?><tv><channel id=\"%1\"><display-name>%2</display-name></channel>"
                   "<programme start=\"20240105193000 +0300\" stop=\"20240105203000 +0300\" channel=\"%1\">"
                   "<title>%3</title></programme></tv>")
        .arg(channelId, displayName, title)
        .toStdString();
}

// A generated guide of exactly `bytes` with one more channel named as given.
std::string largeGuide(uint64_t bytes, const QString &channelId, const QString &displayName)
{
    // Cuts the channel and its programme out of a small guide, from the first "<channel" up to the
    // closing tag. The generator is asked for `bytes` less the length of this piece, so `bytes`
    // must be larger than the piece or the unsigned subtraction wraps.
    const std::string full = guideText(channelId, displayName, "Big");
    const size_t from = full.find("<channel");
    const std::string extra = full.substr(from, full.rfind("</tv>") - from);
    fake::GuideShape shape;
    shape.channels = 50;
    shape.programmesPerChannel = 40;
    shape.startUnix = 1704412800;
    shape.minBytes = bytes - extra.size();
    std::string text = fake::generateXmltv(shape);
    // Placed just before the closing tag, the named channel is the last thing read. Finding its
    // programme shows that the guide was read to the end.
    text.insert(text.rfind("</tv>"), extra);
    return text;
}

// Sets just the two fields these lookups match on. Without an epgId the channel can be found by
// its name alone.
CatalogItemPtr live(const QString &name, const QString &epgId = {})
{
    CatalogItemFields item;
    item.name = name;
    item.epgChannelId = epgId;
    return makeItem(item);
}

}  // namespace

class GuideServiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::OutsideServicesFixture> m_env;
    // The service is built on this clock and sees its later moves, so the clock has to outlive it.
    // Members are destroyed in reverse order, which takes m_guide first.
    std::unique_ptr<test::FakeClock> m_clock;
    std::unique_ptr<GuideService> m_guide;

    // The server address ends in a slash on purpose: countryAddresses expects a key without it.
    // Being built anew at each call, the profile also shows that guides are found by key and not
    // by object.
    Profile account() const
    {
        Profile profile;
        profile.kind = ProfileKind::xtream;
        profile.server = m_env->baseUrl() + "/";
        profile.username = "user";
        profile.password = "pass";
        return profile;
    }

    void chooseCountry(const QString &id) { SettingsService::instance().setValue(setting::guideCountry, id); }

    // The account's guide loaded from a server that trickles its answers.
    Profile loadFrom(const test::TrickleServer &server)
    {
        // The profile is returned because lookups must use the same server address; account()
        // points to the fixture's server instead.
        Profile profile = account();
        profile.server = server.address();
        test::await(m_guide->ensureAccountGuide(profile));
        return profile;
    }

private slots:
    // Each test, and each data row, gets a new server fixture, clock and service, so request
    // counts start afresh and no guide carries over.
    void init()
    {
        m_env = std::make_unique<test::OutsideServicesFixture>();
        m_clock = std::make_unique<test::FakeClock>();
        m_guide = std::make_unique<GuideService>(*m_clock);
    }
    void cleanup()
    {
        // The service goes before the servers it may still be loading from. The clock stays until
        // the next init replaces it, when no service uses it any more.
        m_guide.reset();
        m_env.reset();
    }

    void accountGuideAnswersByIdThenByName()
    {
        // The title is escaped in the file and must come out as "<b>Match&Go": entities are
        // decoded, but the resulting tag is left as plain text.
        m_env->server.setPathBody("/xmltv.php", guideText("news.uk", "UK: City News HD", "&lt;b&gt;Match&amp;Go"));
        test::await(m_guide->ensureAccountGuide(account()));
        // The name matches nothing here, so the answer can come only from the id. Below, the id
        // "other" is unknown and "City News" has to match "UK: City News HD", with prefix and
        // quality mark set aside.
        const ProgrammeList byId = m_guide->programmesFor(account(), *live("Anything", "news.uk"));
        QCOMPARE(titles(byId), QStringList({"<b>Match&Go"}));
        QCOMPARE(byId.first().start(), QDateTime(QDate(2024, 1, 5), QTime(16, 30), QTimeZone::utc()).toLocalTime());
        QCOMPARE(titles(m_guide->programmesFor(account(), *live("City News", "other"))), QStringList({"<b>Match&Go"}));
        // A name of non-Latin letters has no key and gets nobody's programmes.
        QVERIFY(m_guide->programmesFor(account(), *live("Первый")).isEmpty());
        Profile playlist = account();
        // For a playlist given by address no account guide is requested. The different username
        // rules out that a fresh guide under the first key is the reason.
        playlist.kind = ProfileKind::m3uUrl;
        playlist.username = "other";
        test::await(m_guide->ensureAccountGuide(playlist));
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 1);
    }

    void generatedGuideServesItsAccountOnly()
    {
        test::await(m_guide->ensureAccountGuide(account()));
        Profile wrong = account();
        wrong.password = "nope";
        test::await(m_guide->ensureAccountGuide(wrong));
        // Another password is the same account key: its fresh guide is used, nothing is asked.
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 1);
        // The username is part of the account key, so this one counts as a new account and asks
        // again. The first account's programmes must not show up under it.
        wrong.username = "someone";
        test::await(m_guide->ensureAccountGuide(wrong));
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 2);
        QVERIFY(m_guide->programmesFor(wrong, *live("x", "ch0.tr")).isEmpty());
    }

    void callersShareOneLoadKeptForThreeHours()
    {
        m_env->server.setPathBody("/xmltv.php", guideText("a", "Alpha", "One"));
        m_env->server.addFault({"/xmltv.php", 0, 300});
        QFuture<void> first = m_guide->ensureAccountGuide(account());
        // Called while the first load is still under way. The test waits for the second future
        // alone, then finds the first one finished and a single request made.
        QFuture<void> second = m_guide->ensureAccountGuide(account());
        test::await(second);
        QVERIFY(first.isFinished());
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 1);

        // The limit is exact: one millisecond before three hours the guide still counts as fresh,
        // and at three hours the next call loads it again.
        m_clock->advanceMs(3 * kHourMs - 1);
        test::await(m_guide->ensureAccountGuide(account()));
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 1);
        m_clock->advanceMs(1);
        test::await(m_guide->ensureAccountGuide(account()));
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 2);
    }

    void failedAccountGuideLeavesTheCountryGuideForThreeHours()
    {
        chooseCountry("sports");
        // The failure is remembered like a loaded guide: for three hours the account guide is not
        // asked for again, and lookups are answered from the country guide.
        m_env->server.addFault({"/xmltv.php", 500});
        m_env->server.setPathBody("/files/sports4.xml", guideText("arena", "Arena Sport HD", "Final"));
        test::await(m_guide->ensureAccountGuide(account()));
        test::await(m_guide->ensureCountryGuide());
        QCOMPARE(titles(m_guide->programmesFor(account(), *live("TR: Arena Sport", "arena"))), QStringList({"Final"}));

        m_clock->advanceMs(3 * kHourMs - 1);
        test::await(m_guide->ensureAccountGuide(account()));
        test::await(m_guide->ensureCountryGuide());
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 1);
        QCOMPARE(m_env->server.requestCount("/files/sports4.xml"), 1);
        m_clock->advanceMs(1);
        test::await(m_guide->ensureAccountGuide(account()));
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 2);
    }

    void guideOverTheCapIsDropped()
    {
        // Checks the helper first. A guide even one byte shorter would be within the cap and the
        // test would prove nothing.
        QCOMPARE(largeGuide(40 * kMiB + 1, "big", "Big One").size(), size_t(40 * kMiB + 1));
        m_env->server.setPathBody("/xmltv.php", largeGuide(40 * kMiB + 1, "big", "Big One"));
        test::await(m_guide->ensureAccountGuide(account()));
        QVERIFY(m_guide->programmesFor(account(), *live("Big One", "big")).isEmpty());

        m_env->server.setPathBody("/xmltv.php", largeGuide(40 * kMiB, "big", "Big One"));
        // The dropped guide also holds its place for three hours, so without this step the smaller
        // answer would never be requested. At exactly 40 MiB it is accepted, so the cap itself is
        // allowed.
        m_clock->advanceMs(3 * kHourMs);
        test::await(m_guide->ensureAccountGuide(account()));
        QCOMPARE(titles(m_guide->programmesFor(account(), *live("Big One", "big"))), QStringList({"Big"}));
    }

    void accountGuideReadAsItTrickles()
    {
        // Three bytes at a time cut every tag, time, entity and multi-byte letter somewhere.
        const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<tv>\r\n"
                                "<channel id=\"ru.1\"><display-name>Первый канал</display-name></channel>\r\n"
                                "<channel id=\"tr.1\"><display-name>TRT 1 HD</display-name></channel>\r\n"
                                "<programme start=\"20240105190000 +0000\" stop=\"20240105200000 +0000\" "
                                "channel=\"tr.1\"><title><![CDATA[Gönül Dağı]]></title></programme>\r\n"
                                "<programme start=\"20240105180000 +0000\" stop=\"20240105190000 +0000\" "
                                "channel=\"tr.1\"><title>Haberler &amp; Hava 🌦</title></programme>\r\n"
                                "<programme start=\"20240105190000 +0000\" stop=\"20240105180000 +0000\" "
                                "channel=\"ru.1\"><title>Stops before it starts</title></programme>\r\n"
                                "<programme start=\"20240105200000 +0300\" stop=\"20240105210000 +0300\" "
                                "channel=\"ru.1\"><title>Новости</title></programme>\r\n</tv>\r\n";
        // One answer, sent in pieces of three bytes.
        test::TrickleServer server({{text}}, 3);
        const Profile profile = loadFrom(server);
        const ProgrammeList turkish = m_guide->programmesFor(profile, *live("TR: TRT 1", "tr.1"));
        // The file lists the 19:00 programme before the 18:00 one; the result must be in order of
        // start time.
        QCOMPARE(titles(turkish), QStringList({"Haberler & Hava 🌦", "Gönül Dağı"}));
        QCOMPARE(turkish.first().start(), QDateTime(QDate(2024, 1, 5), QTime(18, 0), QTimeZone::utc()).toLocalTime());
        // The other programme of this channel stops at 18:00 after starting at 19:00 and is left
        // out.
        QCOMPARE(titles(m_guide->programmesFor(profile, *live("x", "ru.1"))), QStringList({"Новости"}));
        QCOMPARE(server.connections(), 1);
    }

    void cutAccountGuideLeavesAnEmptyGuideForThreeHours()
    {
        // The answer breaks off before its end. The large guide starts with generated channels,
        // and the lookup of "ch0.tr" checks that nothing from the part already read is kept
        // either.
        test::TrickleServer server({{QByteArray::fromStdString(largeGuide(64 << 10, "cut", "Cut One")), true}}, 4096);
        const Profile profile = loadFrom(server);
        QVERIFY(m_guide->programmesFor(profile, *live("Cut One", "cut")).isEmpty());
        QVERIFY(m_guide->programmesFor(profile, *live("x", "ch0.tr")).isEmpty());
        m_clock->advanceMs(3 * kHourMs - 1);
        test::await(m_guide->ensureAccountGuide(profile));
        // The first connection remains the only one, so a broken guide is not asked for again
        // within the three hours.
        QCOMPARE(server.connections(), 1);
    }

    void undeclaredGuidePastTheCapIsDropped()
    {
        // No length is declared, so the cap is found only by counting what arrives.
        test::TrickleServer server(
            {{QByteArray::fromStdString(largeGuide(40 * kMiB + 1, "big", "Big One")), false, false},
             {QByteArray::fromStdString(largeGuide(40 * kMiB, "big", "Big One")), false, false}},
            1 << 20);
        // The server gives its answers in turn: this load gets the one a byte over the cap, and
        // the load after three hours gets the one exactly at it.
        const Profile profile = loadFrom(server);
        QVERIFY(m_guide->programmesFor(profile, *live("Big One", "big")).isEmpty());
        m_clock->advanceMs(3 * kHourMs);
        test::await(m_guide->ensureAccountGuide(profile));
        QCOMPARE(server.connections(), 2);
        QCOMPARE(titles(m_guide->programmesFor(profile, *live("Big One", "big"))), QStringList({"Big"}));
    }

    // The sizes add up over the files: after 11 MiB a second file is still fetched, after 21 MiB a
    // third is not. The file that brought the sum there is kept, as "Spor Iki" comes from it.
    void countryFilesStopAtTheTotalCap()
    {
        chooseCountry("turkey");
        m_env->server.setPathBody("/files/turkey5.xml", largeGuide(11 * kMiB, "a", "Spor Bir"));
        m_env->server.setPathBody("/files/turkey2.xml", largeGuide(10 * kMiB, "b", "Spor Iki"));
        test::await(m_guide->ensureCountryGuide());
        QCOMPARE(m_env->server.requestCount("/files/turkey5.xml"), 1);
        QCOMPARE(m_env->server.requestCount("/files/turkey2.xml"), 1);
        QCOMPARE(m_env->server.requestCount("/files/turkey4.xml"), 0);
        QCOMPARE(titles(m_guide->programmesFor(account(), *live("Spor Iki HD"))), QStringList({"Big"}));
    }

    void missingAndOversizedFilesAreSkipped()
    {
        // A file that answers 404 and one of 45 MiB, above the 40 MiB limit, cost only themselves:
        // greece3.xml is still loaded. They are not made up for by asking for a fourth file.
        chooseCountry("greece");
        m_env->server.addFault({"/files/greece2.xml", 404});
        m_env->server.setPathBody("/files/greece1.xml", largeGuide(45 * kMiB, "x", "Skipped"));
        m_env->server.setPathBody("/files/greece3.xml", guideText("ert", "ERT 1", "Haberler"));
        test::await(m_guide->ensureCountryGuide());
        QCOMPARE(titles(m_guide->programmesFor(account(), *live("GR: ERT 1 HD"))), QStringList({"Haberler"}));
        QVERIFY(m_guide->programmesFor(account(), *live("Skipped")).isEmpty());
        QCOMPARE(m_env->server.requestCount("/files/greece4.xml"), 0);
    }

    void firstCountryFileWins()
    {
        // Both files have the same channel id and name but different titles. The programmes must
        // come from one file and not be merged.
        chooseCountry("bulgaria");
        m_env->server.setPathBody("/files/bulgaria2.xml", guideText("c", "Kanal 1", "First"));
        m_env->server.setPathBody("/files/bulgaria4.xml", guideText("c", "Kanal 1", "Second"));
        test::await(m_guide->ensureCountryGuide());
        QCOMPARE(titles(m_guide->programmesFor(account(), *live("Kanal 1"))), QStringList({"First"}));
        // The server counts by the start of the path, so this covers all country files: three were
        // requested, though the first already had the channel.
        QCOMPARE(m_env->server.requestCount("/files/"), 3);
    }

    void noCountryGuideWhenSwitchedOff_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("outside guide off") << "outsideGuide" << QVariant(false);
        QTest::newRow("data saver on") << "dataSaver" << QVariant(true);
        QTest::newRow("unknown country") << "guideCountry" << QVariant("atlantis");
    }
    void noCountryGuideWhenSwitchedOff()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        // Picks a valid country first, so that the tested setting alone can stop the load. In the
        // "unknown country" row the value set next replaces this choice.
        chooseCountry("sports");
        SettingsService::instance().setValue(key, value);
        test::await(m_guide->ensureCountryGuide());
        QCOMPARE(m_env->server.requestCount("/files/"), 0);
    }

    void resetDuringALoadKeepsTheOldCountryOut()
    {
        chooseCountry("turkey");
        m_env->server.setPathBody("/files/turkey5.xml", guideText("t", "Turk Kanal", "Eski"));
        m_env->server.setPathBody("/files/sports4.xml", guideText("s", "Sport Kanal", "Yeni"));
        // The path is a prefix, so the fault covers all of Turkey's files and holds the old load
        // back while the country changes.
        m_env->server.addFault({"/files/turkey", 0, 300});
        QFuture<void> old = m_guide->ensureCountryGuide();
        chooseCountry("sports");
        // This is the service's own reset, which drops its guides; m_guide.reset() in cleanup
        // destroys the service. The setting is changed before it, so the next load reads the new
        // country.
        m_guide->reset();
        test::await(m_guide->ensureCountryGuide());
        // The replaced load must still finish its future, or whoever waits on it would hang. Its
        // programmes must not turn up beside the new country's.
        QVERIFY(old.isFinished());
        QVERIFY(m_guide->programmesFor(account(), *live("Turk Kanal")).isEmpty());
        QCOMPARE(titles(m_guide->programmesFor(account(), *live("Sport Kanal"))), QStringList({"Yeni"}));
    }

    // Dropping a guide also forgets its age: the clock has not moved, yet the next call makes a
    // second request.
    void resetDropsLoadedGuides()
    {
        m_env->server.setPathBody("/xmltv.php", guideText("a", "Alpha", "One"));
        test::await(m_guide->ensureAccountGuide(account()));
        m_guide->reset();
        QVERIFY(m_guide->programmesFor(account(), *live("Alpha", "a")).isEmpty());
        test::await(m_guide->ensureAccountGuide(account()));
        QCOMPARE(m_env->server.requestCount("/xmltv.php"), 2);
    }

    void countryAddresses()
    {
        const QList<QUrl> urls = GuideService::countryGuideUrls(*guideCountryById("turkey"));
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls.first(), QUrl(m_env->baseUrl() + "/files/turkey5.xml"));
        // The key is the server address without its closing slash, then a bar and the username.
        // The password is not in it, which is why a changed password finds the same guide.
        QCOMPARE(GuideService::accountGuideKey(account()), m_env->baseUrl() + "|user");
    }
};

int main(int argc, char **argv)
{
    // Set before the application object and any date is used, so toLocalTime gives the same result
    // on every machine. In January 16:30 UTC is 17:30 in Berlin, so a mix-up of UTC and local time
    // shows.
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    test::TestHome home;
    GuideServiceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_guide_service.moc"
