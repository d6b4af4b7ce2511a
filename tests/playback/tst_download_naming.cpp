/*
 * Checks how a catalogue item becomes a download's file name, how a free path is chosen in a
 * folder, and how sizes, progress and percentages are worded. The table tests pair a _data slot
 * with the slot of the same name, which Qt Test runs once per row. File names go through a real
 * catalogue item, so the name, the fallback to the id and the extension taken from the URL are
 * tested together. Only the free-path test touches the disk, in a temporary folder of its own.
 */
#include "data/catalog_model.h"
#include "playback/download_entry.h"
#include "playback/download_naming.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace tovik {

class DownloadNamingTest : public QObject {
    Q_OBJECT

private slots:
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        // Shared by the rows that are about the name or the id; it contributes nothing but the
        // .mp4 ending.
        const QString url = QStringLiteral("http://h/movie/u/p/9.mp4");
        QTest::newRow("plain") << "Dune"
                               << "movie_9" << url << "Dune.mp4";
        // The colon becomes a space beside the one already there, and the pair folds into one.
        QTest::newRow("slash and colon between letters") << "AC/DC: Live"
                                                         << "movie_9" << url << "AC DC Live.mp4";
        QTest::newRow("all nine") << "a\\b/c:d*e?f\"g<h>i|j"
                                  << "movie_9" << url << "a b c d e f g h i j.mp4";
        // Control characters vanish without leaving a space, so the tab joins "Tab" and "here";
        // the line break goes too, and the two spaces after it fold to one.
        QTest::newRow("controls removed, spaces folded") << "  Tab\there\n  now \x01"
                                                         << "m" << url << "Tabhere now.mp4";
        QTest::newRow("reserved name") << "CON"
                                       << "movie_9" << url << "CON file.mp4";
        QTest::newRow("reserved, lower case") << "lpt9"
                                              << "movie_9" << url << "lpt9 file.mp4";
        // Windows reserves a device name even with an extension, so " file" goes in before the
        // first dot. The name's own ".mp4" counts as text, and the URL's extension still follows
        // it.
        QTest::newRow("reserved with an extension") << "NUL.mp4"
                                                    << "movie_9" << url << "NUL file.mp4.mp4";
        QTest::newRow("reserved with another") << "con.mkv"
                                               << "movie_9" << url << "con file.mkv.mp4";
        // Windows reserves COM1 to COM9, so a match on the first four characters alone would be
        // wrong here.
        QTest::newRow("not reserved") << "COM10"
                                      << "movie_9" << url << "COM10.mp4";
        // Trimming the dots leaves nothing, which counts as having no name.
        QTest::newRow("three dots: the id") << "..."
                                            << "movie_9" << url << "movie_9.mp4";
        // Dots and spaces alternate, so they have to be trimmed together; one pass for each kind
        // would leave some behind.
        QTest::newRow("trailing dots and spaces") << "End. . ."
                                                  << "movie_9" << url << "End.mp4";
        // Once the slashes are spaces the dots no longer name a parent folder, so leading dots may
        // stay.
        QTest::newRow("climbing out") << "../../x"
                                      << "movie_9" << url << ".. .. x.mp4";
        QTest::newRow("id sanitised too") << ""
                                          << "episode_1/../../evil" << url << "episode_1 .. .. evil.mp4";
        QTest::newRow("id a device name") << ""
                                          << "aux" << url << "aux file.mp4";
        QTest::newRow("200 letters cut to 160") << QString(200, 'a') << "m" << url << QString(160, 'a') + ".mp4";
        // Folding leaves 161 characters, the cut at 160 ends on the space, and a second trim
        // brings it to 159. Trimming only before the cut would leave "a .mp4" at the end.
        QTest::newRow("cut, then trimmed") << QString(159, 'a') + "  b"
                                           << "m" << url << QString(159, 'a') + ".mp4";
        // Unix names hold 255 bytes: two-byte letters are cut at 120, four-byte emoji at 60, none split.
        const QString zhe(QChar(0x0416));
        // 120 letters of two bytes make 240 bytes, and ".mp4" brings the name to 244.
        QTest::newRow("200 Cyrillic letters cut by bytes")
            << zhe.repeated(200) << "m" << url << zhe.repeated(120) + ".mp4";
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("100 emoji cut between two") << face.repeated(100) << "m" << url << face.repeated(60) + ".mp4";
        const QString family =
            QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");  // 11 bytes, one character
        // 110 letters take 220 bytes and the first family makes 231; the second would reach 242,
        // past 240, so it is dropped whole, not cut at its joiner.
        QTest::newRow("a joined emoji stays whole")
            << zhe.repeated(110) + family + family << "m" << url << zhe.repeated(110) + family + ".mp4";
        // The dot in the query must not count: the extension comes from the path alone, in lower
        // case.
        QTest::newRow("upper-case extension, query") << "Film"
                                                     << "m"
                                                     << "http://h/123.MKV?token=a.b#x"
                                                     << "Film.mkv";
        QTest::newRow("no dot") << "Film"
                                << "m"
                                << "http://h/stream/123"
                                << "Film.mp4";
        QTest::newRow("ten letters") << "Film"
                                     << "m"
                                     << "http://h/a.abcdefghij"
                                     << "Film.mp4";
        QTest::newRow("dot first") << "Film"
                                   << "m"
                                   << "http://h/.hidden"
                                   << "Film.mp4";
        QTest::newRow("dot last") << "Film"
                                  << "m"
                                  << "http://h/file."
                                  << "Film.mp4";
        // The last dot of the whole path would give "2/file" as the extension; only the last
        // segment is searched.
        QTest::newRow("dot only in a folder") << "Film"
                                              << "m"
                                              << "http://h/v1.2/file"
                                              << "Film.mp4";
        QTest::newRow("ts") << "Film"
                            << "m"
                            << "http://h/1.ts"
                            << "Film.ts";
        QTest::newRow("symbols") << "Film"
                                 << "m"
                                 << "http://h/1.m-4"
                                 << "Film.mp4";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        CatalogItemFields item;
        item.id = id;
        item.name = name;
        item.url = url;
        QCOMPARE(downloadFileName(*makeItem(item)), fileName);
    }

    void takenNamesGetANumber()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QCOMPARE(freeDownloadPath(dir.path(), "Film.mp4", {}), folder.filePath("Film.mp4"));
        // From here the plain name is taken on disk, and numbering starts at 2.
        test::writeFile(folder.filePath("Film.mp4"), "x");
        QCOMPARE(freeDownloadPath(dir.path(), "Film.mp4", {}), folder.filePath("Film (2).mp4"));
        // Another entry's file that does not exist yet, in another letter case.
        QCOMPARE(freeDownloadPath(dir.path(), "Film.mp4", {folder.filePath("FILM (2).MP4")}),
                 folder.filePath("Film (3).mp4"));
        // The number goes before the last dot only, and a path on the taken list counts although
        // no such file exists.
        QCOMPARE(freeDownloadPath(dir.path(), "A.b.mkv", {folder.filePath("A.b.mkv")}), folder.filePath("A.b (2).mkv"));
        QCOMPARE(freeDownloadPath(dir.path(), ".. .. x.mp4", {}), folder.filePath(".. .. x.mp4"));
        // A name that would leave the folder gives an empty path, whereas the dots without a slash
        // above are accepted.
        QCOMPARE(freeDownloadPath(dir.path(), "../x.mp4", {}), QString());
    }

    void sizesAndProgress_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("progress");  // -1: none
        // 1610612736 is 1.5 x 1024^3. A total of 0 means unknown, so neither a second size nor a
        // progress value is given.
        QTest::newRow("gigabytes") << qint64(1610612736) << qint64(0) << "1.50 GB" << -1.0;
        QTest::newRow("megabytes of a total") << qint64(52428800) << qint64(104857600) << "50.0 MB / 100.0 MB" << 0.5;
        QTest::newRow("nothing yet, unknown") << qint64(0) << qint64(0) << "" << -1.0;
        QTest::newRow("nothing yet of a total") << qint64(0) << qint64(1048576) << "0.0 MB / 1.0 MB" << 0.0;
        // 3000 of 1000 bytes would be 3.0; progress stops at 1.0. Both sizes are too small to show
        // in megabytes.
        QTest::newRow("more than the total") << qint64(3000) << qint64(1000) << "0.0 MB / 0.0 MB" << 1.0;
    }
    void sizesAndProgress()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, size);
        QFETCH(double, progress);
        DownloadEntry entry;
        entry.received = received;
        entry.total = total;
        QCOMPARE(downloadSizeText(entry), size);
        // An absent progress is compared as -1, which keeps it apart from a real 0.0.
        QCOMPARE(downloadProgress(entry).value_or(-1.0), progress);
    }

    void percentText()
    {
        // The namespace is needed: inside this slot the bare name finds the slot itself, which
        // takes no arguments.
        QCOMPARE(tovik::percentText(0.424), "%42");
        QCOMPARE(tovik::percentText(1.0), "%100");
    }
};

}  // namespace tovik

QTEST_GUILESS_MAIN(tovik::DownloadNamingTest)
#include "tst_download_naming.moc"
