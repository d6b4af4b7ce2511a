/*
 * Drives the home screen's sports row against a provider whose listing the test can break, with
 * timers the test moves by hand. Each test builds the fixture, then a repository, then the row,
 * and follows the row through loading(), error(), events() and its changed signal. Locals die in
 * reverse order, so the row normally goes before the repository it points to. The last test breaks
 * that order on purpose.
 */
#include "home_fixture.h"
#include "screens/home_sports_row.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

// Call it after a load has begun: a row that is not loading returns at once. A check macro here
// would leave just this helper, so a listing that stays silent for 60 seconds ends the run
// instead.
void waitForAnswer(const HomeSportsRow &row)
{
    if (!QTest::qWaitFor([&] { return !row.loading(); }, 60000))
        qFatal("the sports listing did not answer");
}

}  // namespace

class HomeSportsRowTest : public QObject {
    Q_OBJECT

    TestHome m_home;

private slots:
    void sportsFailureRetriesOnceAMinute();
    void loadOnceFetchesOnlyWhenNothingAskedYet();
    void noAnswerIsTakenOnceTheRowOrItsRepositoryIsGone_data();
    void noAnswerIsTakenOnceTheRowOrItsRepositoryIsGone();
};

void HomeSportsRowTest::sportsFailureRetriesOnceAMinute()
{
    HomeFixture fixture;
    fixture.breakSports(true);
    auto repository = fixture.repository();
    HomeSportsRow row(fixture.services());
    row.setRepository(repository.get());
    row.load();
    waitForAnswer(row);
    QVERIFY(!row.error().isEmpty());
    QCOMPARE(row.events()->count(), 0);
    QCOMPARE(fixture.timers.running(), 1);

    // A further failure before the retry fires arms no second one, nor puts it off.
    fixture.timers.advance(30000);
    row.load();
    QVERIFY(row.loading());
    QCOMPARE(row.error(), QString());
    waitForAnswer(row);
    QVERIFY(!row.error().isEmpty());
    QCOMPARE(fixture.timers.running(), 1);

    fixture.breakSports(false);
    // The retry counts from the first failure, not the second: 30000 + 29000 = 59000 ms is still
    // quiet, and the next 1000 ms reaches the minute.
    fixture.timers.advance(29000);
    QVERIFY(!row.loading());
    fixture.timers.advance(1000);
    QVERIFY(row.loading());
    waitForAnswer(row);
    QCOMPARE(row.error(), QString());
    QVERIFY(row.events()->count() > 0);
    QCOMPARE(fixture.timers.running(), 0);
}

void HomeSportsRowTest::loadOnceFetchesOnlyWhenNothingAskedYet()
{
    HomeFixture fixture;
    auto repository = fixture.repository();
    int loads = 0;
    HomeSportsRow row(fixture.services());
    row.setRepository(repository.get());
    // Counts the signals sent while loading is on, so the one that ends a fetch adds nothing.
    connect(&row, &HomeSportsRow::changed, this, [&] { loads += row.loading() ? 1 : 0; });

    // Asked twice in one turn: one fetch, on the next turn.
    row.loadOnce();
    row.loadOnce();
    QVERIFY(!row.requested());
    QTRY_VERIFY(row.requested());
    waitForAnswer(row);
    QCOMPARE(loads, 1);
    QVERIFY(row.events()->count() > 0);

    // Once asked, never again by it; an explicit load still fetches.
    row.loadOnce();
    // Gives a wrongly queued fetch its turn before the count is compared.
    QCoreApplication::processEvents();
    QCOMPARE(loads, 1);
    row.load();
    waitForAnswer(row);
    QCOMPARE(loads, 2);
}

void HomeSportsRowTest::noAnswerIsTakenOnceTheRowOrItsRepositoryIsGone_data()
{
    QTest::addColumn<bool>("repositoryGoes");
    QTest::newRow("row gone") << false;
    QTest::newRow("repository gone") << true;
}

void HomeSportsRowTest::noAnswerIsTakenOnceTheRowOrItsRepositoryIsGone()
{
    QFETCH(bool, repositoryGoes);

    HomeFixture fixture;
    auto repository = fixture.repository();
    int answers = 0;
    auto row = std::make_unique<HomeSportsRow>(fixture.services());
    row->setRepository(repository.get());
    row->load();
    // Connected after load(), so the signal that starts the fetch is not counted.
    connect(row.get(), &HomeSportsRow::changed, this, [&] { ++answers; });
    if (repositoryGoes) {
        // The fetch is cancelled: neither events nor a failure, and no retry.
        repository.reset();
        QCoreApplication::processEvents();
        QCOMPARE(row->events()->count(), 0);
        QCOMPARE(row->error(), QString());
        QCOMPARE(fixture.timers.running(), 0);
        // Nothing to fetch without one.
        row->load();
        row->sortForRow();
    } else {
        // The listing answers the repository after the row is gone.
        row.reset();
        // The row's end must not cancel the repository's work, so a listing asked for now still
        // has to finish.
        QFuture<QList<SportEvent>> events = repository->sportsEventsToday();
        QTRY_VERIFY_WITH_TIMEOUT(events.isFinished(), 60000);
        QVERIFY(!events.isCanceled());
        QCoreApplication::processEvents();
    }
    QCOMPARE(answers, 0);
}

QTEST_MAIN(HomeSportsRowTest)
#include "tst_home_sports_row.moc"
