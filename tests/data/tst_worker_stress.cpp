/*
 * Puts many overlapping loads through worker readers and checks that each future ends, and ends
 * the right way. The first test restarts feeds and expects only the bytes after the last restart.
 * The second runs batches of catalogue loads, each with its own local server and repository: a
 * batch is started, some loads are disturbed midway, all futures are awaited, and then each load
 * is judged by its fate. Those fates are dealt out by index, so a failing run can be repeated with
 * the same mix.
 */
#include "catalog_repository_fixture.h"
#include "chunked_stream_server.h"
#include "data/worker_feed.h"

#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

using namespace tovik;
using namespace tovik::test;

namespace {

// Should stay a multiple of kLoadsAtOnce: the number of batches is a whole division, here 200 / 40
// = 5, and a remainder would not be run.
constexpr int kLoads = 200;
constexpr int kLoadsAtOnce = 40;
// Both the number each server is told to stream and the number a whole section must contain.
constexpr int kEntries = 300;

// Keeps every byte fed since the last restart.
class ByteReader {
public:
    // Copies the bytes, so the view need not stay valid after the call.
    void feed(std::string_view bytes) { m_bytes.append(bytes.data(), qsizetype(bytes.size())); }
    QByteArray finish() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// What becomes of one load; the ways a load can end, taken in turn.
enum class Fate { whole, joined, cut, silent, deleted, replaced, fromCache };
// Must match the number of values in Fate, since a load's number modulo this picks its fate; a
// smaller one would leave the last fates untested.
constexpr int kFates = 7;

// The repository is declared after the server and so is destroyed first, while its server is still
// there.
struct Run {
    Fate fate;
    std::unique_ptr<ChunkedStreamServer> server;
    std::unique_ptr<CatalogRepository> repository;
    QList<QFuture<CatalogSection>> answers;
};

// A future that ended in an error or was cancelled also counts as finished; only one left hanging
// keeps this false.
bool allEnded(const std::vector<std::unique_ptr<Run>> &runs)
{
    for (const auto &run : runs) {
        for (const QFuture<CatalogSection> &answer : run->answers) {
            if (!answer.isFinished())
                return false;
        }
    }
    return true;
}

// Attached once the future has finished: the continuation runs once, on this thread.
int runsOfLateContinuation(QFuture<CatalogSection> finished, QObject *context)
{
    // Shared with the continuation, so a run that comes after this function has returned still has
    // a valid counter.
    auto runs = std::make_shared<int>(0);
    finished.then(context, [runs](QFuture<CatalogSection>) { ++*runs; });
    if (!QTest::qWaitFor([&] { return *runs > 0; }, 5000))
        return 0;
    QCoreApplication::processEvents();  // a second run would come now
    return *runs;
}

}  // namespace

// Many streamed loads at once through the pooled readers, cut, silenced,
// replaced and deleted on the way, joined by second callers and answered
// before their callers subscribe; meant to be run under the thread and
// address sanitizers as well.
class WorkerStressTest : public QObject {
    Q_OBJECT

    TestHome m_home;

private slots:
    void restartedFeedsKeepOnlyTheLastAnswer()
    {
        QObject context;
        std::vector<QFuture<QByteArray>> results;
        for (int feedIndex = 0; feedIndex < kLoads; ++feedIndex) {
            // A feed leaves scope at the end of its turn while its result is still pending, so the
            // work must not rely on this pointer.
            auto feed = std::make_shared<WorkerFeed<ByteReader>>([] { return std::make_unique<ByteReader>(); });
            feed->restart();
            for (int piece = 0; piece < 50; ++piece)
                feed->take("dropped;");
            feed->restart();
            // Feed 43 gets three pieces and must answer "0;1;2;"; feed 40 gets none and must
            // answer with nothing.
            for (int piece = 0; piece < feedIndex % 40; ++piece)
                feed->take(QByteArray::number(piece) + ';');
            results.push_back(feed->result(&context, [](QByteArray bytes) { return bytes; }));
        }
        for (int feedIndex = 0; feedIndex < kLoads; ++feedIndex) {
            QByteArray expected;
            for (int piece = 0; piece < feedIndex % 40; ++piece)
                expected += QByteArray::number(piece) + ';';
            QCOMPARE(await(results[size_t(feedIndex)]), expected);
        }
    }

    void manyLoadsEndWhateverBefallsThem()
    {
        RepositoryFixture f;
        f.settings().setValue(setting::requestTimeout, 1);
        // Without retries a cut or silent load fails once and ends, which keeps the batch short.
        f.settings().setValue(setting::retryCount, 0);
        QObject context;
        int whole = 0;
        for (int batch = 0; batch < kLoads / kLoadsAtOnce; ++batch) {
            std::vector<std::unique_ptr<Run>> runs;
            for (int i = 0; i < kLoadsAtOnce; ++i) {
                auto run = std::make_unique<Run>();
                // As 40 is no multiple of 7, the same i gets another fate in the next batch: load
                // 0 is whole in the first and replaced in the second.
                run->fate = Fate((batch * kLoadsAtOnce + i) % kFates);
                run->server = std::make_unique<ChunkedStreamServer>();
                ChunkedStreamServer::Plan plan;
                plan.entries = kEntries;
                // Between one and nine entries per turn, so the lists arrive in pieces of
                // different sizes.
                plan.entriesPerTurn = 1 + i % 9;
                if (run->fate == Fate::cut)
                    plan.cutAfter = i * 7 % kEntries;
                if (run->fate == Fate::silent)
                    plan.silentAfter = i * 11 % kEntries;
                run->server->setPlan(plan);
                Profile profile = f.xtreamProfile();
                profile.id = QStringLiteral("stress-%1-%2").arg(batch).arg(i);
                profile.server = run->server->address();
                // Two cached entries against 300 streamed ones: the size of the answer tells where
                // it came from.
                if (run->fate == Fate::fromCache)
                    f.seedCache(profile, CatalogMode::movies,
                                sectionOf(CatalogMode::movies, {{"Cached One"}, {"Cached Two"}}));
                run->repository = f.repository(profile);
                run->answers.append(run->repository->loadSection(CatalogMode::movies));
                if (run->fate == Fate::joined)
                    run->answers.append(run->repository->loadSection(CatalogMode::movies));
                runs.push_back(std::move(run));
            }
            // Deletions and replacing loads once their lists have begun to come.
            const auto midway = [](const Run &run) { return run.fate == Fate::deleted || run.fate == Fate::replaced; };
            // Waits until the server of each such load has begun a list, so the disturbance hits a
            // load under way and not one still waiting.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return std::all_of(runs.cbegin(), runs.cend(),
                                       [&](const auto &run) { return !midway(*run) || run->server->lists() > 0; });
                },
                60'000));
            for (auto &run : runs) {
                if (run->fate == Fate::deleted) {
                    run->repository->disposeRepository();
                    // The run keeps the future, which must still end although its repository is
                    // gone.
                    run->repository.reset();
                } else if (run->fate == Fate::replaced) {
                    // Appended last, so answers.last() below is the load that replaced the first.
                    run->answers.append(run->repository->loadSection(CatalogMode::movies, true));
                }
            }
            QVERIFY(QTest::qWaitFor([&] { return allEnded(runs); }, 60'000));

            for (auto &run : runs) {
                const QFuture<CatalogSection> &last = run->answers.last();
                switch (run->fate) {
                case Fate::whole:
                case Fate::joined:
                case Fate::replaced:
                    // Earlier answers may be cancelled, but one that was not must be complete; a
                    // partial list is never accepted.
                    for (const QFuture<CatalogSection> &answer : run->answers) {
                        if (answer.isCanceled())
                            continue;  // a replaced load may be dropped
                        QCOMPARE(await(answer).items.size(), kEntries);
                    }
                    QCOMPARE(await(last).items.size(), kEntries);
                    ++whole;
                    // Answered from memory at once; subscribed to after it finished.
                    QCOMPARE(runsOfLateContinuation(run->repository->loadSection(CatalogMode::movies), &context), 1);
                    break;
                case Fate::fromCache:
                    QCOMPARE(await(last).items.size(), 2);
                    QCOMPARE(runsOfLateContinuation(last, &context), 1);
                    break;
                case Fate::cut:
                    QVERIFY(awaitFailure(last));
                    break;
                case Fate::silent:
                    QCOMPARE(failureMessage(awaitFailure(last)), tovik::tr(QStringLiteral("server_timed_out")));
                    break;
                // No result is required here, only that the caller is not left waiting.
                case Fate::deleted:
                    QVERIFY(last.isFinished());
                    break;
                }
                if (run->repository)
                    run->repository->disposeRepository();
            }
        }
        // Fails if no load reached the branch for complete ones, where the check on late
        // continuations sits.
        QVERIFY(whole > 0);
    }
};

QTEST_GUILESS_MAIN(WorkerStressTest)
#include "tst_worker_stress.moc"
