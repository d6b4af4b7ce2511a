/*
 * Exercises readPlaylistAddress(), which downloads an M3U playlist and gives back its live, movie
 * and series sections, or fails with a PlaylistError. Most tests ask one fake provider started in
 * initTestCase(), while those that need other options, small pieces, odd headers or a closed port
 * start a server of their own. Parsing is checked by reading the same bytes through
 * readPlaylistFile() and comparing the descriptions of both results. Failures are checked by their
 * translated message.
 */
#include "core/errors.h"
#include "core/translator.h"
#include "data/http_fetcher.h"
#include "data/m3u_parser.h"
#include "data/playlist_source.h"
#include "fake_provider_server.h"
#include "playlist_description.h"
#include "support/test_support.h"
#include "trickle_server.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tovik;
using namespace std::chrono_literals;

namespace {

// Another exception type gives a text that matches no expected message, so the comparison fails
// and prints it rather than ending the test with an uncaught exception.
QString messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlaylistError &error) {
        return error.message();
    } catch (...) {
        return QStringLiteral("not a PlaylistError");
    }
}

// Built from the translation key, so the tests do not depend on the wording. Inside the test class
// plain tr() would find QObject::tr(), which is why code there writes tovik::tr().
QString unreachable()
{
    return tr(QStringLiteral("m3u_parser_playlist_address_could_not_reached"));
}

QString statusFailure(int status)
{
    return trArgs(QStringLiteral("m3u_parser_playlist_could_not_downloaded_0"), {status});
}

}  // namespace

// The provider is shared by the tests and is not restarted between them, so whatever a test
// changes on it must be undone in cleanup().
class PlaylistDownloadTest : public QObject {
    Q_OBJECT

    fake::FakeProviderServer m_server;
    QString m_base;

    QTemporaryDir m_dir;

    PlaylistSections download(const QString &path) { return test::await(readPlaylistAddress(m_base + path)); }

    // The sections of the bytes read from a file.
    QStringList readAsFile(const QByteArray &bytes)
    {
        // The path is the same on each call and WriteOnly truncates, so nothing of an earlier
        // playlist stays behind. A failed write gives an empty list, which differs from any
        // playlist with entries and so fails the comparison.
        const QString path = m_dir.filePath(QStringLiteral("playlist.m3u"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        // Flushes the buffered bytes; without it the reader could open a file that is still short.
        file.close();
        return test::described(test::await(readPlaylistFile(path)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_base = QString::fromStdString(m_server.baseUrl());
    }

    // A fault on /get.php would otherwise carry over to the later tests that use that path.
    void cleanup() { m_server.clearFaults(); }

    void accountPlaylistBecomesTheThreeCatalogues()
    {
        const PlaylistSections sections = download("/get.php?username=user&password=pass&type=m3u_plus&output=ts");
        const fake::ProviderOptions &options = m_server.options();
        QCOMPARE(sections.value(CatalogMode::live).items.size(), options.live);
        QCOMPARE(sections.value(CatalogMode::movies).items.size(), options.movies);
        QCOMPARE(sections.value(CatalogMode::series).items.size(), options.series);

        const CatalogItemPtr channel = sections.value(CatalogMode::live).items.first();
        QVERIFY(channel->url().startsWith(m_base + "/live/user/pass/"));
        QVERIFY(channel->url().endsWith(".ts"));
        QVERIFY(channel->id().startsWith("m3u_ch0-"));
        QVERIFY(!channel->logo().isEmpty());
        QCOMPARE(sections.value(CatalogMode::movies).items.first()->type(), CatalogType::movie);
        QCOMPARE(sections.value(CatalogMode::series).items.first()->type(), CatalogType::episode);
        for (const CatalogSection &section : sections) {
            // The counts of a section's categories must add up to its number of items, so an item
            // that is counted twice or in no category shows up here.
            int counted = 0;
            for (const Category &category : section.categories)
                counted += category.count;
            QCOMPARE(counted, section.items.size());
        }
    }

    // The output parameter decides how live addresses end. The plain m3u type leaves the live
    // entries without groups, so they gather in a single category with the fallback name.
    void outputAndTypeShapeThePlaylist()
    {
        const PlaylistSections hls = download("/get.php?username=user&password=pass&type=m3u_plus&output=m3u8");
        QVERIFY(hls.value(CatalogMode::live).items.first()->url().endsWith(".m3u8"));

        const PlaylistSections bare = download("/get.php?username=user&password=pass&type=m3u&output=ts");
        const CatalogSection &live = bare.value(CatalogMode::live);
        QCOMPARE(live.items.size(), m_server.options().live);
        QCOMPARE(live.categories.size(), 1);
        QCOMPARE(live.categories.first().name, tovik::tr("fallback_group"));
    }

    void largePlainPlaylistParsesEveryEntry()
    {
        constexpr int entries = 150'000;
        const QString address = m_base + "/playlist.m3u?entries=" + QString::number(entries);
        const PlaylistSections sections = test::await(readPlaylistAddress(address));
        // Sets drop duplicates, so a size of 150,000 proves that no two entries share an id or a
        // number, across the three sections as well as within one.
        QSet<QString> ids;
        QSet<qint64> numbers;
        for (const CatalogSection &section : sections) {
            for (const CatalogItemPtr &item : section.items) {
                ids.insert(item->id());
                numbers.insert(item->number());
            }
        }
        QCOMPARE(ids.size(), entries);
        QCOMPARE(numbers.size(), entries);
        QVERIFY(numbers.contains(1) && numbers.contains(entries));
        QVERIFY(!sections.value(CatalogMode::live).items.isEmpty());
        QVERIFY(!sections.value(CatalogMode::movies).items.isEmpty());
        QVERIFY(!sections.value(CatalogMode::series).items.isEmpty());

        // Read as it arrives, it is the same playlist as its bytes read from a file.
        HttpFetcher fetcher;
        // A second request to the same address, so this relies on the server giving the same
        // playlist again. The long deadline allows for the size of the body.
        const QByteArray body = test::await(fetcher.get({.url = QUrl(address), .deadline = 30s})).body;
        QCOMPARE(test::described(sections), readAsFile(body));
    }

    // Pieces of a few bytes cut lines, characters, line ends and byte-order
    // marks anywhere; the playlist reads as the same file does. One that is
    // not UTF-8 is fetched once more and read as Latin-1.
    void playlistInSmallPiecesReadsAsItsFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pieceBytes");
        QTest::addColumn<int>("requests");
        // Mixes what a piece can cut: a byte-order mark at the start and another before a second
        // header, CRLF and plain LF line ends, letters of two bytes, an emoji of four, and a last
        // line without an end. A four-byte character can never fit in one 3-byte piece.
        const QByteArray utf8 = "\xef\xbb\xbf#EXTM3U\r\n"
                                "#EXTINF:-1 tvg-id=\"a\" group-title=\"Haberler\",İZMİR Hikayesi\r\n"
                                "http://h/live/u/p/1.ts\r\n"
                                "#EXTINF:-1 group-title=\"Кино\",Фильм 😀\n#EXTGRP:Фильмы\n"
                                "http://h/movie/u/p/2.mp4\n"
                                "\xef\xbb\xbf#EXTM3U\n#EXTINF:-1,عربى\nhttp://h/series/u/p/3.mkv";
        QTest::newRow("UTF-8, 3-byte pieces") << utf8 << 3 << 1;
        QTest::newRow("UTF-8, 1-byte pieces") << utf8 << 1 << 1;
        // The bytes 0xFC and 0xC7 are letters in Latin-1, but 0xFC cannot occur in UTF-8 at all,
        // which forces the second request. The literal is split after \xc7 because a hex escape
        // takes every hex digit that follows, and the "a" of "ay" is one.
        QTest::newRow("Latin-1") << QByteArray("#EXTM3U\n#EXTINF:-1 group-title=\"M\xfczik\",\xc7"
                                               "ay\nhttp://h/1\n")
                                 << 5 << 2;
    }
    void playlistInSmallPiecesReadsAsItsFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pieceBytes);
        QFETCH(int, requests);
        // The same answer is given twice, as the Latin-1 row needs a second connection. The UTF-8
        // rows must leave the second one unused, which the connection count checks.
        test::TrickleServer server({{bytes}, {bytes}}, pieceBytes);
        const PlaylistSections sections = test::await(readPlaylistAddress(server.address() + "/list.m3u"));
        QCOMPARE(server.connections(), requests);
        QVERIFY(!sections.value(CatalogMode::live).items.isEmpty());
        QCOMPARE(test::described(sections), readAsFile(bytes));
    }

    // Uses its own server because the option is set at construction. The 25 entries are counted
    // over the sections together, and a second read must give the same description.
    void plainPlaylistSizeFollowsTheOption()
    {
        fake::ProviderOptions options;
        options.playlistEntries = 25;
        fake::FakeProviderServer server(options);
        QVERIFY(server.start());
        const QString address = QString::fromStdString(server.baseUrl()) + "/playlist.m3u";
        const PlaylistSections first = test::await(readPlaylistAddress(address));
        qsizetype entries = 0;
        for (const CatalogSection &section : first)
            entries += section.items.size();
        QCOMPARE(entries, 25);
        QCOMPARE(test::described(test::await(readPlaylistAddress(address))), test::described(first));
    }

    // An HTTP error status is reported with its number, so a missing list (404) and a refused
    // login (403) can be told apart.
    void failuresCarryTheirMessage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "/nothing.m3u" << statusFailure(404);
        QTest::newRow("wrong password") << "/get.php?username=user&password=wrong&type=m3u_plus" << statusFailure(403);
    }
    void failuresCarryTheirMessage()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QCOMPARE(messageOf(test::awaitFailure(readPlaylistAddress(m_base + path))), message);
    }

    // The delay of 10,000 ms is far beyond the 300 ms deadline that the test passes in, so that
    // row ends by timeout without waiting ten seconds.
    void serverFaultsFailTheDownload_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("message");
        // A server that was reached but went silent is not blamed on the address.
        QTest::newRow("silent past the deadline") << 10'000 << false << tovik::tr(QStringLiteral("server_timed_out"));
        QTest::newRow("body cut off") << 0 << true << unreachable();
    }
    void serverFaultsFailTheDownload()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, cut);
        QFETCH(QString, message);
        fake::Fault fault;
        // The fault applies to /get.php, the path requested below; cleanup() removes it
        // afterwards.
        fault.match = "/get.php";
        fault.delayMs = delayMs;
        fault.cutBody = cut;
        m_server.addFault(fault);
        const QString address = m_base + "/get.php?username=user&password=pass&type=m3u_plus";
        QCOMPARE(messageOf(test::awaitFailure(readPlaylistAddress(address, 300ms))), message);
    }

    // A connection cut while the playlist is being read, and a playlist past
    // the cap, keep the messages of a whole download.
    void streamedFaultsCarryTheirMessage_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut midway") << QByteArray() << true << unreachable();
        // The announced length is one byte over the cap, while the body is the same short playlist
        // as in the other row. The limit is thus tested without sending an answer of that size.
        QTest::newRow("past the cap") << "Content-Length: " + QByteArray::number(kCatalogueAnswerBytes + 1) + "\r\n"
                                      << false << tovik::tr(QStringLiteral("answer_too_large"));
    }
    void streamedFaultsCarryTheirMessage()
    {
        QFETCH(QByteArray, headers);
        QFETCH(bool, cut);
        QFETCH(QString, message);
        // The 2,000 entries come to about 72 KiB, which takes more than a dozen pieces of 4,096
        // bytes. Entries have therefore arrived before the end, and a cut must still fail the read
        // rather than yield a partial list.
        QByteArray playlist = "#EXTM3U\n";
        for (int i = 0; i < 2000; ++i)
            playlist += "#EXTINF:-1,Channel " + QByteArray::number(i) + "\nhttp://h/" + QByteArray::number(i) + "\n";
        test::TrickleServer server({{playlist, cut, headers.isEmpty(), headers}}, 4096);
        QCOMPARE(messageOf(test::awaitFailure(readPlaylistAddress(server.address() + "/list.m3u"))), message);
    }

    // Starting and then stopping a server gives an address with a real port on which nothing
    // listens any more, without fixing a port number that might be in use.
    void closedPortIsUnreachable()
    {
        fake::FakeProviderServer server;
        QVERIFY(server.start());
        const QString address = QString::fromStdString(server.baseUrl()) + "/playlist.m3u";
        server.stop();
        QCOMPARE(messageOf(test::awaitFailure(readPlaylistAddress(address))), unreachable());
    }

    // Other schemes, a missing scheme or host, and an empty text fail with the same message as an
    // unreachable address. They must arrive as a PlaylistError, since messageOf() answers
    // differently for anything else.
    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/list.m3u";
        QTest::newRow("no scheme") << "127.0.0.1/list.m3u";
        QTest::newRow("no host") << "http:///list.m3u";
        QTest::newRow("empty") << "";
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        QCOMPARE(messageOf(test::awaitFailure(readPlaylistAddress(address))), unreachable());
    }
};

// Runs the tests under a QCoreApplication, which gives the servers and downloads an event loop but
// needs no display. The .moc include below is required because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(PlaylistDownloadTest)
#include "tst_playlist_download.moc"
