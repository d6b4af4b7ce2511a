/*
 * Exercises the sports listing in two halves: the plain functions that parse, classify, order and
 * match events, then the client that fetches them from a local server. The first half works on
 * samples and the fixed moment kNow. The second gets a new server fixture and client from init()
 * before each test, scripts the server's bodies and faults, and counts requests to tell whether
 * the API or the web page was asked. Failures are compared by the message their exception carries.
 */
#include "data/sports_listing_client.h"

#include "core/errors.h"
#include "core/translator.h"
#include "outside_services_fixture.h"
#include "support/fake_clock.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>
#include <sports_generator.h>

#include "sports_samples.h"

using namespace tovik;
using namespace sports_samples;

namespace tovik {
// Lets QCOMPARE compare whole lists of events. It stands in the namespace of SportEvent so that
// argument-dependent lookup finds it from inside Qt's templates. A field left out here would go
// unchecked in those comparisons.
bool operator==(const SportEvent &a, const SportEvent &b)
{
    return a.homeName == b.homeName && a.awayName == b.awayName && a.name == b.name && a.start == b.start
        && a.league == b.league && a.sport == b.sport && a.channels == b.channels && a.channel == b.channel;
}
}  // namespace tovik

namespace {

const QDateTime kNow(QDate(2024, 1, 5), QTime(15, 0));

QJsonArray rawEvents(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}

SportEvent fixtureAt(const QString &sport, const QDateTime &start, const QString &name = "A - B")
{
    SportEvent e;
    e.name = name;
    e.sport = sport;
    e.start = start;
    return e;
}

CatalogItemPtr channel(const QString &name, const QString &category)
{
    CatalogItemFields item;
    item.id = "live_" + name;
    item.name = name;
    item.categoryId = category;
    return makeItem(item);
}

// An exception_ptr can only be read by throwing it again, and it must not be null, as rethrowing a
// null one is undefined. Another exception type gives a text that matches no expected message, so
// the comparison fails.
QString messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SportsListingError &error) {
        return error.message();
    } catch (...) {
        return "other failure";
    }
}

}  // namespace

class SportsEventsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::OutsideServicesFixture> m_env;
    // Set once when the test object is made and shared by its tests, unlike the fixture and the
    // client, which init() replaces. Being declared before m_client, it is destroyed after it.
    test::FakeClock m_clock{QDateTime::currentDateTime()};
    std::unique_ptr<SportsListingClient> m_client;

    // The count for a path takes in the paths below it, so the page's share is the total less the
    // API's. After two failed API calls and one page load that is 3 - 2 = 1.
    int pageRequests() const { return m_env->server.requestCount("/") - m_env->server.requestCount("/api/"); }

private slots:
    void init()
    {
        m_env = std::make_unique<test::OutsideServicesFixture>();
        m_client = std::make_unique<SportsListingClient>(m_clock);
    }
    void cleanup()
    {
        m_client.reset();
        m_env.reset();
    }

    // --- parsing ---------------------------------------------------------

    void nonMatchEntries_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("nonMatch");
        QTest::newRow("type 2") << QByteArray(kTypeTwo) << true;
        QTest::newRow("type 1") << QByteArray(kTypeOne) << false;
        QTest::newRow("type name Match") << QByteArray(kTypeNameMatch) << false;
        QTest::newRow("type name other") << QByteArray(kTypeNameOther) << true;
        QTest::newRow("id before name") << QByteArray(kTypeIdBeforeName) << false;
        QTest::newRow("Program sport") << QByteArray(kProgramSport) << true;
        QTest::newRow("programme league") << QByteArray(kProgrammeLeague) << true;
        QTest::newRow("no away team") << QByteArray(kNoAwayTeam) << false;
        QTest::newRow("nothing known") << QByteArray(kNothingKnown) << false;
    }
    void nonMatchEntries()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, nonMatch);
        QCOMPARE(isNonMatchEvent(QJsonDocument::fromJson(raw).object()), nonMatch);
    }

    void todaysMatchesOnly()
    {
        const QJsonArray raw = rawEvents(kTodayListing);
        const QList<SportEvent> events = parseSportEvents(raw, kNow);
        QCOMPARE(events.size(), 3);
        QCOMPARE(events[0].name, "Gala Gecesi");
        QCOMPARE(events[1].homeName, "Kartal");
        QCOMPARE(events[1].start, QDateTime(QDate(2024, 1, 5), QTime(20, 0)));
        QCOMPARE(events[1].channels, QStringList({"Spor 1", "Spor 2"}));
        QCOMPARE(events[1].league, "Lig");
        QCOMPARE(events[1].sport, "Futbol");
        // Parsing leaves the channel empty; matchEventsToChannels() fills it in later from the
        // channel names.
        QVERIFY(!events[1].channel);
        // 20:30 UTC is 23:30 in Istanbul, still today.
        QCOMPARE(events[2].start, QDateTime(QDate(2024, 1, 5), QTime(23, 30)));
    }

    void pageStateIsCutAtItsClosingBrace()
    {
        // The state sits between an earlier object and a later one with a brace inside a string,
        // and the event name E {1} has braces of its own. The cut must therefore follow nesting
        // and strings: stopping at the first closing brace would lose data, and running on to the
        // last would take in window.other.
        const QString page = QString("<script>var x = {\"a\":1};window.__INITIAL_STATE__=") + kPageState
            + ";window.other={\"b\":\"}\"};</script>";
        const QJsonArray events = extractPageEvents(page);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().toObject().value("name").toString(), "E {1}");

        const std::string generated = fake::sportsHomePage("2024-01-05", 3);
        const QList<SportEvent> parsed = parseSportEvents(extractPageEvents(QString::fromStdString(generated)), kNow);
        QCOMPARE(parsed.size(), fake::kSportsEventsPerDay);
        QCOMPARE(parsed,
                 parseSportEvents(rawEvents(QByteArray::fromStdString(fake::sportsEventsJson("2024-01-05", 3))), kNow));
    }

    void pageFailures()
    {
        // Three outcomes are kept apart: a state without a usable event list is just empty, a
        // state that is absent or never closes is a SportsListingError, and one that can be cut
        // out but is not valid JSON is a ParseError.
        QVERIFY(extractPageEvents(kEventsNotAList).isEmpty());
        QVERIFY(extractPageEvents(kNoCommon).isEmpty());
        QVERIFY_THROWS_EXCEPTION(SportsListingError, extractPageEvents("<html>no state</html>"));
        QVERIFY_THROWS_EXCEPTION(SportsListingError, extractPageEvents(kUnclosedState));
        QVERIFY_THROWS_EXCEPTION(ParseError, extractPageEvents(kInvalidState));
    }

    void sportKinds_data()
    {
        QTest::addColumn<QString>("sport");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("minutes");
        // This name also contains the word for football, so the narrower kind has to win; a match
        // on football would give 130 minutes instead of 210.
        QTest::newRow("american football") << "Amerikan Futbolu" << int(SportKind::americanFootball) << 210;
        QTest::newRow("football") << "FUTBOL" << int(SportKind::football) << 130;
        QTest::newRow("basketball") << "Basketbol" << int(SportKind::basketball) << 135;
        QTest::newRow("handball") << "Hentbol" << int(SportKind::handball) << 110;
        QTest::newRow("table tennis") << "Masa Tenisi" << int(SportKind::tennis) << 240;
        QTest::newRow("wrestling") << "Güreş" << int(SportKind::combat) << 180;
        QTest::newRow("motorcycling") << "Motosiklet" << int(SportKind::motor) << 150;
        QTest::newRow("cycling") << "Bisiklet" << int(SportKind::cycling) << 240;
        QTest::newRow("sailing") << "Yelken" << int(SportKind::water) << 150;
        QTest::newRow("horse racing") << "At Yarışı" << int(SportKind::horses) << 180;
        QTest::newRow("e-sport") << "E-Spor" << int(SportKind::esports) << 180;
        QTest::newRow("golf") << "Golf" << int(SportKind::precision) << 270;
        QTest::newRow("volleyball") << "Voleybol" << int(SportKind::volleyball) << 130;
        QTest::newRow("unknown") << "Kriket" << int(SportKind::other) << 130;
    }
    void sportKinds()
    {
        QFETCH(QString, sport);
        QFETCH(int, kind);
        QFETCH(int, minutes);
        QCOMPARE(int(sportKindOf(sport)), kind);
        QCOMPARE(typicalDuration(sportKindOf(sport)).count(), minutes);
    }

    void statusAndOrder()
    {
        // Football is taken to last 130 minutes. A start 129 minutes ago is still live, and one
        // exactly 130 minutes ago is already finished, so the end itself counts as over.
        const SportEvent live = fixtureAt("Futbol", kNow.addSecs(-(2 * 3600 + 9 * 60)), "live");
        const SportEvent finished = fixtureAt("Futbol", kNow.addSecs(-(2 * 3600 + 10 * 60)), "finished");
        // Basketball is given 135 minutes, so this one also ends exactly at kNow. The two finished
        // events differ in their start, 12:45 here against 12:50, and the later start is expected
        // first.
        const SportEvent finishedEarlier =
            fixtureAt("Basketbol", kNow.addSecs(-(2 * 3600 + 15 * 60)), "finished earlier");
        const SportEvent soon = fixtureAt("Futbol", kNow.addSecs(600), "soon");
        const SportEvent later = fixtureAt("Futbol", kNow.addSecs(7200), "later");
        // The statuses are 0 for live, 1 for upcoming and 2 for finished, which is also the order
        // the sorted list shows.
        QCOMPARE(eventStatus(live, kNow), 0);
        QVERIFY(isLiveEvent(live, kNow) && !isFinishedEvent(live, kNow));
        QCOMPARE(eventStatus(finished, kNow), 2);
        QCOMPARE(eventStatus(soon, kNow), 1);
        // A start equal to the present moment does not count as started yet.
        QVERIFY(!hasEventStarted(fixtureAt("Futbol", kNow), kNow));

        QList<SportEvent> events{finishedEarlier, later, finished, soon, live};
        // One fixed moment serves the whole sort. Reading a running clock in each comparison could
        // change an event's status halfway and break the strict ordering std::sort requires.
        std::sort(events.begin(), events.end(),
                  [](const SportEvent &a, const SportEvent &b) { return compareEvents(a, b, kNow); });
        QStringList order;
        for (const SportEvent &e : events)
            order.append(e.name);
        QCOMPARE(order, QStringList({"live", "soon", "later", "finished", "finished earlier"}));
    }

    void channelMatching()
    {
        const QList<CatalogItemPtr> items{channel("TR: Spor 1 HD", "adult"), channel("Spor 1", "sport"),
                                          channel("Arena Sport [FHD]", "sport"), channel("Первый", "ru")};
        SportEvent fixture = fixtureAt("Futbol", kNow);
        fixture.channels = {"Kanal X", "SPOR 1", "Arena Sport"};
        SportEvent foreign = fixtureAt("Futbol", kNow);
        foreign.channels = {"Россия"};

        const QList<SportEvent> open = matchEventsToChannels({fixture, foreign}, LiveChannelIndex(items));
        // No item carries Kanal X. SPOR 1 reduces to the same key as the first two items, and the
        // earlier of them wins, although its name has a prefix and a quality mark.
        QCOMPARE(open[0].channel, items[0]);
        // A name of non-Latin letters gives no key, so it never matches another such channel.
        QVERIFY(!open[1].channel);

        // The predicate answers true for categories to leave out. Without the adult item the same
        // fixture falls to the second one, so a blocked channel does not use up the match.
        const LiveChannelIndex filtered(items, [](QByteArrayView category) { return category == "adult"; });
        QCOMPARE(matchEventsToChannels({fixture}, filtered).first().channel, items[1]);

        // No item is in a category called none, so this blocks them all. The empty index must then
        // answer like a default-built one.
        const LiveChannelIndex allBlocked(items, [](QByteArrayView category) { return category != "none"; });
        QVERIFY(allBlocked.isEmpty());
        QVERIFY(!matchEventsToChannels({fixture}, allBlocked).first().channel);
        QVERIFY(!matchEventsToChannels({fixture}, LiveChannelIndex()).first().channel);
    }

    // --- the service on a socket ----------------------------------------

    void apiAnswersTodaysEvents()
    {
        const QList<SportEvent> events = test::await(m_client->fetchTodayEvents());
        QCOMPARE(events.size(), fake::kSportsEventsPerDay);
        QVERIFY(std::is_sorted(events.begin(), events.end(),
                               [](const SportEvent &a, const SportEvent &b) { return a.start < b.start; }));
        QCOMPARE(m_env->server.requestCount("/api/v4.1/events/upcoming"), 1);
        QCOMPARE(pageRequests(), 0);
    }

    void failingApiIsTriedTwiceThenThePage()
    {
        m_env->server.addFault({"/api/", 500});
        QElapsedTimer elapsed;
        elapsed.start();
        const QList<SportEvent> events = test::await(m_client->fetchTodayEvents());
        // The elapsed time shows that the client waits before its second API try instead of
        // repeating it at once.
        QVERIFY(elapsed.elapsed() >= 1400);
        QCOMPARE(events.size(), fake::kSportsEventsPerDay);
        QCOMPARE(m_env->server.requestCount("/api/"), 2);
        QCOMPARE(pageRequests(), 1);
    }

    void emptyApiListGoesStraightToThePage()
    {
        // An answer that arrives but lists nothing is no reason to ask again, so one API request
        // is expected here and not two.
        m_env->server.setPathBody("/api/v4.1/events/upcoming", kEmptyData, 200, "application/json");
        QCOMPARE(test::await(m_client->fetchTodayEvents()).size(), fake::kSportsEventsPerDay);
        QCOMPARE(m_env->server.requestCount("/api/"), 1);
        QCOMPARE(pageRequests(), 1);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("status") << "/" << QByteArray() << 503 << trArgs("match_guide_today_s_sport_came_back", {503});
        QTest::newRow("page without state")
            << "/" << QByteArray("<html></html>") << 200 << tr("match_guide_fixtures_could_not_read");
    }
    void failures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The API gets a body that is not JSON, so its answer cannot rescue the fetch.
        m_env->server.setPathBody("/api/v4.1/events/upcoming", "not json");
        // An empty body marks a row that tests a status code through a fault; otherwise the row's
        // own body is served.
        if (body.isEmpty())
            m_env->server.addFault({path.toStdString(), status});
        else
            m_env->server.setPathBody(path.toStdString(), body.toStdString(), status, "text/html");
        QCOMPARE(messageOf(test::awaitFailure(m_client->fetchTodayEvents())), message);
    }

    void apiFailureMessages()
    {
        // The byte FF cannot occur in UTF-8. The API is asked directly here, since
        // fetchTodayEvents() would go on to the page and hide these messages. The steps build up:
        // the fault overrides the body set before it, and the changed base setting overrides both,
        // which the client must pick up although it was built earlier.
        m_env->server.setPathBody("/api/v4.1/events/upcoming", "{\"data\":[\xff]}", 200, "application/json");
        QCOMPARE(messageOf(test::awaitFailure(m_client->fetchEventsFromApi())),
                 tr("match_guide_fixtures_could_not_read"));
        m_env->server.addFault({"/api/", 429});
        QCOMPARE(messageOf(test::awaitFailure(m_client->fetchEventsFromApi())),
                 trArgs("match_guide_today_s_sport_came_back", {429}));
        SettingsService::instance().setValue(outside::kSportsBaseKey, "http://127.0.0.1:1");
        QCOMPARE(messageOf(test::awaitFailure(m_client->fetchEventsFromApi())),
                 tr("match_guide_today_s_sport_could_not"));
    }

    void closedClientFails()
    {
        m_client->close();
        QCOMPARE(messageOf(test::awaitFailure(m_client->fetchEventsFromPage())),
                 tr("match_guide_today_s_sport_could_not"));
        QCOMPARE(m_env->server.requestCount("/"), 0);
    }

    void closingFailsTheRunningRequest()
    {
        m_env->server.addFault({"/", 0, 20000});
        QFuture<QList<SportEvent>> running = m_client->fetchEventsFromPage();
        // Waits until the server has the request, so close() strikes one under way; closing sooner
        // would only repeat the closed client case.
        QTRY_COMPARE(m_env->server.requestCount("/"), 1);
        m_client->close();
        QCOMPARE(messageOf(test::awaitFailure(running)), tr("match_guide_today_s_sport_could_not"));
    }
};

int main(int argc, char **argv)
{
    // Istanbul is three hours ahead of UTC, so the 20:30 UTC event falls at 23:30 on the same day.
    // One hour further east it would be 00:30 on the next day and drop out of the list
    // todaysMatchesOnly() expects.
    qputenv("TZ", "Europe/Istanbul");
    QCoreApplication app(argc, argv);
    test::TestHome home;
    SportsEventsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sports_events.moc"
