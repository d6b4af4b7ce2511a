/*
 * Checks what the repository asks of outside services besides the catalog itself: today's sports
 * events, missing release dates and the subscription's expiry. Most tests script an answer on the
 * local test server, call the repository, and compare both the result and the number of requests.
 * The counts matter as much as the values, because sharing, remembering, limits and early stops
 * show up only there. The sports test also depends on application-wide settings, which
 * initTestCase loads before any test runs.
 */
#include "catalog_repository_fixture.h"

#include "data/outside_services.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

// Films and series spell the date key differently, and the two dates differ, so a stored date also
// shows which kind of answer it came from.
const std::string kVodInfo = R"({"info":{"releasedate":"2020-01-02"},"movie_data":{}})";
const std::string kSeriesInfo = R"({"info":{"release_date":"2019-05-06"},"episodes":{}})";

// The added time decides which items are asked about first, so tests set it to fix the order of
// requests.
CatalogItemPtr titled(CatalogMode mode, const QString &id, qint64 added)
{
    return itemOf(mode, id, {QStringLiteral("Title %1").arg(id), QStringLiteral("1"), added});
}

using Expiry = std::optional<qint64>;

}  // namespace

class CatalogRepositoryProviderTest : public QObject {
    Q_OBJECT

    TestHome m_home;
    // The sports-listing client reads its address from the application's settings.
    QTemporaryDir m_appDir;
    // Declared after the folder, so it is destroyed before the folder is removed. Store and secure
    // store are members so that they outlive every test using the settings service.
    std::unique_ptr<PreferencesStore> m_appStore;
    MemorySecureStore m_appSecure;

    static int eventRequests(RepositoryFixture &f) { return f.server().requestCount("/api/v4.1/events/upcoming"); }

private slots:
    // QtTest calls this once, ahead of the first test. The settings must be loaded before a test
    // overrides the sports address.
    void initTestCase()
    {
        m_appStore = std::make_unique<PreferencesStore>(m_appDir.filePath("prefs.json"));
        m_appStore->load();
        SettingsService::instance().loadSettings(*m_appStore, m_appSecure);
    }

    // Separates two things: the event list is fetched once a day, but the channel attached to each
    // event is worked out again on each call. Time comes from the fixture's clock, so the next day
    // can be reached without waiting.
    void todaysEventsAreFetchedOncePerDayAndMatchedAnew()
    {
        RepositoryFixture f;
        SettingsService::instance().setValue(outside::kSportsBaseKey, f.baseUrl());
        const Profile profile = f.xtreamProfile();
        // Two channels in separate categories: when "sport" is blocked, "Arena Sport" is still
        // there to take over the matches.
        f.seedCache(profile, CatalogMode::live,
                    sectionOf(CatalogMode::live, {{"Spor 1 HD", "sport"}, {"Arena Sport", "other"}},
                              {{"sport", "Sport", 0}, {"other", "Other", 0}}));
        auto repository = f.repository(profile);
        await(repository->loadSection(CatalogMode::live));

        // The second call is made before the first is awaited, so it must join the running
        // request.
        QFuture<QList<SportEvent>> first = repository->sportsEventsToday();
        QFuture<QList<SportEvent>> joined = repository->sportsEventsToday();
        const QList<SportEvent> events = await(first);
        QCOMPARE(await(joined).size(), events.size());
        QCOMPARE(eventRequests(f), 1);
        // Counts the events matched to a given channel. An event without a match has a null
        // channel, so that is tested before the name is read.
        const auto carriedBy = [](const QList<SportEvent> &list, const QString &channel) {
            return std::count_if(list.cbegin(), list.cend(), [&](const SportEvent &event) {
                return event.channel && event.channel->name() == channel;
            });
        };
        QVERIFY(carriedBy(events, "Spor 1 HD") > 0);

        // Later the same day: no request, but matched against what may be seen now.
        f.block({"sport"});
        // The same number of events comes back without a new request, but none may still point to
        // the channel that has just been blocked.
        const QList<SportEvent> again = await(repository->sportsEventsToday());
        QCOMPARE(eventRequests(f), 1);
        QCOMPARE(again.size(), events.size());
        QCOMPARE(carriedBy(again, "Spor 1 HD"), 0);
        QVERIFY(carriedBy(again, "Arena Sport") > 0);

        // Moves the clock on by 86,400,000 ms, one full day, which makes the remembered events out
        // of date and causes a second request.
        f.clock().advanceMs(24 * 3600 * 1000);
        await(repository->sportsEventsToday());
        QCOMPARE(eventRequests(f), 2);
    }

    // Forty films lack a date and have a stream id, with added times 1 to 40. Only the newest 36
    // are asked about, so those added at 5 to 40 get a date and 1 to 4 stay without.
    void releaseDatesAskForTheNewest36Only()
    {
        RepositoryFixture f;
        f.server().setActionBody("get_vod_info", kVodInfo);
        auto repository = f.repository(f.xtreamProfile(), 1);
        QList<CatalogItemPtr> items;
        for (int i = 1; i <= 40; ++i)
            items << titled(CatalogMode::movies, QString::number(i), i);
        // This film and the next are newer than all the others, but one already has a date and the
        // other has no stream id to ask with. If they used up places in the 36, only 34 requests
        // would be sent.
        CatalogItemFields withDate = titled(CatalogMode::movies, "41", 1000)->fields();
        withDate.details = {.releaseDate = "1999"};
        items << makeItem(withDate);
        CatalogItemFields withoutStream = titled(CatalogMode::movies, "42", 1001)->fields();
        withoutStream.streamId.clear();
        items << makeItem(withoutStream);
        QVERIFY(repository->hasItemsWithoutRelease(items));

        QVERIFY(!awaitFailure(repository->fetchMissingReleaseDates(items)));
        QCOMPARE(f.server().requestCount("get_vod_info"), 36);
        QCOMPARE(repository->releaseDateOf(*items[4]), QStringLiteral("2020-01-02"));  // added 5
        QCOMPARE(repository->releaseDateOf(*items[3]), QString());  // added 4: one of the oldest
        QCOMPARE(repository->releaseDateOf(*items[40]), QStringLiteral("1999"));
        // The sort key is the start of the release day in local time, in milliseconds. The
        // expected value is built the same way, so the test passes in any time zone.
        QCOMPARE(repository->releaseSortKey(*items[4]), QDate(2020, 1, 2).startOfDay().toMSecsSinceEpoch());
        // The whole list still has undated films, but mid(4, 36) covers indexes 4 to 39, exactly
        // the films that were asked about.
        QVERIFY(repository->hasItemsWithoutRelease(items));
        QVERIFY(!repository->hasItemsWithoutRelease(items.mid(4, 36)));
    }

    void aRateLimitEndsTheRunOtherFailuresAreSkipped_data()
    {
        QTest::addColumn<int>("seriesStatus");
        QTest::addColumn<int>("vodRequests");
        QTest::addColumn<QStringList>("dated");
        QTest::newRow("429 stops after storing") << 429 << 2 << QStringList{"movie_3", "movie_2"};
        QTest::newRow("500 is skipped") << 500 << 3 << QStringList{"movie_3", "movie_2", "movie_1"};
    }
    // The order of requests is film 3, film 2, series 4, film 1. A 429 on the series ends the run
    // after two film requests, yet the dates already found are kept and the future fails. A 500
    // costs only the series its date: the third film request follows and the future succeeds.
    void aRateLimitEndsTheRunOtherFailuresAreSkipped()
    {
        QFETCH(int, seriesStatus);
        QFETCH(int, vodRequests);
        QFETCH(QStringList, dated);
        RepositoryFixture f;
        f.server().setActionBody("get_vod_info", kVodInfo);
        f.server().setActionBody("get_series_info", kSeriesInfo, seriesStatus);
        auto repository = f.repository(f.xtreamProfile(), 1);
        // Newest first: two films, the series, then the oldest film.
        const QList<CatalogItemPtr> items{titled(CatalogMode::movies, "1", 10), titled(CatalogMode::series, "4", 30),
                                          titled(CatalogMode::movies, "2", 40), titled(CatalogMode::movies, "3", 50)};

        const std::exception_ptr failure = awaitFailure(repository->fetchMissingReleaseDates(items));
        if (seriesStatus == 429) {
            QVERIFY(failure);
            // Rethrown because an exception_ptr does not reveal its type; the caller must be able
            // to tell a rate limit from other failures.
            QVERIFY_THROWS_EXCEPTION(ProviderRateLimitError, std::rethrow_exception(failure));
            QCOMPARE(failureMessage(failure), tovik::tr("xtream_api_provider_taking_too_many_requests"));
        } else {
            QVERIFY(!failure);
        }
        QCOMPARE(f.server().requestCount("get_series_info"), 1);
        QCOMPARE(f.server().requestCount("get_vod_info"), vodRequests);
        QStringList found;
        // Goes from newest to oldest, the order in which the rows list the expected ids.
        for (const CatalogItemPtr &item : {items[3], items[2], items[0]}) {
            if (!repository->releaseDateOf(*item).isEmpty())
                found << item->id();
        }
        QCOMPARE(found, dated);
    }

    // Three requests have two pauses between them, so the run must take at least 2 * 260 = 520 ms.
    // This is real time, measured with QElapsedTimer and not the fixture's clock.
    void seriesAskForSeriesInfoAndRequestsArePaused()
    {
        RepositoryFixture f;
        f.server().setActionBody("get_series_info", kSeriesInfo);
        auto repository = f.repository();
        const QList<CatalogItemPtr> items{titled(CatalogMode::series, "1", 3), titled(CatalogMode::series, "2", 2),
                                          titled(CatalogMode::series, "3", 1)};
        QElapsedTimer elapsed;
        elapsed.start();
        await(repository->fetchMissingReleaseDates(items));
        QVERIFY(elapsed.elapsed() >= 2 * 260);
        QCOMPARE(f.server().requestCount("get_series_info"), 3);
        QCOMPARE(f.server().requestCount("get_vod_info"), 0);
        QCOMPARE(repository->releaseDateOf(*items[2]), QStringLiteral("2019-05-06"));
    }

    // A playlist profile gets a normal, empty result from both calls instead of a failure, and the
    // server sees no request.
    void playlistsHaveNoReleaseRequestsAndNoExpiry()
    {
        RepositoryFixture f;
        auto repository = f.repository(f.playlistProfile());
        await(repository->fetchMissingReleaseDates({titled(CatalogMode::movies, "1", 1)}));
        QCOMPARE(await(repository->subscriptionExpiry(f.userData())), Expiry());
        QCOMPARE(f.server().requestCount("/"), 0);
    }

    // The expiry may come as a number or as decimal text; a fraction is cut off, so 1767225600.9
    // gives 1767225600. Null, other text, a missing user_info, a refused login and a server error
    // all give an empty expiry, not an exception.
    void expiryIsReadFromTheLoginAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<Expiry>("expiry");
        QTest::newRow("number, truncated") << R"({"user_info":{"exp_date":1767225600.9}})" << 200 << Expiry(1767225600);
        QTest::newRow("decimal text") << R"({"user_info":{"exp_date":"1767225600"}})" << 200 << Expiry(1767225600);
        QTest::newRow("null") << R"({"user_info":{"exp_date":null}})" << 200 << Expiry();
        QTest::newRow("other text") << R"({"user_info":{"exp_date":"unlimited"}})" << 200 << Expiry();
        QTest::newRow("no user info") << R"({"server_info":{}})" << 200 << Expiry();
        QTest::newRow("wrong login") << R"({"user_info":{"auth":0}})" << 200 << Expiry();
        QTest::newRow("server error") << R"({})" << 500 << Expiry();
    }
    void expiryIsReadFromTheLoginAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(Expiry, expiry);
        RepositoryFixture f;
        f.server().setActionBody("", answer.toStdString(), status);
        UserDataStore userData = f.userData();
        const Profile profile = f.xtreamProfile();
        // The account is saved first because the expiry found is also written to the stored
        // account, which is read back below.
        userData.saveAccount(profile);
        auto repository = f.repository();

        QCOMPARE(await(repository->subscriptionExpiry(userData)), expiry);
        QCOMPARE(userData.loadAccounts().first().expiresAt, expiry);
        // Found once, then remembered; nothing found is asked again.
        QCOMPARE(await(repository->subscriptionExpiry(userData)), expiry);
        QCOMPARE(f.server().requestCount(""), expiry ? 1 : 2);
    }

    // An expiry already in the profile is returned as it is, without a login request.
    void aKnownExpiryIsAnsweredWithoutAsking()
    {
        RepositoryFixture f;
        Profile profile = f.xtreamProfile();
        profile.expiresAt = 1700000000;
        auto repository = f.repository(profile);
        QCOMPARE(await(repository->subscriptionExpiry(f.userData())), Expiry(1700000000));
        QCOMPARE(f.server().requestCount(""), 0);
    }

    void callsDuringACheckShareIt()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        UserDataStore userData = f.userData();
        QFuture<Expiry> first = repository->subscriptionExpiry(userData);
        QFuture<Expiry> second = repository->subscriptionExpiry(userData);
        // Requires a real value first; otherwise two empty answers would compare equal and hide a
        // failed check.
        QVERIFY(await(first).has_value());
        QCOMPARE(await(second), first.result());
        QCOMPARE(f.server().requestCount(""), 1);
    }
};

QTEST_GUILESS_MAIN(CatalogRepositoryProviderTest)
#include "tst_catalog_repository_provider.moc"
