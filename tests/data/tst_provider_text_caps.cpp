/*
 * Feeds megabyte-long texts to the readers of provider data and checks that names, addresses and
 * descriptions come out cut to their byte caps. The provider answers and playlists travel over a
 * socket from the fixture's server, while the cache file and the guide are read directly. Texts
 * are built by hostileText() and judged by verifyCapped(), which rejects a text that is too long,
 * cut too short or cut inside a character. Two further tests measure peak memory to show that a
 * huge answer or an endless line is not held whole.
 */
#include "data/catalog_disk_cache.h"
#include "data/playlist_source.h"
#include "data/text_caps.h"
#include "data/xmltv_parser.h"
#include "data/xtream_client.h"
#include "peak_memory.h"
#include "support/test_support.h"
#include "xtream_test_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tovik;

namespace {

constexpr qsizetype kHostileChars = 1 << 19;  // a mebibyte of UTF-8

// "a" and two-byte letters, so every cap falls inside a character.
QByteArray hostileText(char tag)
{
    // The tag takes byte 0 and the letters start at 1, 3, 5 and so on. When the text stands alone,
    // an even cap therefore splits a letter: a cap of 100 has to end at 99. Different tags also
    // make it visible which field a text came from.
    return QByteArray(1, tag) + QByteArray("ş").repeated(kHostileChars);
}

// Does no escaping, so the text must hold no quote, backslash or control character. The texts made
// here meet that.
QByteArray jsonString(const QByteArray &utf8)
{
    return '"' + utf8 + '"';
}

// A text cut to at most `bytes` on a character boundary, and no shorter than that needs.
void verifyCapped(const QString &text, size_t bytes, const char *what)
{
    const QByteArray utf8 = text.toUtf8();
    // Accepts a size of `bytes` or one less, since giving up half of a two-byte letter costs one
    // byte. For a cap of 100, 99 and 100 pass and 98 fails. The 2 is added on the left because
    // subtracting it from an unsigned cap could wrap around.
    QVERIFY2(size_t(utf8.size()) <= bytes && size_t(utf8.size()) + 2 > bytes,
             qPrintable(QStringLiteral("%1: %2 bytes").arg(what).arg(utf8.size())));
    // Decoding half a character produces this mark, so it reveals a cut made on raw bytes.
    QVERIFY2(!text.contains(QChar::ReplacementCharacter), what);
    // Catches a surrogate pair cut in half: a lone surrogate does not survive the trip to UTF-8
    // and back.
    QVERIFY2(QString::fromUtf8(utf8) == text, what);
}

}  // namespace

// Providers that send megabyte texts: every reader keeps what a screen can show.
class ProviderTextCapsTest : public QObject {
    Q_OBJECT

private slots:
    void xtreamAnswerOverASocket()
    {
        test::XtreamFixture fixture;
        // Eight films with four texts of about a mebibyte make an answer of some 32 MiB.
        QByteArray films = "[";
        for (int i = 1; i <= 8; ++i) {
            films += (i > 1 ? "," : "") + QByteArray("{\"stream_id\":") + QByteArray::number(i)
                + ",\"name\":" + jsonString(hostileText('n')) + ",\"stream_icon\":\"http://h/" + hostileText('i')
                + "\",\"plot\":" + jsonString(hostileText('p')) + ",\"cast\":" + jsonString(hostileText('c'))
                + ",\"category_id\":\"1\",\"container_extension\":\"mp4\"}";
        }
        fixture.server().setActionBody("get_vod_streams", (films + "]").toStdString());
        fixture.server().setActionBody(
            "get_vod_categories",
            ("[{\"category_id\":\"1\",\"category_name\":" + jsonString(hostileText('k')) + "}]").toStdString());

        XtreamClient client(fixture.settings());
        const CatalogSection section = test::await(client.fetchKind(fixture.profile(), CatalogMode::movies));
        QCOMPARE(section.items.size(), 8);
        for (const CatalogItemPtr &item : section.items) {
            verifyCapped(item->name(), kShortTextBytes, "name");
            verifyCapped(item->logo(), kAddressBytes, "logo");
            verifyCapped(item->plot(), kLongTextBytes, "plot");
            verifyCapped(item->cast(), kLongTextBytes, "cast");
        }
        QCOMPARE(section.categories.size(), 1);
        verifyCapped(section.categories[0].name, kShortTextBytes, "category");
    }

    void playlistOverASocket()
    {
        test::XtreamFixture fixture;
        QByteArray playlist = "#EXTM3U\n";
        for (int i = 1; i <= 4; ++i) {
            // The entry number follows the mebibyte of text, so cutting the address removes it.
            // The four entries then have equal names, groups and addresses, and must still come
            // out as four items.
            playlist += "#EXTINF:-1 tvg-logo=\"http://h/" + hostileText('l') + "\" group-title=\"" + hostileText('g')
                + "\"," + hostileText('n') + "\nhttp://h/" + hostileText('u') + QByteArray::number(i) + ".ts\n";
        }
        fixture.server().setPathBody("/hostile.m3u", playlist.toStdString());
        const PlaylistSections sections =
            test::await(readPlaylistAddress(QString::fromStdString(fixture.server().baseUrl()) + "/hostile.m3u"));
        const CatalogSection live = sections.value(CatalogMode::live);
        QCOMPARE(live.items.size(), 4);
        for (const CatalogItemPtr &item : live.items) {
            verifyCapped(item->name(), kShortTextBytes, "name");
            verifyCapped(item->url(), kAddressBytes, "address");
            verifyCapped(item->logo(), kAddressBytes, "logo");
            verifyCapped(item->categoryName(), kShortTextBytes, "group");
        }
    }

    // An answer far larger than what reading it holds: read as it arrives,
    // its texts cut as they are read, it is never held whole.
    void hostileAnswerIsNotHeldWhole()
    {
        test::XtreamFixture fixture;
        // A quarter of the usual length, 131,072 letters or 256 KiB. Four such texts make a film
        // of about 1 MiB and 64 films an answer of about 64 MiB, so the limit below is near 32
        // MiB.
        const QByteArray text = QByteArray("ş").repeated(kHostileChars / 4);
        const QByteArray film = ",\"name\":" + jsonString(text) + ",\"stream_icon\":\"http://h/" + text
            + "\",\"plot\":" + jsonString(text) + ",\"cast\":" + jsonString(text) + ",\"category_id\":\"1\"}";
        constexpr int kFilms = 64;
        std::string films = "[";
        for (int i = 1; i <= kFilms; ++i)
            films.append(i > 1 ? ",{\"stream_id\":" : "{\"stream_id\":")
                .append(std::to_string(i))
                .append(film.toStdString());
        // Measured before the closing bracket is appended on the next line, hence the one added.
        const double answerMib = double(films.size() + 1) / (1 << 20);
        fixture.server().setActionBody("get_vod_streams", films.append("]"));
        fixture.server().setActionBody("get_vod_categories", "[{\"category_id\":\"1\",\"category_name\":\"k\"}]");

        XtreamClient client(fixture.settings());
        // Created once the answer has been built and handed to the server, so that work is not
        // counted as growth.
        const test::PeakGrowth memory;
        const CatalogSection section = test::await(client.fetchKind(fixture.profile(), CatalogMode::movies));
        // Where the measurement could not start, the memory check is skipped and the checks on the
        // section still run.
        if (memory.started())
            QVERIFY2(memory.mib() < answerMib / 2,
                     qPrintable(QStringLiteral("%1 MiB for an answer of %2 MiB").arg(memory.mib()).arg(answerMib)));
        // A low peak would mean little if films had been dropped, so the count and the last film's
        // text are checked too.
        QCOMPARE(section.items.size(), kFilms);
        verifyCapped(section.items.last()->plot(), kLongTextBytes, "plot");
    }

    // A line that never ends is not gathered: its entry is lost, the list
    // around it is read, and memory stays far below the line.
    void playlistLineWithoutEnd()
    {
        test::XtreamFixture fixture;
        {
            // A single line of 64 MiB. The inner block frees it, along with the temporaries joined
            // around it, before the measurement begins.
            const QByteArray endless(64 << 20, 'x');
            fixture.server().setPathBody("/endless.m3u",
                                         ("#EXTM3U\n#EXTINF:-1,Before\nhttp://h/before.ts\n"
                                          "#EXTINF:-1,Lost\nhttp://h/"
                                          + endless + "\n#EXTINF:-1,After\nhttp://h/after.ts\n")
                                             .toStdString());
        }
        const test::PeakGrowth memory;
        const PlaylistSections sections =
            test::await(readPlaylistAddress(QString::fromStdString(fixture.server().baseUrl()) + "/endless.m3u"));
        if (memory.started())
            QVERIFY2(memory.mib() < 32, qPrintable(QStringLiteral("%1 MiB").arg(memory.mib())));
        const CatalogSection live = sections.value(CatalogMode::live);
        // The lost entry must take its title with it: if "Lost" stayed pending, it could be given
        // to the next address. Checking the name and address of the second item shows that "After"
        // is still paired with its own line.
        QCOMPARE(live.items.size(), 2);
        QCOMPARE(live.items[0]->name(), QString("Before"));
        QCOMPARE(live.items[1]->name(), QString("After"));
        QCOMPARE(live.items[1]->url(), QString("http://h/after.ts"));
    }

    void cacheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("1.movies.json");
        // Written by hand rather than saved by the program, so the overlong texts reach the reader
        // itself and the cut has to happen on reading.
        test::writeFile(
            path,
            "{\"version\":1,\"format\":\"m3u8/server\",\"savedAt\":1,\"categories\":[{\"id\":\"1\",\"name\":"
                + jsonString(hostileText('k')) + "}],\"items\":[{\"id\":\"movie_1\",\"name\":"
                + jsonString(hostileText('n')) + ",\"url\":\"http://h/" + hostileText('u')
                + "\",\"type\":\"movie\",\"mode\":\"movies\"," + "\"plot\":" + jsonString(hostileText('p')) + "}]}");
        const std::optional<CachedSection> cached = readCacheFile(CacheReadJob{path, {}, "m3u8/server"});
        // Must come before the accesses below, because dereferencing an empty optional is
        // undefined.
        QVERIFY(cached);
        const CatalogItem &item = *cached->section.items.value(0);
        verifyCapped(item.name(), kShortTextBytes, "name");
        verifyCapped(item.url(), kAddressBytes, "address");
        verifyCapped(item.plot(), kLongTextBytes, "plot");
        verifyCapped(cached->section.categories.value(0).name, kShortTextBytes, "category");
    }

    void guide()
    {
        // The same text serves as the channel's id and as the programme's reference to it. Both
        // have to be cut alike, or the programme would not be found under the one expected
        // channel.
        const QByteArray channel = hostileText('c');
        const QByteArray guide = "<tv><channel id=\"" + channel + "\"><display-name>" + hostileText('d')
            + "</display-name></channel><programme start=\"20260501100000 +0000\" stop=\"20260501110000 +0000\" "
              "channel=\""
            + channel + "\"><title>" + hostileText('t') + "</title></programme></tv>";
        const ParsedGuide parsed = parseXmltv(guide, QDateTime::currentDateTime());
        QCOMPARE(parsed.byChannelId.size(), 1);
        verifyCapped(parsed.byChannelId.keys().value(0), kShortTextBytes, "channel id");
        // value(0) gives a default for an absent entry instead of failing an assertion. A missing
        // programme thus yields an empty title, which verifyCapped() rejects as too short.
        verifyCapped(parsed.byChannelId.values().value(0).value(0).title, kShortTextBytes, "title");
    }
};

QTEST_GUILESS_MAIN(ProviderTextCapsTest)
#include "tst_provider_text_caps.moc"
