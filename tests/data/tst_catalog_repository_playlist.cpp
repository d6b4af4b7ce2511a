/*
 * Runs a catalog repository on M3U playlist profiles, nearly all of them served by a local test
 * server, and checks that one download serves live, movies and series together. Each test makes
 * its own fixture, prepares profile, cache files and server faults before the first loadSection
 * call, then awaits the futures. Results are checked in three places: the future, the section held
 * in memory, and the cache file on disk. The request count shows whether loads shared a download.
 */
#include "catalog_repository_fixture.h"

#include "data/uri_component.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

// The order matters: tests index their futures by it, so loads[0] is live, loads[1] movies and
// loads[2] series.
const QList<CatalogMode> kModes{CatalogMode::live, CatalogMode::movies, CatalogMode::series};

int downloads(RepositoryFixture &f)
{
    return f.server().requestCount("/get.php");
}

}  // namespace

class CatalogRepositoryPlaylistTest : public QObject {
    Q_OBJECT

    TestHome m_home;  // before any use of the cache folder

private slots:
    // All three loads start before the first is awaited, so the later two have to join the
    // download already under way instead of starting their own.
    void oneDownloadFillsEveryModeAndWritesTheirFiles()
    {
        RepositoryFixture f;
        const Profile profile = f.playlistProfile();
        auto repository = f.repository(profile);
        QList<QFuture<CatalogSection>> loads;
        for (const CatalogMode mode : kModes)
            loads << repository->loadSection(mode);
        QCOMPARE(await(loads[0]).items.size(), 40);
        QCOMPARE(await(loads[1]).items.size(), 60);
        QCOMPARE(await(loads[2]).items.size(), 20);
        QCOMPARE(downloads(f), 1);
        // Reads each file through the cache, apart from the repository's memory, and compares its
        // size with the section in memory.
        for (const CatalogMode mode : kModes) {
            const auto cached = await(f.cache().readSection(profile, mode));
            QVERIFY(cached);
            QCOMPARE(cached->section.items.size(), repository->sectionFor(mode)->items.size());
        }
    }

    // Only live is requested. Movies must then be in memory, and a series load must return a
    // future that is already finished, since no event loop runs between the call and the check.
    void loadingOneModeFillsTheOthersInMemory()
    {
        RepositoryFixture f;
        auto repository = f.repository(f.playlistProfile());
        await(repository->loadSection(CatalogMode::live));
        QCOMPARE(repository->sectionFor(CatalogMode::movies)->items.size(), 60);
        QVERIFY(repository->loadSection(CatalogMode::series).isFinished());
        QCOMPARE(downloads(f), 1);
    }

    void modesWithoutACacheFileShareOneDownload_data()
    {
        QTest::addColumn<bool>("oneAfterAnother");
        QTest::newRow("together") << false;
        QTest::newRow("one after another") << true;
    }
    // With live cached for only an hour, movies and series still need the playlist. Run together,
    // they must share a download in progress; run one after another, the series load must use what
    // the movies load brought in.
    void modesWithoutACacheFileShareOneDownload()
    {
        QFETCH(bool, oneAfterAnother);
        RepositoryFixture f;
        const Profile profile = f.playlistProfile();
        // A playlist without films or series leaves only the live file; here
        // the live file is fresh and the other two are missing.
        f.seedCache(profile, CatalogMode::live, sectionOf(CatalogMode::live, {{"Cached Channel"}}), 3600 * 1000);
        auto repository = f.repository(profile);
        QList<QFuture<CatalogSection>> loads;
        for (const CatalogMode mode : kModes) {
            loads << repository->loadSection(mode);
            if (oneAfterAnother)
                await(loads.back());
        }
        // Awaits every load, which also makes the result() calls below ready to read. Live's size
        // is not checked, only that it did not fail.
        for (QFuture<CatalogSection> &load : loads)
            QVERIFY(!awaitFailure(load));
        QCOMPARE(loads[1].result().items.size(), 60);
        QCOMPARE(loads[2].result().items.size(), 20);
        QCOMPARE(downloads(f), 1);
    }

    // Live has a nine-hour-old copy and movies has none. After the 404, live answers with its old
    // copy, while movies has nothing to fall back on and passes on the error with the status code.
    // The fault is set before the loads start, and both loads share the one failed request.
    void aFailedDownloadUsesTheCopiesOrReportsThePlaylistError()
    {
        RepositoryFixture f;
        const Profile profile = f.playlistProfile();
        f.seedCache(profile, CatalogMode::live, sectionOf(CatalogMode::live, {{"Cached Channel"}}), 9 * 3600 * 1000);
        f.server().addFault({"/get.php", 404});
        auto repository = f.repository(profile);
        QFuture<CatalogSection> live = repository->loadSection(CatalogMode::live);
        QFuture<CatalogSection> movies = repository->loadSection(CatalogMode::movies);
        QCOMPARE(namesOf(await(live).items), QStringList{"Cached Channel"});
        QCOMPARE(failureMessage(awaitFailure(movies)),
                 trArgs(QStringLiteral("m3u_parser_playlist_could_not_downloaded_0"), {QStringLiteral("404")}));
        QCOMPARE(downloads(f), 1);
    }

    void noCacheFileHoldsThePlaylistsCredentials()
    {
        // The space, "+" and "&" are chosen because they are written differently in different
        // encodings; a plain word would look the same in each.
        const QString user = QStringLiteral("view er");
        const QString password = QStringLiteral("Zq9!uniq+pw&x");
        RepositoryFixture f({.user = user.toStdString(), .password = password.toStdString()});
        Profile profile = f.playlistProfile();
        // Both values must be encoded, or the "&" in the password would end its query parameter
        // early. The password becomes Zq9%21uniq%2Bpw%26x.
        profile.m3uUrl = f.baseUrl() + "/get.php?username=" + QUrl::toPercentEncoding(user)
            + "&password=" + QUrl::toPercentEncoding(password) + "&type=m3u_plus&output=ts";
        auto repository = f.repository(profile);
        const QList<CatalogItemPtr> live = await(repository->loadSection(CatalogMode::live)).items;
        QVERIFY(!live.isEmpty());
        // Shows that the addresses in memory do hold the password. Without this, finding no trace
        // of it in the files would prove nothing.
        QVERIFY(live[0]->url().contains(password));

        QStringList forms;
        for (const QString &value : {user, password}) {
            const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
            // Collects the spellings a file might hold, for instance "view er", "view%20er" and
            // "view+er". The replace works on a copy because it changes the string in place.
            forms << value << encoded << QString(encoded).replace("%20", "+") << encodeUriComponent(value)
                  << encoded.toLower();
        }
        const QFileInfoList files = QDir(catalogCacheDirectory()).entryInfoList(QDir::Files);
        // With no files the loop below would pass without checking anything.
        QVERIFY(!files.isEmpty());
        for (const QFileInfo &file : files) {
            const QString text = readFile(file.filePath());
            for (const QString &form : forms)
                QVERIFY2(!text.contains(form), qPrintable(file.fileName() + ": " + form));
        }

        // The copies read back with the addresses the provider gave.
        const auto cached = await(f.cache().readSection(profile, CatalogMode::live));
        QVERIFY(cached);
        QCOMPARE(cached->section.items[0]->url(), live[0]->url());
    }

    // One read of a local file fills live and movies, though only movies is requested. The
    // playlist has no series, so that load succeeds with an empty list and leaves no cache file
    // behind.
    void aPlaylistFileIsReadAsWell()
    {
        RepositoryFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath("list.m3u");
        writeFile(path,
                  "#EXTM3U\n#EXTINF:-1 group-title=\"News\",News One\nhttp://127.0.0.1/live/1.ts\n"
                  "#EXTINF:-1 group-title=\"Films\",Film One\nhttp://127.0.0.1/movie/u/p/2.mp4\n");
        Profile profile = f.playlistProfile();
        profile.kind = ProfileKind::m3uFile;
        profile.m3uPath = path;
        auto repository = f.repository(profile);
        QCOMPARE(namesOf(await(repository->loadSection(CatalogMode::movies)).items), QStringList{"Film One"});
        QCOMPARE(namesOf(repository->sectionFor(CatalogMode::live)->items), QStringList{"News One"});
        QVERIFY(await(repository->loadSection(CatalogMode::series)).items.isEmpty());
        QVERIFY(!QFile::exists(cacheFilePath(profile.id, CatalogMode::series)));
    }
};

QTEST_GUILESS_MAIN(CatalogRepositoryPlaylistTest)
#include "tst_catalog_repository_playlist.moc"
