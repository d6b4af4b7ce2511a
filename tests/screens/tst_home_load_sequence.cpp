/*
 * Drives the start load of the home page over a repository and a fake provider, and counts
 * requests, signals and stored times. One test decides by settings and by the age of the last
 * refresh whether the catalogues are fetched again. The other two hold back the channels' index to
 * catch the load halfway, then start a second load or remove one of the two objects. The event
 * loop has to run for answers to arrive, so the tests wait on conditions instead of calling
 * straight through.
 */
#include "home_fixture.h"
#include "screens/home_load_sequence.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

// The start load over `repository`, run until every section is in and indexed.
void loadToTheEnd(HomeLoadSequence &sequence, CatalogRepository &repository)
{
    sequence.setRepository(&repository);
    sequence.loadAtStart();
    // Indexing for the search goes on after the sections are in, so both flags must be down before
    // a test may count requests.
    if (!QTest::qWaitFor([&] { return !sequence.loading() && !sequence.searchWaiting(); }, 60000))
        qFatal("the start load did not finish");
}

}  // namespace

class HomeLoadSequenceTest : public QObject {
    Q_OBJECT

    TestHome m_home;

private slots:
    void startLoadIsForcedOnlyWhenARefreshIsDue_data();
    void startLoadIsForcedOnlyWhenARefreshIsDue();
    void aNewStartLoadDropsTheAnswersOfTheOneBefore();
    void noAnswerIsTakenOnceTheSequenceOrItsRepositoryIsGone_data();
    void noAnswerIsTakenOnceTheSequenceOrItsRepositoryIsGone();
};

void HomeLoadSequenceTest::startLoadIsForcedOnlyWhenARefreshIsDue_data()
{
    // An age of -1 stands for "never refreshed". The forced requests are those made on top of the
    // first run, one for each catalogue.
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<qint64>("lastRefreshAgoMs");
    QTest::addColumn<int>("forcedRequests");
    QTest::addColumn<bool>("lastRefreshWritten");

    const qint64 hour = 3600 * 1000;
    QTest::newRow("nothing set") << QVariantMap{} << qint64(0) << 0 << false;
    QTest::newRow("refresh on start") << QVariantMap{{"refreshOnStart", true}} << qint64(0) << 3 << true;
    QTest::newRow("data saver wins") << QVariantMap{{"refreshOnStart", true}, {"dataSaver", true}} << qint64(0) << 0
                                     << false;
    QTest::newRow("3 h, 2 h 59 min ago") << QVariantMap{{"autoRefreshHours", 3}} << (3 * hour - 60000) << 0 << false;
    // The limit itself counts as due: exactly three hours forces a refresh, one minute less does
    // not.
    QTest::newRow("3 h, 3 h ago") << QVariantMap{{"autoRefreshHours", 3}} << 3 * hour << 3 << true;
    QTest::newRow("3 h, never") << QVariantMap{{"autoRefreshHours", 3}} << qint64(-1) << 3 << true;
    // Leaving out the channels saves one of three requests, and the time of the refresh is still
    // written.
    QTest::newRow("live not forced") << QVariantMap{{"refreshOnStart", true}, {"autoRefreshLive", false}} << qint64(0)
                                     << 2 << true;
}

void HomeLoadSequenceTest::startLoadIsForcedOnlyWhenARefreshIsDue()
{
    QFETCH(QVariantMap, settings);
    QFETCH(qint64, lastRefreshAgoMs);
    QFETCH(int, forcedRequests);
    QFETCH(bool, lastRefreshWritten);

    HomeFixture fixture;
    {
        // A first run leaves the three catalogues in the cache.
        auto first = fixture.repository();
        HomeLoadSequence warm(fixture.services());
        loadToTheEnd(warm, *first);
        QCOMPARE(fixture.catalogueRequests(), 3);
    }
    // Taken from the fixture's clock, so the time written by the load can be compared exactly.
    const qint64 now = fixture.clock.now().toMSecsSinceEpoch();
    const qint64 last = lastRefreshAgoMs < 0 ? 0 : now - lastRefreshAgoMs;
    fixture.settings().setValue(setting::lastRefresh, last);
    // Applied after the first run, so that they affect only the load under test.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        fixture.settings().setValue(it.key(), it.value());

    auto repository = fixture.repository();
    HomeLoadSequence sequence(fixture.services());
    loadToTheEnd(sequence, *repository);
    QCOMPARE(sequence.error(), QString());
    // The first run's three requests are taken off; a load that is not forced adds none, since the
    // cache answers it.
    QCOMPARE(fixture.catalogueRequests() - 3, forcedRequests);
    QCOMPARE(fixture.settings().intValue(setting::lastRefresh), lastRefreshWritten ? now : last);
}

void HomeLoadSequenceTest::aNewStartLoadDropsTheAnswersOfTheOneBefore()
{
    HomeFixture fixture;
    HeldIndexes held;
    fixture.heldIndexes = &held;
    auto repository = fixture.repository();
    HomeLoadSequence sequence(fixture.services());
    sequence.setRepository(repository.get());
    QSignalSpy sections(&sequence, &HomeLoadSequence::sectionLoaded);
    QSignalSpy finished(&sequence, &HomeLoadSequence::startLoadFinished);

    // The second load begins while the first still waits for the channels; both are answered by
    // the one load of the repository, and only the second goes on.
    sequence.loadAtStart();
    QVERIFY(QTest::qWaitFor([&] { return held.holds(CatalogMode::live); }));
    sequence.loadSections(false);
    // The comma expression lets go of whatever is held and then yields false, so polling goes on;
    // this repeats because the later sections can be held in their turn.
    QVERIFY(QTest::qWaitFor(
        [&] { return (!sequence.loading() && !sequence.searchWaiting()) || (held.release(), false); }, 60000));
    // Had the first load gone on as well, sections would be reported twice and the finish signal
    // would come a second time.
    QCOMPARE(sections.size(), 3);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(fixture.catalogueRequests(), 3);
    QCOMPARE(sequence.error(), QString());
}

void HomeLoadSequenceTest::noAnswerIsTakenOnceTheSequenceOrItsRepositoryIsGone_data()
{
    QTest::addColumn<bool>("repositoryGoes");
    QTest::newRow("sequence gone") << false;
    QTest::newRow("repository gone") << true;
}

void HomeLoadSequenceTest::noAnswerIsTakenOnceTheSequenceOrItsRepositoryIsGone()
{
    QFETCH(bool, repositoryGoes);

    HomeFixture fixture;
    HeldIndexes held;
    fixture.heldIndexes = &held;
    auto repository = fixture.repository();
    int answers = 0;
    // Kept on the heap so that the test can destroy it while its load is still open.
    auto sequence = std::make_unique<HomeLoadSequence>(fixture.services());
    sequence->setRepository(repository.get());
    connect(sequence.get(), &HomeLoadSequence::sectionLoaded, this, [&] { ++answers; });
    connect(sequence.get(), &HomeLoadSequence::startLoadFinished, this, [&] { ++answers; });
    sequence->loadAtStart();
    QVERIFY(QTest::qWaitFor([&] { return held.holds(CatalogMode::live); }));

    if (repositoryGoes) {
        // Its loads are cancelled: the sequence still waits, without an error.
        repository->disposeRepository();
        // Released only after the disposal, so the held answer meets a load that is already
        // cancelled; the events are then processed to deliver anything still queued.
        held.release();
        QCoreApplication::processEvents();
        repository.reset();
        // Cancelling sends no answer at all, so the sequence stays in its loading state even after
        // the repository is destroyed.
        QVERIFY(sequence->loading());
        QCOMPARE(sequence->error(), QString());
        QVERIFY(!sequence->searchWaiting());
        // Nothing to load or refresh without one.
        sequence->loadAtStart();
        sequence->refreshAll();
        QVERIFY(!sequence->refreshing());
    } else {
        // The channels come in after the sequence is gone.
        sequence.reset();
        held.release();
        // Waiting for the repository to take in the channels proves that the answer did arrive,
        // and so that the zero below means it was ignored.
        QVERIFY(QTest::qWaitFor([&] { return repository->loadedSection(CatalogMode::live).has_value(); }));
        QCoreApplication::processEvents();
    }
    QCOMPARE(answers, 0);
}

QTEST_MAIN(HomeLoadSequenceTest)
#include "tst_home_load_sequence.moc"
