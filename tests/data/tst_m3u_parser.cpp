/*
 * Tests how playlists given as text, bytes, chunked buffers and files become items and categories.
 * Most tests build a small playlist, parse it whole with parseM3u or split into live, movies and
 * series with parsePlaylistByKind, and compare the result with literals or with values from the
 * slug and hash functions, which have tests of their own. One shared fixture serves the whole, the
 * split and the chunked parsing. A function ending in _data supplies rows, and the test of the
 * same name runs once for each row. The file tests write into a temporary folder and wait for the
 * reading to finish.
 */
#include "core/errors.h"
#include "core/translator.h"
#include "data/m3u_parser.h"
#include "data/playlist_ids.h"
#include "data/playlist_source.h"
#include "playlist_description.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tovik;

namespace {

// Every attribute rule in one playlist: attribute names in any case, a comma
// inside an attribute, a missing title and group, "#EXTGRP:" before and after
// "#EXTINF", an address without entry, a lower-case tag, non-Latin names and
// an address of another scheme, with CRLF and LF line ends mixed.
const char kFixture[] = "#EXTM3U\r\n"
                        "#EXTINF:-1 tvg-id=\"News 1\" TVG-LOGO=\"logo1.png\" group-title=\"National\",News 1 HD\r\n"
                        "http://host/live/1.ts\r\n"
                        "#EXTINF:-1 tvg-id=\"News 1\" group-title=\"Movies, 2020\",  Film, with comma  \n"
                        "http://host/Movie/2.mp4\n"
                        "\n"
                        "#EXTINF:-1 tvg-logo=\"\" group-title=\"\",\n"
                        "  http://host/series/3.mkv  \n"
                        "http://host/live/second-address.ts\n"
                        "#EXTGRP:Before\n"
                        "#EXTINF:-1 tvg-id=\"Новости\" group-title=\"Новости\",Новости\n"
                        "#EXTGRP: News \n"
                        "http://host/live/4.ts\n"
                        "# a comment\n"
                        "#extinf:-1,lower-case tag\n"
                        "http://host/live/not-an-entry.ts\n"
                        "#EXTINF:-1 group-title=\"Спорт\",Спорт\n"
                        "rtmp://host/live/5";

// Filled by position in fixtureItems. Several neighbouring members are strings, so swapping two of
// them still compiles but puts the values in the wrong places. The item's number is not kept here;
// compareItem takes it separately.
struct Expected {
    QString id;
    QString name;
    QString url;
    CatalogType type;
    CatalogMode mode;
    QString logo;
    QString categoryId;
    QString categoryName;
};

// The id of an entry without a tvg-id, made from its address, so that it does not depend on the
// entry's place in the playlist.
QString hashId(const QString &text)
{
    return QStringLiteral("m3u_") + fnv1aHex(text);
}

// The second entry shares its tvg-id with the first and so takes the suffix _2. The address
// second-address.ts gives no item, because the entry before it already has its address. The fourth
// entry gets the group News from the "#EXTGRP:" after its "#EXTINF", which wins over group-title,
// while "#EXTGRP:Before" comes too early to count. The lower-case tag is not recognised, so
// neither its title nor the address below it appears. The kind follows the path: /Movie/ gives a
// movie in spite of its capital, /series/ an episode, the others live.
QList<Expected> fixtureItems()
{
    return {
        {"m3u_news-1", "News 1 HD", "http://host/live/1.ts", CatalogType::live, CatalogMode::live, "logo1.png",
         "national", "National"},
        {"m3u_news-1_2", "Film, with comma", "http://host/Movie/2.mp4", CatalogType::movie, CatalogMode::movies, "",
         "movies-2020", "Movies, 2020"},
        {hashId("http://host/series/3.mkv"), tr("single_stream_stream"), "http://host/series/3.mkv",
         CatalogType::episode, CatalogMode::series, "", slugOf(tr("fallback_group")), tr("fallback_group")},
        {"m3u_" + fnv1aHex(u"новости"), "Новости", "http://host/live/4.ts", CatalogType::live, CatalogMode::live, "",
         "news", "News"},
        {hashId("rtmp://host/live/5"), "Спорт", "rtmp://host/live/5", CatalogType::live, CatalogMode::live, "",
         fnv1aHex(u"спорт"), "Спорт"},
    };
}

// A failed QCOMPARE returns from this function only: the test is marked as failed, but the caller
// goes on to its next statement.
void compareItem(const CatalogItem &item, const Expected &expected, qint64 number)
{
    QCOMPARE(item.id(), expected.id);
    QCOMPARE(item.name(), expected.name);
    QCOMPARE(item.url(), expected.url);
    QCOMPARE(item.type(), expected.type);
    QCOMPARE(item.mode(), expected.mode);
    QCOMPARE(item.number(), number);
    QCOMPARE(item.logo(), expected.logo);
    QCOMPARE(item.categoryId(), expected.categoryId);
    QCOMPARE(item.categoryName(), expected.categoryName);
    // The parser leaves these fields empty or zero for a playlist entry. A tvg-id shapes the id
    // but is not passed on as epgChannelId.
    QCOMPARE(item.streamId(), QString());
    QCOMPARE(item.epgChannelId(), QString());
    QCOMPARE(item.added(), qint64(0));
    QVERIFY(!item.season() && !item.episodeNum());
}

QStringList idsOf(const QList<CatalogItemPtr> &items)
{
    QStringList ids;
    for (const CatalogItemPtr &item : items)
        ids.append(item->id());
    return ids;
}

// Adds the header and joins the lines without a line end after the last one, so in these tests the
// final address is closed by the end of the text.
QString playlist(const QStringList &entries)
{
    return QStringLiteral("#EXTM3U\n") + entries.join(u'\n');
}

// The first live entry of the playlist bytes; null when there is none.
CatalogItemPtr firstLiveEntry(const QByteArray &bytes)
{
    return parsePlaylistByKind(bytes, PlaylistTexts::current()).value(CatalogMode::live).items.value(0);
}

}  // namespace

class M3uParserTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void fixtureFollowsEveryAttributeRule()
    {
        const CatalogSection section = parseM3u(QString::fromUtf8(kFixture));
        const QList<Expected> expected = fixtureItems();
        // A wrong count ends the test here, before the loop reads both lists by the same index.
        QCOMPARE(section.items.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            compareItem(*section.items[i], expected[i], i + 1);

        // Categories come in the order in which their groups first appear. The name tr is
        // qualified because inside a QObject class the plain name would find QObject's own tr.
        const QList<Category> categories = {
            {"national", "National", 1},
            {"movies-2020", "Movies, 2020", 1},
            {tovik::slugOf(tovik::tr("fallback_group")), tovik::tr("fallback_group"), 1},
            {"news", "News", 1},
            {tovik::fnv1aHex(u"спорт"), "Спорт", 1},
        };
        QCOMPARE(section.categories, categories);
    }

    void titleFollowsFirstCommaOutsideQuotes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("title");
        QTest::newRow("comma in group") << "#EXTINF:-1 group-title=\"Movies, 2020\",Title"
                                        << "Title";
        // Only the first comma separates; later ones belong to the title.
        QTest::newRow("comma in title") << "#EXTINF:-1,A, B"
                                        << "A, B";
        QTest::newRow("two quoted commas") << "#EXTINF:-1 tvg-name=\"x,y\" group-title=\"a,b\" , Title "
                                           << "Title";
        // A quote that is never closed does not hide the comma after it; otherwise this line would
        // have no title at all.
        QTest::newRow("unbalanced quote") << "#EXTINF:-1 tvg-name=\"x,Title"
                                          << "Title";
        QTest::newRow("no comma") << "#EXTINF:-1 tvg-id=\"a\"" << tovik::tr("single_stream_stream");
        QTest::newRow("blank title") << "#EXTINF:-1,   " << tovik::tr("single_stream_stream");
    }
    void titleFollowsFirstCommaOutsideQuotes()
    {
        QFETCH(QString, line);
        QFETCH(QString, title);
        const CatalogSection section = parseM3u(playlist({line, "http://h/1"}));
        QCOMPARE(section.items.size(), 1);
        QCOMPARE(section.items[0]->name(), title);
    }

    void attributesMatchTheFirstQuotedValue_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QString>("group");
        QTest::newRow("first of two")
            << "#EXTINF:-1 tvg-logo=\"a.png\" tvg-logo=\"b.png\" group-title=\"G1\" group-title=\"G2\",x"
            << "a.png"
            << "G1";
        QTest::newRow("mixed case") << "#EXTINF:-1 Tvg-Logo=\"L\" GROUP-TITLE=\"G\",x"
                                    << "L"
                                    << "G";
        // Without its closing quote the attribute has no value, so the logo stays empty instead of
        // taking in the rest of the line.
        QTest::newRow("no closing quote") << "#EXTINF:-1 tvg-logo=\"a.png,x"
                                          << "" << tovik::tr("fallback_group");
        QTest::newRow("single quotes are no value") << "#EXTINF:-1 tvg-logo='a.png',x"
                                                    << "" << tovik::tr("fallback_group");
    }
    void attributesMatchTheFirstQuotedValue()
    {
        QFETCH(QString, line);
        QFETCH(QString, logo);
        QFETCH(QString, group);
        const CatalogSection section = parseM3u(playlist({line, "http://h/1"}));
        QCOMPARE(section.items.size(), 1);
        QCOMPARE(section.items[0]->logo(), logo);
        QCOMPARE(section.items[0]->categoryName(), group);
    }

    void nonLatinNamesKeepApartAndStableIds()
    {
        const QStringList entries = {
            "#EXTINF:-1 tvg-id=\"Первый\" group-title=\"Новости\",Первый",
            "http://h/1",
            "#EXTINF:-1 tvg-id=\"Россия\" group-title=\"Спорт\",Россия",
            "http://h/2",
            "#EXTINF:-1 tvg-id=\"الجزيرة\" group-title=\"أخبار\",الجزيرة",
            "http://h/3",
            "#EXTINF:-1 group-title=\"---\",Punctuation",
            "http://h/4",
        };
        const CatalogSection forward = parseM3u(playlist(entries));
        // Walks back in steps of two and copies each pair forwards, so every "#EXTINF" stays ahead
        // of its address. With eight lines, i is 6, 4, 2, 0; the entries must therefore come in
        // whole pairs.
        QStringList reversedEntries;
        for (qsizetype i = entries.size() - 2; i >= 0; i -= 2)
            reversedEntries << entries[i] << entries[i + 1];
        const CatalogSection backward = parseM3u(playlist(reversedEntries));

        QCOMPARE(forward.categories.size(), 4);
        const QStringList ids = idsOf(forward.items);
        // Equal ids would collapse in the set, so a size of 4 means that all four differ.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 4);
        for (const Category &category : forward.categories) {
            QVERIFY(!category.id.isEmpty());
            QCOMPARE(category.count, 1);
        }
        for (const CatalogItemPtr &item : forward.items) {
            // Entries are matched by address, the one thing certain to be the same in both orders.
            // The ids of item and category must then agree, which they would not if they were
            // derived from a position.
            const auto same = std::find_if(backward.items.begin(), backward.items.end(),
                                           [&](const CatalogItemPtr &other) { return other->url() == item->url(); });
            QVERIFY(same != backward.items.end());
            QCOMPARE((*same)->id(), item->id());
            QCOMPARE((*same)->categoryId(), item->categoryId());
        }
        // The hash is taken over the lower-case text, so the id of "Первый" comes from "первый".
        QCOMPARE(forward.items[0]->id(), "m3u_" + tovik::fnv1aHex(u"первый"));
        QCOMPARE(forward.items[0]->categoryId(), tovik::fnv1aHex(u"новости"));
    }

    void repeatedIdsGetSuffixesAndHashesRepeat()
    {
        // "X" and "x" give the same slug, so the three entries become m3u_x, m3u_x_2 and m3u_x_3.
        // The last two have no tvg-id and share an address, so their equal hashes get a suffix by
        // the same rule.
        const CatalogSection section = parseM3u(playlist({
            "#EXTINF:-1 tvg-id=\"X\",a",
            "http://h/1",
            "#EXTINF:-1 tvg-id=\"x\",b",
            "http://h/2",
            "#EXTINF:-1 tvg-id=\"X\",c",
            "http://h/3",
            "#EXTINF:-1,d",
            "http://h/same",
            "#EXTINF:-1,e",
            "http://h/same",
        }));
        const QString hash = hashId("http://h/same");
        QCOMPARE(idsOf(section.items), (QStringList{"m3u_x", "m3u_x_2", "m3u_x_3", hash, hash + "_2"}));
        QVERIFY(QRegularExpression("^m3u_[0-9a-f]{8}$").match(hash).hasMatch());
    }

    void laterGroupOfTheSameSlugRenamesItsCategory()
    {
        const QString text = playlist({
            "#EXTINF:-1 group-title=\"News\",a",
            "http://h/1",
            "#EXTINF:-1 group-title=\"Sport\",b",
            "http://h/2",
            "#EXTINF:-1 group-title=\"NEWS!\",c",
            "http://h/movie/3",
        });
        // "News" and "NEWS!" both have the slug "news". The category keeps the place of its first
        // entry, takes the name of its latest and counts both.
        const QList<Category> all = {{"news", "NEWS!", 2}, {"sport", "Sport", 1}};
        QCOMPARE(parseM3u(text).categories, all);

        // Split by kind, the two groups no longer meet: the address with /movie/ goes to movies,
        // so live keeps the name "News" and each section counts only its own entry.
        const PlaylistSections byKind = parsePlaylistByKind(text, PlaylistTexts::current());
        QCOMPARE(byKind.value(CatalogMode::live).categories,
                 (QList<Category>{{"news", "News", 1}, {"sport", "Sport", 1}}));
        QCOMPARE(byKind.value(CatalogMode::movies).categories, (QList<Category>{{"news", "NEWS!", 1}}));
    }

    void splitsByKind()
    {
        const PlaylistSections sections = parsePlaylistByKind(QByteArrayView(kFixture), PlaylistTexts::current());
        QCOMPARE(sections.keys(), (QList<CatalogMode>{CatalogMode::live, CatalogMode::movies, CatalogMode::series}));
        const QList<Expected> expected = fixtureItems();
        // Items keep the number they have in the whole playlist, so live holds 1, 4 and 5 rather
        // than 1, 2 and 3.
        const QList<CatalogItemPtr> live = sections.value(CatalogMode::live).items;
        QCOMPARE(live.size(), 3);
        compareItem(*live[0], expected[0], 1);
        compareItem(*live[1], expected[3], 4);
        compareItem(*live[2], expected[4], 5);
        QCOMPARE(sections.value(CatalogMode::live).categories,
                 (QList<Category>{
                     {"national", "National", 1}, {"news", "News", 1}, {tovik::fnv1aHex(u"спорт"), "Спорт", 1}}));
        QCOMPARE(sections.value(CatalogMode::movies).items.size(), 1);
        compareItem(*sections.value(CatalogMode::movies).items[0], expected[1], 2);
        QCOMPARE(sections.value(CatalogMode::series).items.size(), 1);
        compareItem(*sections.value(CatalogMode::series).items[0], expected[2], 3);
    }

    // The address has no "#EXTINF" before it and the last "#EXTINF" has no address after it, so
    // neither makes an item. All three kinds are still present as keys, each with an empty
    // section.
    void playlistWithoutEntriesGivesEmptySections()
    {
        const PlaylistSections sections =
            parsePlaylistByKind(u"#EXTM3U\nhttp://h/1\n#EXTINF:-1,dangling", PlaylistTexts::current());
        QCOMPARE(sections.size(), 3);
        for (const CatalogSection &section : sections) {
            QVERIFY(section.items.isEmpty());
            QVERIFY(section.categories.isEmpty());
        }
    }

    void slugs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slug");
        QTest::newRow("empty") << ""
                               << "item";
        QTest::newRow("words") << "News 1"
                               << "news-1";
        QTest::newRow("edges and runs") << "--A  &  b--"
                                        << "a-b";
        // In lower case this is "çocuk kanalı". The letters ç and ı are dropped, which leaves
        // "ocuk-kanal", and the hash of the whole lower-case text is added to make up for the
        // loss.
        QTest::newRow("dropped letters add the hash") << "Çocuk Kanalı"
                                                      << "ocuk-kanal-" + tovik::fnv1aHex(u"çocuk kanalı");
        QTest::newRow("mixed script") << "Кино HD"
                                      << "hd-" + tovik::fnv1aHex(u"кино hd");
        // Losing ASCII punctuation adds no hash, so "Sports & News: HD" and "Sports News HD" share
        // a slug and thus a category.
        QTest::newRow("ascii punctuation only separates") << "Sports & News: HD"
                                                          << "sports-news-hd";
        QTest::newRow("only cyrillic") << "Новости" << tovik::fnv1aHex(u"новости");
        QTest::newRow("case of other letters folded") << "НОВОСТИ" << tovik::fnv1aHex(u"новости");
        // With no letter or digit left there is no readable part, and the hash stands alone. The
        // word "item" is used only for empty text.
        QTest::newRow("only punctuation") << "***" << tovik::fnv1aHex(u"***");
    }
    void slugs()
    {
        QFETCH(QString, text);
        QFETCH(QString, slug);
        QCOMPARE(tovik::slugOf(text), slug);
    }

    void mixedScriptNamesKeepApartWhateverTheOrder()
    {
        // Without the hashes both ids would be "m3u_1" and both groups "hd". The ids would then be
        // told apart only by a suffix that depends on the order, and the groups would merge into
        // one.
        const QString text =
            QStringLiteral("#EXTM3U\n#EXTINF:-1 tvg-id=\"Спорт 1\" group-title=\"Кино HD\",A\nhttp://h/a\n"
                           "#EXTINF:-1 tvg-id=\"Новости 1\" group-title=\"Спорт HD\",B\nhttp://h/b\n");
        const CatalogSection section = tovik::parseM3u(text);
        QCOMPARE(section.items.size(), 2);
        QVERIFY(section.items[0]->id() != section.items[1]->id());
        QVERIFY(section.items[0]->categoryId() != section.items[1]->categoryId());
        // The id carries the hash of its own text and no _2, which shows that it never clashed
        // with the first one.
        QCOMPARE(section.items[1]->id(), "m3u_1-" + tovik::fnv1aHex(u"новости 1"));
        QCOMPARE(section.categories.size(), 2);
    }

    void hashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hash");
        QTest::newRow("empty") << ""
                               << "811c9dc5";
        QTest::newRow("a") << "a"
                           << "e40c292c";
        // One UTF-16 code unit, 0xe7, goes in as a single step: (0x811c9dc5 ^ 0xe7) * 0x01000193,
        // cut to 32 bits, is 0x620b5c86. Hashing the two UTF-8 bytes of the letter would take two
        // steps and give another value.
        QTest::newRow("c cedilla") << "ç"
                                   << "620b5c86";
    }
    void hashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, hash);
        QCOMPARE(tovik::fnv1aHex(text), hash);
    }

    void decodesStrictUtf8ElseLatin1_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The literal is split because a hex escape takes in every hex digit that follows; joined,
        // \xa7 and the "e" would be read as one escape.
        QTest::newRow("utf-8") << QByteArray("T\xc3\xbcrk\xc3\xa7"
                                             "e \xd0\x9c\xd0\xb8\xd1\x80")
                               << "Türkçe Мир";
        QTest::newRow("utf-8 of three and four bytes") << QByteArray("\xe6\x9d\xb1\xf0\x9f\x98\x80") << "東😀";
        // Windows-1254 "Türkçe Şiş": not UTF-8, so every byte is its Latin-1 character.
        QTest::newRow("windows-1254") << QByteArray("T\xfcrk\xe7"
                                                    "e \xdei\xfe")
                                      << "Türkçe Þiþ";
        // The final byte opens a two-byte sequence that never ends, so the whole text is read as
        // Latin-1, where 0xc3 is "Ã".
        QTest::newRow("cut sequence at the end") << QByteArray("ab\xc3") << "abÃ";
        QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << "À¯";
        // These three bytes would encode U+D800, half of a surrogate pair, which strict UTF-8 does
        // not allow.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << "í\u00a0\u0080";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void decodesStrictUtf8ElseLatin1()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const CatalogItemPtr entry = firstLiveEntry("#EXTINF:-1,x\nhttp://h/" + bytes);
        QVERIFY(entry);
        QCOMPARE(entry->url(), "http://h/" + text);
        // The address hash is over the UTF-16 code units of what was read, a
        // surrogate pair for a character outside the basic plane.
        QCOMPARE(entry->id(), hashId("http://h/" + text));
    }

    // However the bytes are cut into chunks, the sections are those of the
    // whole: characters, lines and "\r\n" pairs across chunk ends, and bytes
    // that are not UTF-8 met only in a later chunk, which make all of it Latin-1.
    void chunkEndsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::newRow("every attribute rule") << QByteArray(kFixture) << "News 1 HD"
                                              << "http://host/live/1.ts";
        QTest::newRow("characters of two to four bytes")
            << QByteArray("#EXTM3U\n#EXTINF:-1 tvg-id=\"Ağ\" group-title=\"Ğrup\",Çay Мир 東京 😀\nhttp://h/東京/😀\n")
            << "Çay Мир 東京 😀"
            << "http://h/東京/😀";
        QTest::newRow("crlf line ends") << QByteArray("#EXTM3U\r\n#EXTINF:-1,Channel one\r\n\r\nhttp://h/1\r\n")
                                        << "Channel one"
                                        << "http://h/1";
        // Trimming goes beyond ASCII: no-break, ideographic and em spaces around the title and the
        // next-line character after the address all go, while the space inside is not touched.
        QTest::newRow("spaces outside ascii at both ends") << QByteArray(
            "#EXTINF:-1,\xc2\xa0\xe3\x80\x80News \xc3\xa9\xe2\x80\x83\xc2\xa0\r\n\xe3\x80\x80http://h/1\xc2\x85")
                                                           << "News é"
                                                           << "http://h/1";
        // Were the mark kept, the first line would not begin with "#EXTINF" and the entry would be
        // lost.
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf#EXTINF:-1,A\nhttp://h/1") << "A"
                                         << "http://h/1";
        QTest::newRow("latin-1: stray byte first") << QByteArray("\xff\n#EXTINF:-1,\xc3\xa7\nhttp://h/1") << "Ã§"
                                                   << "http://h/1";
        // The stray byte is in a comment after the only entry, yet it changes that entry: the
        // title bytes c3 a7, "ç" in UTF-8, have to be read again as "Ã§".
        QTest::newRow("latin-1: stray byte in the last line")
            << QByteArray("#EXTINF:-1,\xc3\xa7\nhttp://h/1\n# \xe7") << "Ã§"
            << "http://h/1";
        QTest::newRow("latin-1: ends inside a sequence") << QByteArray("#EXTINF:-1,\xc3\xa7\nhttp://h/\xe2\x82") << "Ã§"
                                                         << "http://h/â\u0082";
        // The trailing 0xff forces Latin-1. There 0xa0 is a no-break space and 0x85 a next-line
        // character, each a single byte, and both are trimmed.
        QTest::newRow("latin-1: its spaces trimmed")
            << QByteArray("#EXTINF:-1,\xa0News\xa0\nhttp://h/1\x85\n\xff") << "News"
            << "http://h/1";
        // The 0xff in the second entry makes everything Latin-1, so the first line starts with
        // "ï»¿" and is no longer a tag. Its address then belongs to no entry, and the second entry
        // becomes the first one found.
        QTest::newRow("latin-1: a byte-order mark is text")
            << QByteArray("\xef\xbb\xbf#EXTINF:-1,A\nhttp://h/1\n#EXTINF:-1,\xff\nhttp://h/2") << "ÿ"
            << "http://h/2";
    }
    void chunkEndsChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, url);
        // The whole input is checked against known values first; otherwise the comparison below
        // could pass with whole and chunked parsing wrong in the same way.
        const CatalogItemPtr entry = firstLiveEntry(bytes);
        QVERIFY(entry);
        QCOMPARE(entry->name(), name);
        QCOMPARE(entry->url(), url);
        const PlaylistTexts texts = PlaylistTexts::current();
        const QStringList whole = test::described(parsePlaylistByKind(bytes, texts));
        // Chunks of one byte cut inside every longer character and every "\r\n". The other sizes
        // move the cuts: with 2, a four-byte character at an odd offset is spread over three
        // chunks.
        for (const qsizetype chunkBytes : {1, 2, 3, 7}) {
            PlaylistBuffer chunks(bytes, chunkBytes);
            QCOMPARE(test::described(parsePlaylistByKind(chunks, texts)), whole);
        }
    }

    void playlistsJoinedKeepEveryEntry()
    {
        // The second playlist brings its own byte-order mark and header into the middle of the
        // text. Neither may add an item or disturb the entry that follows.
        const QByteArray bytes = "\xef\xbb\xbf#EXTM3U\n#EXTINF:-1,A\nhttp://h/1\n"
                                 "\xef\xbb\xbf#EXTM3U\n#EXTINF:-1,B\nhttp://h/2\n";
        const CatalogSection live =
            parsePlaylistByKind(QByteArrayView(bytes), PlaylistTexts::current()).value(CatalogMode::live);
        QCOMPARE(live.items.size(), 2);
        QCOMPARE(live.items[0]->url(), "http://h/1");
        QCOMPARE(live.items[1]->name(), "B");
        QCOMPARE(live.items[1]->url(), "http://h/2");
    }

    void readsAFileWithLatin1Fallback()
    {
        const QString path = m_dir.filePath("latin.m3u");
        test::writeFile(path,
                        "#EXTM3U\n#EXTINF:-1 group-title=\"T\xfcrk\xe7"
                        "e\",Kanal \xfe\nhttp://h/1\n");
        // Reading a file gives its result later, so the test waits for it before taking the live
        // section.
        const CatalogSection section = test::await(readPlaylistFile(path)).value(CatalogMode::live);
        QCOMPARE(section.items.size(), 1);
        QCOMPARE(section.items[0]->name(), "Kanal þ");
        QCOMPARE(section.items[0]->categoryName(), "Türkçe");
    }

    // Files past one read chunk, with a character or a stray byte across its end.
    void readsLargeFilesByTheSameRule_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("name");
        QTest::newRow("utf-8 across the chunk end") << QByteArray("\xc3\xa7\xd0\x9c") << "çМ";
        // 0xe7 can open a three-byte sequence, so at the chunk end it looks like a character cut
        // in two. Only 0xfe, the first byte of the next chunk, shows that the file is not UTF-8.
        QTest::newRow("latin-1 after the first chunk") << QByteArray("\xe7\xfe") << "çþ";
        QTest::newRow("cut sequence at the very end") << QByteArray("\xe2\x82") << "â\u0082";
    }
    void readsLargeFilesByTheSameRule()
    {
        QFETCH(QByteArray, tail);
        QFETCH(QString, name);
        const QString path = m_dir.filePath("large.m3u");
        // A comment line fills the chunk, as no stored text may be that long.
        const QByteArray start = "#EXTM3U\n#";
        // The start has 9 bytes and this entry 23, so the filler is 1048576 - 9 - 23 - 1 = 1048543
        // bytes long. The tail then begins at offset 1048575, and its second byte is already past
        // the first mebibyte.
        const QByteArray entry = "\n#EXTINF:-1,x\nhttp://h/";
        // The tail's first byte is the last of the first mebibyte.
        const QByteArray filler((1 << 20) - start.size() - entry.size() - 1, 'a');
        // True only for the cut sequence, which must be the last thing in the file. The other rows
        // get a second entry after the tail, which shows that reading carries on beyond the chunk
        // end.
        const bool atEnd = tail.endsWith("\x82");
        test::writeFile(path, start + filler + entry + tail + (atEnd ? "" : "\n#EXTINF:-1,y\nhttp://h/2\n"));
        const QList<CatalogItemPtr> items = test::await(readPlaylistFile(path)).value(CatalogMode::live).items;
        QCOMPARE(items.size(), atEnd ? 1 : 2);
        QCOMPARE(items[0]->url(), "http://h/" + name);
    }

    void unreadableFileFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.m3u";
        // The path is the temporary folder itself, which exists but cannot be read as a file.
        QTest::newRow("folder") << ".";
    }
    void unreadableFileFails()
    {
        QFETCH(QString, name);
        // Only PlaylistError is caught, so an error of another type also fails the test. QFAIL is
        // reached when reading returns normally.
        try {
            test::await(readPlaylistFile(m_dir.filePath(name)));
            QFAIL("reading did not fail");
        } catch (const PlaylistError &error) {
            QCOMPARE(error.message(), tovik::tr("m3u_parser_playlist_file_could_not_read"));
        }
    }
};

QTEST_GUILESS_MAIN(M3uParserTest)
#include "tst_m3u_parser.moc"
