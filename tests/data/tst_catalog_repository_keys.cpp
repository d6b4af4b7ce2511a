/*
 * Checks the functions that turn names, ratings and dates into title keys, copy scores and sort
 * keys, and the lists that are built from them. Most cases are tables: QtTest runs a slot once for
 * each row that the slot of the same name ending in _data adds. Items are made in memory by one
 * helper, and results are compared as lists of ids. The showcase is worked out in two ways, from
 * the newest titles alone and from the indexed section, and both must agree. Expected dates are
 * built in the machine's own time zone, so the rows hold in any zone.
 */
#include "data/catalog_keys.h"
#include "data/indexed_section.h"
#include "data/text_folding.h"
#include "data/title_dedupe.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tovik;

namespace {

// The id gets a "movie_" prefix while the stream id stays bare, so film("3", ...) shows up in
// expected lists as "movie_3". The logo is empty by default, and the showcase leaves out items
// without one, so showcase rows have to pass it.
CatalogItemPtr film(const QString &id, const QString &name, qint64 added = 0, const QString &rating = {},
                    const QString &logo = {}, qint64 number = 0)
{
    CatalogItemFields item;
    item.id = "movie_" + id;
    item.streamId = id;
    item.name = name;
    item.added = added;
    item.rating = rating;
    item.logo = logo;
    item.number = number;
    item.type = CatalogType::movie;
    item.mode = CatalogMode::movies;
    return makeItem(item);
}

// Keeps order and repeats, so a comparison of the result checks both which items were picked and
// where they stand.
QStringList idsOf(const QList<CatalogItemPtr> &items)
{
    QStringList ids;
    for (const CatalogItemPtr &item : items)
        ids << item->id();
    return ids;
}

using Items = QList<CatalogItemPtr>;

// The showcase the section's whole title groups give.
QStringList wholeShowcase(const Items &items, qsizetype limit)
{
    CatalogSection section;
    section.items = items;
    return idsOf(IndexedSection(section, CatalogMode::movies).showcase(limit));
}

// Passes nullopt on as it is: it means the newest titles alone cannot settle the order. That
// differs from an empty list, which is a real answer, as with a limit of 0.
std::optional<QStringList> newestShowcase(const Items &items, qsizetype limit)
{
    const std::optional<QList<int>> positions = newestTitles(items, limit);
    if (!positions)
        return std::nullopt;
    QStringList ids;
    for (const int position : *positions)
        ids << items[position]->id();
    return ids;
}

// Uses startOfDay() instead of a time of 00:00, because in some zones a clock change makes a day
// begin later than that.
qint64 localMidnight(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay().toMSecsSinceEpoch();
}

}  // namespace

class CatalogKeysTest : public QObject {
    Q_OBJECT

private slots:
    void titleKeyDropsBracketsQualityAndLanguageWords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("year and quality") << "Dune (2021) 1080p"
                                          << "dune";
        QTest::newRow("4K") << "Dune 4K"
                            << "dune";
        // Needs three steps at once: the bracketed tag goes, "ü" becomes "u", and the trailing
        // "Dublaj" and "HD" are dropped as language and quality words.
        QTest::newRow("accents, tags, dub") << "[TR] Yüzüklerin Efendisi - Dublaj HD"
                                            << "yuzuklerin efendisi";
        // The underscore counts as part of a word while quality words are dropped, so "Hd"
        // survives here although a separate "HD" would not. The underscore turns into a space
        // afterwards.
        QTest::newRow("underscore joins a word") << "Hd_Film x265"
                                                 << "hd film";
        // Text in brackets is dropped when the bracket is closed. Here the lone "(" acts as a
        // separator and the word after it stays in the key.
        QTest::newRow("unclosed bracket stays") << "Dune (uncut"
                                                << "dune uncut";
        QTest::newRow("language prefix") << "EN: The Matrix"
                                         << "the matrix";
        QTest::newRow("whole words only") << "Tron Legacy HDR"
                                          << "tron legacy hdr";
        // An empty key is a valid result. Such titles must not all be merged into one, which the
        // row on logo and stream id checks below.
        QTest::newRow("no Latin letters") << "Дюна"
                                          << "";
    }
    void titleKeyDropsBracketsQualityAndLanguageWords()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(titleKey(name), key);
    }

    void dedupeKeepsTheBestCopyAtTheFirstPosition_data()
    {
        QTest::addColumn<Items>("items");
        QTest::addColumn<QStringList>("kept");
        // By the scores tested in copyScore, movie_1 has 100 * 100 + 20 = 10020 and movie_3 has
        // 100 * 100 + 30 = 10030. The winner takes the place where its title first appeared, ahead
        // of Arrival.
        QTest::newRow("equal added: 4K wins, first position")
            << Items{film("1", "Dune (2021) 1080p", 100), film("2", "Arrival", 100), film("3", "Dune 4K", 100)}
            << QStringList{"movie_3", "movie_2"};
        // One second is worth 100 points: 101 * 100 + 20 = 10120 beats the 4K copy's 10030.
        QTest::newRow("one second newer wins over quality")
            << Items{film("1", "Dune (2021) 1080p", 101), film("2", "Arrival", 100), film("3", "Dune 4K", 100)}
            << QStringList{"movie_1", "movie_2"};
        // The scores are 10006, 10009 and 10000 + 10 + 2 = 10012, so the HD copy wins in spite of
        // its low rating.
        QTest::newRow("quality and rating decide within the same second")
            << Items{film("1", "Heat", 100, "6"), film("2", "Heat", 100, "9"), film("3", "Heat HD", 100, "2")}
            << QStringList{"movie_3"};
        QTest::newRow("equal scores keep the first")
            << Items{film("1", "Heat", 100), film("2", "HEAT", 100)} << QStringList{"movie_1"};
        QTest::newRow("dotted and plain capitals are one title")
            << Items{film("1", "İSTANBUL HATIRASI", 100, "6"), film("2", "ISTANBUL HATIRASI", 100, "9")}
            << QStringList{"movie_2"};
        // The third film has another name but the same logo and stream id as the first, so it
        // counts as a copy. The second differs in its stream id alone and is kept.
        QTest::newRow("no title key: logo and stream id")
            << Items{film("1", "Дюна", 0, {}, "a.png"), film("2", "Дюна", 0, {}, "a.png"),
                     film("1", "Солярис", 0, {}, "a.png")}
            << QStringList{"movie_1", "movie_2"};
    }
    void dedupeKeepsTheBestCopyAtTheFirstPosition()
    {
        QFETCH(Items, items);
        QFETCH(QStringList, kept);
        QCOMPARE(idsOf(dedupeByTitle(items)), kept);
    }

    // A section keeps its names in search form in one text: each reads back whole, in any
    // script and at the longest a name is kept, and each is found by a search of its own.
    void namesInSearchFormReadBackFromTheSection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("films") << int(CatalogMode::movies);
        QTest::newRow("live") << int(CatalogMode::live);
    }
    void namesInSearchFormReadBackFromTheSection()
    {
        QFETCH(int, mode);
        // The checks below use positions in this list: 7 is the overlong name and 8 the first
        // "Heat". New names belong at the end.
        const QStringList names{"",
                                "İSTANBUL HATIRASI",
                                "Şehir Işıkları 4K",
                                "ИСТОРИЯ ЛЮБВИ",
                                "النهر الأزرق",
                                "東京物語",
                                QString::fromUcs4(U"Coeur \U0001F600 Été"),
                                QString(2000, QChar(0x00e9)),  // longer than a name is kept
                                "Heat",
                                "Heat"};
        Items items;
        for (qsizetype i = 0; i < names.size(); ++i)
            items << film(QString::number(i), names[i]);
        CatalogSection section;
        section.items = items;
        section.items << items[8];  // a handle listed twice
        const IndexedSection indexed(section, CatalogMode(mode));
        for (const CatalogItemPtr &item : std::as_const(items)) {
            const QByteArray folded = normalizeForSearch(item->name()).toUtf8();
            // The empty name must read back as present and empty, not as nullopt, which is kept
            // for items the section does not hold.
            QCOMPARE(indexed.foldedUtf8(*item), std::optional<QByteArrayView>(folded));
            // An empty search text cannot single out a name, so for this one reading back is the
            // whole check.
            if (folded.isEmpty())
                continue;
            QList<CatalogItemPtr> found;
            indexed.appendMatches(folded, {}, 100, found);
            // Films keep one copy per title: the second "Heat" is found as the first.
            const auto sameName = [&](const CatalogItemPtr &match) { return match->name() == item->name(); };
            QVERIFY2(std::any_of(found.cbegin(), found.cend(), sameName), qPrintable(item->name()));
        }
        // The lookup goes by item and not by name: the section holds "Heat" twice, yet a different
        // item of that name has no entry.
        QCOMPARE(indexed.foldedUtf8(*film("x", "Heat")), std::nullopt);
        // Uncut, 2000 letters would take at least 2000 bytes in UTF-8, with or without their
        // accents, so staying within 1024 shows that the name was shortened.
        QVERIFY(normalizeForSearch(items[7]->name()).toUtf8().size() <= 1024);
    }

    // pick() takes positions in the order the items were added and chooses the best copy among
    // those given, not among the whole list. For 0 to 3, Dune gives 2 and Arrival gives 3. For 0
    // and 3, the better Dune copy at 2 is not on offer, so 0 stays.
    void titleGroupsPickAmongAPartOfTheList()
    {
        const Items items{film("1", "Dune 1080p", 100), film("2", "Arrival", 100), film("3", "Dune 4K", 100),
                          film("4", "Arrival", 200)};
        TitleGroups::Builder builder;
        for (const CatalogItemPtr &item : items)
            builder.add(*item, item->name().toLower());
        const TitleGroups groups = builder.finish();
        QCOMPARE(groups.pick({0, 1, 2, 3}), (QList<int>{2, 3}));
        QCOMPARE(groups.pick({0, 3}), (QList<int>{0, 3}));
        QCOMPARE(groups.pick({1, 2}), (QList<int>{1, 2}));
        QCOMPARE(groups.pick({}), QList<int>());
    }

    // The showcase of the newest titles alone is the one of the whole list, or nothing.
    void newestTitlesGiveTheWholeListsShowcase_data()
    {
        QTest::addColumn<Items>("items");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("showcase");  // empty: nothing, the whole groups decide
        const QString logo = "http://127.0.0.1/p.png";
        // Dune counts with its newest copy, so the order is 200, 150, 120 and the limit of 2 cuts
        // off Heat. Taking Dune's place from its first copy, added at 100, would put it last.
        QTest::newRow("an older copy listed first leaves its title the newest copy's place")
            << Items{film("1", "Dune", 100, {}, logo, 1), film("2", "Arrival", 150, {}, logo, 2),
                     film("3", "Dune 4K", 200, {}, logo, 3), film("4", "Heat", 120, {}, logo, 4)}
            << 2 << QStringList{"movie_3", "movie_2"};
        // Among the Heat copies of second 300 the scores above the time are 9, 10 and 10. The HD
        // copy and the one rated 10 tie, and the earlier in the list wins. The 4K copy of second
        // 299 is already out.
        QTest::newRow("within the newest second quality, then rating, then the first")
            << Items{film("1", "Heat", 300, "9", logo, 1), film("2", "Heat HD", 300, {}, logo, 2),
                     film("3", "Heat 4K", 299, {}, logo, 3), film("4", "Heat", 300, "10", logo, 4),
                     film("5", "Ronin", 280, {}, logo, 5)}
            << 30 << QStringList{"movie_2", "movie_5"};
        // Without its 4K copy Heat counts as added at 200, so Ronin at 250 comes first.
        QTest::newRow("copies without a logo are not shown, nor weighed")
            << Items{film("1", "Heat 4K", 300, {}, {}, 1), film("2", "Heat", 200, {}, logo, 2),
                     film("3", "Ronin", 250, {}, logo, 3)}
            << 5 << QStringList{"movie_3", "movie_2"};
        QTest::newRow("the same second: by number")
            << Items{film("1", "Heat", 300, {}, logo, 9), film("2", "Ronin", 300, {}, logo, 4)} << 5
            << QStringList{"movie_2", "movie_1"};
        // With time and number equal, the newest titles alone give no order, so the answer must be
        // nullopt and not a guess.
        QTest::newRow("the same second and number: the whole list decides")
            << Items{film("1", "Heat", 300, {}, logo, 4), film("2", "Ronin", 300, {}, logo, 4)} << 5 << QStringList();
        // Ronin and Alien tie for the second place, but a limit of 1 never reaches it, so the tie
        // must not turn the answer into nullopt.
        QTest::newRow("a tie past the limit and the one after it leaves the limit's list alone")
            << Items{film("1", "Heat", 300, {}, logo, 1), film("2", "Ronin", 200, {}, logo, 4),
                     film("3", "Alien", 200, {}, logo, 4)}
            << 1 << QStringList{"movie_1"};
        QTest::newRow("no limit, no showcase") << Items{film("1", "Heat", 300, {}, logo, 1)} << 0 << QStringList();
    }
    void newestTitlesGiveTheWholeListsShowcase()
    {
        QFETCH(Items, items);
        QFETCH(int, limit);
        QFETCH(QStringList, showcase);
        const std::optional<QStringList> newest = newestShowcase(items, limit);
        // An empty expected list has two meanings: with a limit above 0 no answer may come, while
        // with a limit of 0 the answer itself is empty.
        if (showcase.isEmpty() && limit > 0) {
            QVERIFY(!newest);
            return;
        }
        QVERIFY(newest);
        QCOMPARE(*newest, showcase);
        QCOMPARE(*newest, wholeShowcase(items, limit));
    }

    // Lists of many copies per title added within a few seconds, in every order.
    void newestTitlesAgreeWithTheWholeGroupsOnManyLists()
    {
        const QStringList titles{"Dune",        "Dune 4K", "Dune (2021) 1080p", "dune hd", "Arrival",
                                 "ARRIVAL FHD", "Heat",    "Heat [TR]",         "Ronin",   "Alien 720p",
                                 "Дюна",        ""};
        // The fixed seed makes a failing list come back on the next run.
        QRandomGenerator random(7);
        int answered = 0;
        for (int list = 0; list < 300; ++list) {
            Items items;
            const int count = random.bounded(1, 80);
            for (int i = 0; i < count; ++i) {
                const QString logo = random.bounded(5) == 0
                    ? QString()
                    : QStringLiteral("http://127.0.0.1/%1.png").arg(random.bounded(3));
                // Six possible seconds for up to 79 films make equal times common. In every third
                // list the numbers come from 0 to 3 and can tie as well; in the others the number
                // is the position and is unique.
                items << film(QString::number(i), titles[random.bounded(titles.size())], 1000 + random.bounded(6),
                              QString::number(random.bounded(11)), logo, list % 3 == 0 ? random.bounded(4) : i);
            }
            const int limit = random.bounded(1, 8);
            if (const std::optional<QStringList> newest = newestShowcase(items, limit)) {
                ++answered;
                QCOMPARE(*newest, wholeShowcase(items, limit));
            }
        }
        // Guards against a newestTitles() that passes by declining. 200 of the 300 lists have
        // unique numbers, so more than 200 answers means that some lists with drawn numbers were
        // settled too.
        QVERIFY(answered > 200);
    }

    void ratingOutOfFive_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<double>("score");
        // The comma is read as a decimal point, and 8.4 is on a scale of ten, so it is halved to
        // 4.2. The 3.5 further down is taken as already out of five.
        QTest::newRow("comma") << "8,4" << 4.2;
        QTest::newRow("above ten is clamped") << "12" << 5.0;
        QTest::newRow("ten") << "10" << 5.0;
        QTest::newRow("five-based") << " 3.5 " << 3.5;
        QTest::newRow("negative") << "-1" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("text") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "nan" << 0.0;
    }
    void ratingOutOfFive()
    {
        QFETCH(QString, rating);
        QFETCH(double, score);
        // The slot has the same name and hides the function inside the class, hence the namespace
        // in front.
        QCOMPARE(tovik::ratingOutOfFive(rating), score);
    }

    void copyScore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("added");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<qint64>("score");
        // The score is added * 100, plus 30, 20 or 10 for quality, plus the rating rounded:
        // 170000000000 + 30 + 8. That is far beyond 32 bits. Top quality with a rating of 10 adds
        // 40, less than one second's 100.
        QTest::newRow("4K, added in 2023, 64-bit") << "Dune 4K" << qint64(1700000000) << "8" << qint64(170000000038);
        QTest::newRow("2160p") << "Film 2160p" << qint64(0) << "" << qint64(30);
        QTest::newRow("FHD") << "Film FHD" << qint64(0) << "" << qint64(20);
        // Quality words do not add up: 1080p gives 20 and the HD beside it nothing more.
        QTest::newRow("best quality word counts") << "Film 1080p HD" << qint64(0) << "" << qint64(20);
        // 7.5 is rounded to 8 and HD gives 10.
        QTest::newRow("HD, half rounds up") << "Film HD" << qint64(0) << "7,5" << qint64(18);
        QTest::newRow("HDR is no quality word") << "Film HDR" << qint64(1) << "" << qint64(100);
    }
    void copyScore()
    {
        QFETCH(QString, name);
        QFETCH(qint64, added);
        QFETCH(QString, rating);
        QFETCH(qint64, score);
        QCOMPARE(tovik::copyScore(*film("1", name, added, rating)), score);
    }

    void releaseSortKey_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<qint64>("added");
        QTest::addColumn<std::optional<qint64>>("key");
        using Key = std::optional<qint64>;
        QTest::newRow("a year") << "2019" << qint64(0) << Key(localMidnight(2019, 1, 1));
        QTest::newRow("day.month.year") << "12.05.2018" << qint64(0) << Key(localMidnight(2018, 5, 12));
        QTest::newRow("ISO date") << "2020-12-25" << qint64(0) << Key(localMidnight(2020, 12, 25));
        QTest::newRow("ISO date-time in UTC")
            << "2020-12-25T10:00:00Z" << qint64(0)
            << Key(QDateTime(QDate(2020, 12, 25), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
        // Without a zone in the text the time is local, while the "Z" in the row above makes it
        // UTC.
        QTest::newRow("date and time with a space")
            << "2020-12-25 10:30:00" << qint64(0)
            << Key(QDateTime(QDate(2020, 12, 25), QTime(10, 30)).toMSecsSinceEpoch());
        QTest::newRow("a year within words")
            << "released 1999, remastered" << qint64(5) << Key(localMidnight(1999, 1, 1));
        // Text that holds no date gives no key, even though an added time is there. Falling back
        // to the added time is for blank text.
        QTest::newRow("no whole-word year") << "12019" << qint64(5) << Key();
        // The added time is in seconds and the key in milliseconds, hence the factor of 1000.
        QTest::newRow("no text, added") << " " << qint64(1700000000) << Key(qint64(1700000000000));
        // An added time of 0 stands for unknown and must not become a date in 1970.
        QTest::newRow("no text, nothing added") << "" << qint64(0) << Key();
        QTest::newRow("no date at all") << "soon" << qint64(1700000000) << Key();
    }
    void releaseSortKey()
    {
        QFETCH(QString, release);
        QFETCH(qint64, added);
        QFETCH(std::optional<qint64>, key);
        QCOMPARE(releaseSortKeyOf(release, added), key);
    }
};

QTEST_GUILESS_MAIN(CatalogKeysTest)
#include "tst_catalog_repository_keys.moc"
