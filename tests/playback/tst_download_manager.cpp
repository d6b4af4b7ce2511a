/*
 * Runs the download manager against a local HTTP server and checks the files on disk, the entries,
 * the requests the server saw and the stored index. Each test gets a new fixture, server and
 * manager from init(); a restart is played by replacing the manager with another run over the same
 * store. Transfers and index saves finish in the background, so tests wait for them before they
 * read files or the index.
 */
#include "core/secure_store.h"
#include "download_fixture.h"
#include "download_test_server.h"
#include "playback/download_entry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace tovik {

namespace {

using Answer = test::DownloadTestServer::Answer;
// An upper limit for slow machines; a wait ends as soon as its condition holds.
constexpr int kWaitMs = 30000;

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

DownloadStatus statusOf(const DownloadManager &manager, const QString &id)
{
    const DownloadEntry *entry = manager.entryFor(id);
    // A missing entry gives -1 instead of a null dereference, so the comparison in the test
    // reports it.
    return entry ? entry->status : DownloadStatus(-1);
}

// The index the store holds, once every save asked for has been written.
QJsonArray settledIndex(DownloadManager &manager, test::DownloadFixture &fixture)
{
    // The QtTest macros return without a value and cannot be used in a function that returns one,
    // so a save that hangs ends the whole program.
    if (!QTest::qWaitFor([&] { return !manager.isSavingIndex(); }, kWaitMs))
        qFatal("index saves did not end");
    // Text that does not parse also gives an empty array, the same as a stored "[]".
    return QJsonDocument::fromJson(fixture.storedIndex().toUtf8()).array();
}

}  // namespace

class DownloadManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DownloadFixture> m_fixture;
    std::unique_ptr<test::DownloadTestServer> m_server;
    std::unique_ptr<DownloadManager> m_manager;
    // 3145745 bytes: large enough to be paused midway, and the odd 17 leaves a last piece that
    // fills no round buffer size.
    const QByteArray m_film = test::DownloadTestServer::bytes(3 * 1024 * 1024 + 17);

    // The id is part of the title, so films with different ids ask for different file names. Needs
    // m_server for the address.
    CatalogItemPtr film(const QString &path, const QString &id = QStringLiteral("movie_1"))
    {
        return test::DownloadFixture::item(id, QStringLiteral("The Film ") + id, m_server->url(path));
    }

    // The status reached, the file closed and the index saved.
    bool waitFor(const QString &id, DownloadStatus status)
    {
        return QTest::qWaitFor(
            [&] {
                const DownloadEntry *entry = m_manager->entryFor(id);
                // A file that does not exist has size 0, so a download that failed before its
                // first byte passes here with received at 0.
                return entry && entry->status == status && QFileInfo(entry->path).size() == entry->received
                    && !m_manager->isSavingIndex();
            },
            kWaitMs);
    }

    // The entry must already exist, as it is read without a null check. More bytes than asked for
    // may have arrived when this returns.
    bool waitForBytes(const QString &id, qint64 bytes)
    {
        return QTest::qWaitFor([&] { return m_manager->entryFor(id)->received >= bytes; }, kWaitMs);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<test::DownloadFixture>();
        m_server = std::make_unique<test::DownloadTestServer>();
        m_manager = m_fixture->newRun();
    }
    void cleanup()
    {
        // The manager goes first, as it may still be reading from the server and saving to the
        // fixture's store.
        m_manager.reset();
        m_server.reset();
        m_fixture.reset();
    }

    void fullDownloadEqualsTheSource()
    {
        m_server->serve(QStringLiteral("/movie/7.mkv?token=1"), m_film);
        m_manager->startDownload(*film(QStringLiteral("/movie/7.mkv?token=1")), QStringLiteral("Drama"));
        // Started again while the first transfer runs: the same id must not lead to a second entry
        // or request.
        m_manager->startDownload(*film(QStringLiteral("/movie/7.mkv?token=1")), QStringLiteral("Drama"));
        QCOMPARE(statusOf(*m_manager, "movie_1"), DownloadStatus::running);
        QVERIFY(waitFor("movie_1", DownloadStatus::done));

        const DownloadEntry &entry = *m_manager->entryFor("movie_1");
        // The extension comes from the address without its query, so "?token=1" leaves no trace in
        // the file name.
        QCOMPARE(entry.path, QDir(m_fixture->folder.path()).filePath("The Film movie_1.mkv"));
        QCOMPARE(test::DownloadTestServer::hash(fileBytes(entry.path)), test::DownloadTestServer::hash(m_film));
        QCOMPARE(entry.received, m_film.size());
        QCOMPARE(entry.total, m_film.size());
        QCOMPARE(m_server->requestsFor("/movie/7.mkv?token=1"), 1);  // the second start started nothing

        // The last state is the one stored, with its keys in their order.
        settledIndex(*m_manager, *m_fixture);
        // Compares the stored text itself, so a change in the order of keys or in formatting fails
        // too.
        QCOMPARE(m_fixture->storedIndex().toUtf8(), encodeDownloadIndex(m_manager->entries()));
        QVERIFY(m_fixture->storedIndex().startsWith(
            "[{\"id\":\"movie_1\",\"name\":\"The Film movie_1\",\"subtitle\":\"Drama\",\"url\":"));
        QVERIFY(m_fixture->storedIndex().endsWith(",\"status\":\"done\"}]"));
    }

    void pauseMidwayThenResumeWithRange()
    {
        m_server->serve("/film.mp4", m_film);
        m_manager->startDownload(*film("/film.mp4"), {});
        // 400 KiB of about 3 MiB: enough on disk to continue from, with plenty left to fetch.
        QVERIFY(waitForBytes("movie_1", 400 * 1024));
        m_manager->pauseDownload("movie_1");
        // The status changes within the call; the transfer may still be closing its file, which
        // the next line waits for.
        QCOMPARE(statusOf(*m_manager, "movie_1"), DownloadStatus::paused);
        QVERIFY(waitFor("movie_1", DownloadStatus::paused));
        const DownloadEntry &paused = *m_manager->entryFor("movie_1");
        const qint64 held = QFileInfo(paused.path).size();
        // Both limits matter: with nothing held or everything held, the resume would not test a
        // continued file.
        QVERIFY(held > 0 && held < m_film.size());
        QCOMPARE(paused.received, held);
        // The part on disk must be an exact beginning of the source, since the resumed transfer
        // appends to it.
        QCOMPARE(fileBytes(paused.path), m_film.left(held));

        m_manager->resumeDownload("movie_1");
        QVERIFY(waitFor("movie_1", DownloadStatus::done));
        // The range starts at the first missing byte: with 500000 bytes held, offsets 0 to 499999
        // are on disk and the header reads "bytes=500000-".
        QCOMPARE(m_server->requests().last().range, "bytes=" + QByteArray::number(held) + '-');
        QCOMPARE(test::DownloadTestServer::hash(fileBytes(paused.path)), test::DownloadTestServer::hash(m_film));
        QCOMPARE(m_manager->entryFor("movie_1")->total, m_film.size());
    }

    void resumeThatCannotContinueStartsOver_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("tag");  // the entity tag the file is served with first
        QTest::addColumn<bool>("changed");  // the file on the server changes while paused, and its tag with it
        // One value per request in order: the first download, the resume, and a third request
        // where the resume's answer was of no use.
        QTest::addColumn<QList<bool>>("ranged");  // which requests asked for a range
        // A 200 carries the whole file, so the manager can write that answer from the start
        // without asking again.
        QTest::newRow("range ignored, 200") << Answer::ignoreRange << QByteArray() << false << QList<bool>{false, true};
        // A 206 from another offset holds only part of the file, so a third request without a
        // range has to fetch it all.
        QTest::newRow("206 from the wrong place")
            << Answer::wrongStart << QByteArray() << false << QList<bool>{false, true, false};
        // The server no longer has the tag named in If-Range, so it answers the resume with the
        // whole new file.
        QTest::newRow("changed: If-Range names the old tag, 200")
            << Answer::ranges << QByteArray("\"1\"") << true << QList<bool>{false, true};
        // Without a tag, just the total gives the change away: 3149841 bytes instead of 3145745.
        QTest::newRow("changed without a tag: 206 of another total")
            << Answer::ranges << QByteArray() << true << QList<bool>{false, true, false};
    }
    void resumeThatCannotContinueStartsOver()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, tag);
        QFETCH(bool, changed);
        QFETCH(QList<bool>, ranged);
        m_server->serve("/film.mp4", m_film, answer, tag);
        m_manager->startDownload(*film("/film.mp4"), {});
        QVERIFY(waitForBytes("movie_1", 400 * 1024));
        m_manager->pauseDownload("movie_1");
        QVERIFY(waitFor("movie_1", DownloadStatus::paused));
        // 4096 bytes longer than the first file, so the total in a 206 differs from the one noted
        // before the pause.
        const QByteArray served = changed ? test::DownloadTestServer::bytes(int(m_film.size()) + 4096, 2) : m_film;
        // A case without a tag stays without one, otherwise the row that relies on the total would
        // be decided by the tag.
        if (changed)
            m_server->serve("/film.mp4", served, answer, tag.isEmpty() ? tag : QByteArray("\"2\""));

        m_manager->resumeDownload("movie_1");
        QVERIFY(waitFor("movie_1", DownloadStatus::done));
        const DownloadEntry &entry = *m_manager->entryFor("movie_1");
        // The old beginning joined to the new rest would have a different hash.
        QCOMPARE(test::DownloadTestServer::hash(fileBytes(entry.path)), test::DownloadTestServer::hash(served));
        QCOMPARE(entry.received, served.size());
        QList<bool> asked;
        for (const auto &request : m_server->requests())
            asked.append(!request.range.isEmpty());
        QCOMPARE(asked, ranged);
        // Request 1 is the resume. It has to send back the tag of the first answer, or no If-Range
        // where there was none.
        QCOMPARE(m_server->requests().at(1).ifRange, tag);
    }

    void aLongNonLatinTitleDownloads()
    {
        m_server->serve("/film.mp4", m_film.left(70000));
        // 200 characters of two UTF-8 bytes each make 400 bytes, more than the 255 that common
        // file systems allow in a name.
        const CatalogItemPtr item = test::DownloadFixture::item(QStringLiteral("movie_1"), QString(200, QChar(0x0416)),
                                                                m_server->url("/film.mp4"));
        m_manager->startDownload(*item, {});
        QVERIFY(waitFor("movie_1", DownloadStatus::done));
        const QFileInfo file(m_manager->entryFor("movie_1")->path);
        QVERIFY(file.exists());
        // Counted in bytes and with the extension, as the file system counts it.
        QVERIFY(file.fileName().toUtf8().size() <= 255);
        QCOMPARE(file.size(), 70000);
    }

    void completeFileAnsweredRangeNotSatisfiableIsDone()
    {
        m_server->serve("/film.mp4", m_film);
        const QString path = QDir(m_fixture->folder.path()).filePath("whole.mp4");
        // The whole film is on disk, while the index below still says running with 5 bytes
        // received and no total, as after a sudden end.
        test::writeFile(path, m_film);
        m_fixture->secure.values.insert(
            DownloadManager::kIndexKey,
            QStringLiteral(
                R"([{"id":"movie_1","name":"Whole","url":"%1","path":"%2","kind":"movie","received":5,"total":0,"status":"running"}])")
                .arg(m_server->url("/film.mp4"), path));
        m_manager->loadDownloadIndex();
        // No transfer outlives the application, so an entry stored as running comes back paused.
        QCOMPARE(statusOf(*m_manager, "movie_1"), DownloadStatus::paused);

        m_manager->resumeDownload("movie_1");
        QVERIFY(waitFor("movie_1", DownloadStatus::done));
        // The range starts at the file's real size and not at the stored 5, so the server has
        // nothing left to send.
        QCOMPARE(m_server->requests().last().range, "bytes=" + QByteArray::number(m_film.size()) + '-');
        // The stored total was 0; it has to be filled in although no body arrived.
        QCOMPARE(m_manager->entryFor("movie_1")->total, m_film.size());
        QCOMPARE(fileBytes(path), m_film);
    }

    void cancelRemovesFileAndEntry()
    {
        m_server->serve("/film.mp4", m_film);
        m_manager->startDownload(*film("/film.mp4"), {});
        QVERIFY(waitForBytes("movie_1", 100 * 1024));
        // Copied now, because the entry is gone after the next call.
        const QString path = m_manager->entryFor("movie_1")->path;
        m_manager->removeOrCancelDownload("movie_1");
        QVERIFY(!m_manager->entryFor("movie_1"));  // leaves the list at once
        // The file may go later than the entry, since the transfer has to let go of it first.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), kWaitMs);
        // The stored index has to become empty too, or the entry would return with the next start.
        QTRY_COMPARE_WITH_TIMEOUT(settledIndex(*m_manager, *m_fixture), QJsonArray(), kWaitMs);
    }

    void pauseAndCancelEndAStalledTransfer()
    {
        // After its first bytes the server sends nothing more, so a pause that waited for the next
        // data would never take effect.
        m_server->serve("/stall.mp4", m_film, Answer::stallAfterFirstBytes);
        m_server->serve("/stall2.mp4", m_film, Answer::stallAfterFirstBytes);
        m_manager->startDownload(*film("/stall.mp4"), {});
        // Both conditions are needed: the server has stopped sending, and the manager has counted
        // what was sent.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->stalled() == 1 && m_manager->entryFor("movie_1")->received > 0, kWaitMs);
        m_manager->pauseDownload("movie_1");
        QVERIFY(waitFor("movie_1", DownloadStatus::paused));
        // What arrived before the stall is kept on disk, ready for a resume.
        QCOMPARE(QFileInfo(m_manager->entryFor("movie_1")->path).size(), m_server->pieceBytes);

        m_manager->startDownload(*film("/stall2.mp4", "movie_2"), {});
        // The count includes the first stall. It reaches 2 only if pausing movie_1 made room for
        // movie_2 to run.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->stalled() == 2, kWaitMs);
        const QString path = m_manager->entryFor("movie_2")->path;
        m_manager->removeOrCancelDownload("movie_2");
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path) && !m_manager->isSavingIndex(), kWaitMs);
        // Cancelling a stalled transfer must free its place, or later downloads would wait for
        // good.
        QCOMPARE(m_manager->runningCount(), 0);
    }

    void downloadsRunOneAtATimeInOrder()
    {
        // The first in line is refused, so the test also shows that a failure lets the next one
        // start.
        m_server->serve("/a.mp4", {}, Answer::notFound);
        m_server->serve("/b.mp4", m_film.left(300000));
        m_server->serve("/c.mp4", m_film.left(200000));
        m_server->serve("/d.mp4", m_film.left(100000));
        // The highest count seen at a change notice; a look at the end would miss two transfers
        // that overlapped for a while.
        int mostRunning = 0;
        connect(m_manager.get(), &DownloadManager::changed, this,
                [&] { mostRunning = std::max(mostRunning, m_manager->runningCount()); });
        m_manager->startDownload(*film("/a.mp4", "movie_a"), {});
        m_manager->startDownload(*film("/b.mp4", "movie_b"), {});
        m_manager->startDownload(*film("/c.mp4", "movie_c"), {});
        m_manager->startDownload(*film("/d.mp4", "movie_d"), {});
        m_manager->pauseDownload("movie_d");  // a queued entry pauses without running
        QCOMPARE(statusOf(*m_manager, "movie_c"), DownloadStatus::queued);
        QCOMPARE(statusOf(*m_manager, "movie_d"), DownloadStatus::paused);

        // movie_c is the last in line that is not paused, so once it is done movie_a and movie_b
        // have ended as well.
        QVERIFY(waitFor("movie_c", DownloadStatus::done));
        QCOMPARE(statusOf(*m_manager, "movie_a"), DownloadStatus::failed);
        QCOMPARE(m_manager->entryFor("movie_a")->error, tovik::tr(QStringLiteral("server_refused")));
        QCOMPARE(statusOf(*m_manager, "movie_b"), DownloadStatus::done);
        QCOMPARE(statusOf(*m_manager, "movie_d"), DownloadStatus::paused);
        QCOMPARE(mostRunning, 1);
        QStringList order;
        for (const auto &request : m_server->requests())
            order.append(request.path);
        // No request for "/d.mp4": the queue passed over the paused entry.
        QCOMPARE(order, QStringList({"/a.mp4", "/b.mp4", "/c.mp4"}));
        QCOMPARE(fileBytes(m_manager->entryFor("movie_c")->path), m_film.left(200000));

        // The entry has never run, so this resume starts with no file and no bytes.
        m_manager->resumeDownload("movie_d");
        QVERIFY(waitFor("movie_d", DownloadStatus::done));
    }

    void unknownSizeBecomesTheReceivedSize()
    {
        m_server->serve("/live.ts", m_film.left(500000), Answer::noLength);
        m_manager->startDownload(*film("/live.ts"), {});
        QVERIFY(waitForBytes("movie_1", 1));
        // The answer names no length, so the total stays 0 while bytes arrive.
        QCOMPARE(m_manager->entryFor("movie_1")->total, 0);
        // With no total there is no share to show, and the progress has no value.
        QVERIFY(!downloadProgress(*m_manager->entryFor("movie_1")));
        QVERIFY(waitFor("movie_1", DownloadStatus::done));
        // The end of the answer settles the size: the bytes received become the total.
        QCOMPARE(m_manager->entryFor("movie_1")->total, 500000);
        QVERIFY(m_manager->entryFor("movie_1")->path.endsWith(".ts"));
    }

    void addressesOtherThanHttpFail()
    {
        m_manager->startDownload(*test::DownloadFixture::item("movie_1", "Local", "file:///etc/passwd"), {});
        // Refused within the call, without a wait. The entry stays in the list so that the error
        // can be shown.
        QCOMPARE(statusOf(*m_manager, "movie_1"), DownloadStatus::failed);
        QCOMPARE(m_manager->entryFor("movie_1")->error, tovik::tr(QStringLiteral("downloads_address_not_supported")));
        m_manager->startDownload(*test::DownloadFixture::item("movie_2", "None", ""), {});
        // An empty address, unlike an unsupported one, makes no entry.
        QVERIFY(!m_manager->entryFor("movie_2"));
    }

    void failedSaveLeavesAFinishedDownloadDone()
    {
        m_server->serve("/film.mp4", m_film.left(100000));
        // Set before the start, so every index save in this test fails.
        m_fixture->secure.failWrites = true;
        QSignalSpy saveFailures(m_manager.get(), &DownloadManager::indexSaveFailed);
        m_manager->startDownload(*film("/film.mp4"), {});
        // The film is complete on disk, so a failed save of the list must not turn it into a
        // failed download.
        QVERIFY(waitFor("movie_1", DownloadStatus::done));
        QVERIFY(!saveFailures.isEmpty());
        QCOMPARE(saveFailures.last().at(0).toString(), tovik::tr(QStringLiteral("downloads_list_could_not_saved")));
    }

    void sameFileNameGivesDistinctFiles()
    {
        m_server->serve("/x/1.mp4", m_film.left(1000));
        m_server->serve("/y/1.mp4", test::DownloadTestServer::bytes(2000, 5));
        // Takes the name that both downloads want, with a file the manager did not write.
        test::writeFile(QDir(m_fixture->folder.path()).filePath("Twins.mp4"), "the viewer's own file");
        m_manager->startDownload(*test::DownloadFixture::item("movie_1", "Twins", m_server->url("/x/1.mp4")), {});
        m_manager->startDownload(*test::DownloadFixture::item("movie_2", "Twins", m_server->url("/y/1.mp4")), {});
        // Downloads run one after another in order, so movie_1 has ended too.
        QVERIFY(waitFor("movie_2", DownloadStatus::done));
        const QDir folder(m_fixture->folder.path());
        // "Twins.mp4" is taken by the file on disk, so movie_1 gets the number 2 and movie_2,
        // finding that taken as well, the number 3.
        QCOMPARE(m_manager->entryFor("movie_1")->path, folder.filePath("Twins (2).mp4"));
        QCOMPARE(m_manager->entryFor("movie_2")->path, folder.filePath("Twins (3).mp4"));
        // The file that was there before must be neither overwritten nor appended to.
        QCOMPARE(test::readFile(folder.filePath("Twins.mp4")), "the viewer's own file");
    }

    void indexSurvivesARestart()
    {
        // A store that refuses long values, as one Windows credential does.
        class SmallEntryStore : public test::MemorySecureStore {
        public:
            bool write(const QString &key, const QString &value) override
            {
                // Measured in UTF-8 bytes; a longer value is refused whole and nothing is stored.
                return value.toUtf8().size() <= SplittingSecureStore::kWindowsEntryBytes
                    && MemorySecureStore::write(key, value);
            }
        };
        auto *inner = new SmallEntryStore;
        SplittingSecureStore store{std::unique_ptr<SecureStore>(inner)};
        // Replaces the run made by init() with one that saves to this store.
        m_manager = m_fixture->newRun(&store);
        for (int i = 0; i < 12; ++i) {
            // The padding in the address makes twelve entries too long for one stored value.
            const QString path = QStringLiteral("/film%1.mp4?token=%2").arg(i).arg(QString(80, 'x'));
            // Each file has its own length, 50000 + i, so movie_4 can be told by its 50004 bytes.
            m_server->serve(path, m_film.left(50000 + i));
            m_manager->startDownload(
                *test::DownloadFixture::item(QStringLiteral("movie_%1").arg(i),
                                             QStringLiteral("A film with a rather long name, number %1").arg(i),
                                             m_server->url(path)),
                QStringLiteral("Drama"));
        }
        QVERIFY(waitFor("movie_11", DownloadStatus::done));
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isSavingIndex(), kWaitMs);
        // Makes sure the index was long enough to need splitting; a shorter one would pass without
        // testing it.
        QVERIFY(store.read(DownloadManager::kIndexKey).value.toUtf8().size() > 2560);

        QFile::remove(m_manager->entryFor("movie_3")->path);  // finished, file gone
        QFile(m_manager->entryFor("movie_4")->path).resize(1234);  // stored done: kept as stored
        // A copy, because the entries of the old run go with its manager on the next line.
        const QList<DownloadEntry> before = m_manager->entries();
        m_manager = m_fixture->newRun(&store);
        m_manager->loadDownloadIndex();
        // Twelve were stored, and movie_3 is dropped because its file is gone.
        QCOMPARE(m_manager->entries().size(), 11);
        QVERIFY(!m_manager->entryFor("movie_3"));
        // The size on disk is now 1234, but a finished entry is not measured again.
        QCOMPARE(m_manager->entryFor("movie_4")->received, 50004);
        QCOMPARE(m_manager->entryFor("movie_0")->path, before.at(0).path);
        QCOMPARE(statusOf(*m_manager, "movie_11"), DownloadStatus::done);
        m_manager.reset();  // before the store it writes to
    }

    void storedStatesComeBackAsThePauseTheyWere()
    {
        const QDir folder(m_fixture->folder.path());
        // 700 bytes on disk against 10 in the index: the file is what a resume has to continue
        // from.
        test::writeFile(folder.filePath("a.mp4"), QByteArray(700, 'a'));
        test::writeFile(folder.filePath("b.mp4"), QByteArray(300, 'b'));
        // The bare 7 between the entries is not an object and must be skipped without losing those
        // after it. The third entry is done but its file does not exist, so two of the three come
        // back.
        const QString index =
            QStringLiteral(
                R"([{"id":"movie_a","name":"A","path":"%1","kind":"movie","received":10,"total":1000,"status":"running"},)"
                R"(7,{"id":"episode_b","name":"B","path":"%2","kind":"episode","received":300,"total":300,"status":"failed"},)"
                R"({"id":"movie_c","name":"C","path":"%3","status":"done"}])")
                .arg(folder.filePath("a.mp4"), folder.filePath("b.mp4"), folder.filePath("gone.mp4"));
        // An index left in the preferences by an older version moves to the secure store.
        m_fixture->preferences.setString(DownloadManager::kIndexKey, index);
        m_manager->loadDownloadIndex();
        QCOMPARE(m_manager->entries().size(), 2);
        QCOMPARE(statusOf(*m_manager, "movie_a"), DownloadStatus::paused);
        // Taken from the file, not from the stored 10.
        QCOMPARE(m_manager->entryFor("movie_a")->received, 700);
        QCOMPARE(statusOf(*m_manager, "episode_b"), DownloadStatus::failed);
        QCOMPARE(m_manager->episodeEntries().size(), 1);
        // Moved over as the same text, not encoded again from the loaded entries.
        QCOMPARE(m_fixture->storedIndex(), index);
        // Removed from the preferences, so one copy is left.
        QVERIFY(!m_fixture->preferences.contains(DownloadManager::kIndexKey));

        // Once per run: a later call reads nothing again.
        m_fixture->secure.values.insert(DownloadManager::kIndexKey, "[]");
        QSignalSpy notices(m_manager.get(), &DownloadManager::changed);
        m_manager->loadDownloadIndex();
        // The store now holds an empty list, so a second read could not have found these entries.
        QCOMPARE(m_manager->entries().size(), 2);
        QCOMPARE(notices.size(), 0);
    }

    void queuedAndBytelessDownloadsComeBackAfterARestart()
    {
        m_server->serve("/stall.mp4", m_film, Answer::stallAfterFirstBytes);
        m_server->serve("/gone.mp4", m_film, Answer::notFound);
        m_manager->startDownload(*film("/gone.mp4", QStringLiteral("movie_0")), {});
        QVERIFY(waitFor("movie_0", DownloadStatus::failed));
        m_manager->startDownload(*film("/stall.mp4", QStringLiteral("movie_1")), {});
        // Both entries use the stalling address. As one runs at a time, the server counts a single
        // stall and movie_2 stays queued.
        m_manager->startDownload(*film("/stall.mp4", QStringLiteral("movie_2")), {});
        QTRY_VERIFY_WITH_TIMEOUT(m_server->stalled() == 1 && !m_manager->isSavingIndex(), kWaitMs);
        QCOMPARE(statusOf(*m_manager, "movie_2"), DownloadStatus::queued);
        // Neither the refused nor the queued download has a file. Loading must not treat them like
        // a finished one whose file was deleted.
        QVERIFY(!QFileInfo::exists(m_manager->entryFor("movie_0")->path));
        QVERIFY(!QFileInfo::exists(m_manager->entryFor("movie_2")->path));

        // The application quits with one running and one waiting.
        m_manager = m_fixture->newRun();
        m_manager->loadDownloadIndex();
        QCOMPARE(m_manager->entries().size(), 3);
        QCOMPARE(statusOf(*m_manager, "movie_0"), DownloadStatus::failed);
        // Running and queued both come back as paused, so nothing is fetched until a resume asks
        // for it.
        QCOMPARE(statusOf(*m_manager, "movie_1"), DownloadStatus::paused);
        QCOMPARE(statusOf(*m_manager, "movie_2"), DownloadStatus::paused);
        QCOMPARE(m_manager->entryFor("movie_2")->received, 0);

        // The address that gave 404 now has a file, so the failed entry can be resumed with
        // success.
        m_server->serve("/gone.mp4", m_film.left(1000));
        m_manager->resumeDownload("movie_0");
        QVERIFY(waitFor("movie_0", DownloadStatus::done));
        QCOMPARE(m_manager->entryFor("movie_0")->received, 1000);
    }

    void loadKeepsDownloadsStartedBeforeIt()
    {
        m_server->serve("/stall.mp4", m_film, Answer::stallAfterFirstBytes);
        m_manager->startDownload(*film("/stall.mp4"), {});
        QTRY_VERIFY_WITH_TIMEOUT(m_server->stalled() == 1 && !m_manager->isSavingIndex(), kWaitMs);
        const QString other = QDir(m_fixture->folder.path()).filePath("other.mp4");
        // The file has to exist, since a stored entry that is done is dropped without it.
        test::writeFile(other, "x");
        // The stored list claims that movie_1 is done while this run is still fetching it, and
        // adds movie_9, which this run does not know.
        m_fixture->secure.values.insert(
            DownloadManager::kIndexKey,
            QStringLiteral(
                R"([{"id":"movie_1","path":"%1","status":"done"},{"id":"movie_9","path":"%1","status":"done"}])")
                .arg(other));
        m_manager->loadDownloadIndex();
        // The live entry wins over the stored one; otherwise its transfer would go on behind an
        // entry marked done.
        QCOMPARE(statusOf(*m_manager, "movie_1"), DownloadStatus::running);
        QCOMPARE(statusOf(*m_manager, "movie_9"), DownloadStatus::done);
    }

    void damagedIndexLoadsNothing()
    {
        // JSON cut off in the middle, as an interrupted write could leave it.
        m_fixture->secure.values.insert(DownloadManager::kIndexKey, "{\"id\":");
        QSignalSpy notices(m_manager.get(), &DownloadManager::changed);
        m_manager->loadDownloadIndex();
        QVERIFY(m_manager->entries().isEmpty());
        // Nothing was loaded, so listeners are not told of a change.
        QCOMPARE(notices.size(), 0);
    }

    void progressNoticesFollowTheClock()
    {
        m_server->serve("/film.mp4", m_film);
        QSignalSpy notices(m_manager.get(), &DownloadManager::changed);
        m_manager->startDownload(*film("/film.mp4"), {});
        QVERIFY(waitForBytes("movie_1", 1024 * 1024));
        // Counted after the first MiB, so the notices that belong to the start are already in.
        const qsizetype frozen = notices.size();
        // Another 512 KiB arrive while the fixture's clock does not move.
        QVERIFY(waitForBytes("movie_1", 1536 * 1024));
        QCOMPARE(notices.size(), frozen);  // the clock stands still: no progress notice
        // One millisecond past the interval, so the next bytes to arrive may bring a notice.
        m_fixture->clock.advanceMs(DownloadManager::kNoticeIntervalMs + 1);
        QTRY_VERIFY_WITH_TIMEOUT(notices.size() > frozen, kWaitMs);
        QVERIFY(waitFor("movie_1", DownloadStatus::done));
    }
};

}  // namespace tovik

// Needs no display: the tests use an event loop, files and the network, but no window.
QTEST_GUILESS_MAIN(tovik::DownloadManagerTest)
#include "tst_download_manager.moc"
