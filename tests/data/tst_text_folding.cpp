/*
 * Fixes what each step of text folding makes of a name, from plain ASCII folding through search
 * text to the two keys that names are matched by. A table of raw and expected texts feeds the slot
 * of the same name, and such a slot writes tovik:: because it hides the free function it calls.
 * Two further tests look at the order of UTF-8 text against QString's and at calls from several
 * threads.
 */
#include "data/text_folding.h"

#include <QtConcurrent>
#include <QtTest>

using namespace tovik;

class TextFoldingTest : public QObject {
    Q_OBJECT

private slots:
    void foldToAscii_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("turkish") << "Şahin Öztürk"
                                 << "Sahin Ozturk";
        // Folding alone leaves U+0130 as it is; normalizeForSearch() is what turns it into a plain
        // i.
        QTest::newRow("capital dotted I stays") << "İstanbul"
                                                << "İstanbul";
        // One letter can become two, so the result may be longer than the input: six letters
        // become seven here.
        QTest::newRow("sharp s") << "straße"
                                 << "strasse";
        QTest::newRow("ligatures") << "Æther œuvre æ"
                                   << "AEther oeuvre ae";
        QTest::newRow("thorn and eth") << "Þór ðá"
                                       << "THor da";
        QTest::newRow("upper forms") << "ÇĞÜŞÖÝŸȘȚĐ"
                                     << "CGUSOYYSTD";
        QTest::newRow("dotless i") << "ılık"
                                   << "ilik";
        // Unicode lower-cases U+0130 to i followed by U+0307, so dropping the mark lets a
        // lower-cased dotted capital end as a plain i.
        QTest::newRow("combining dot dropped") << QString::fromUtf8("i\u0307z") << "iz";
        QTest::newRow("capital sharp s stays") << QString::fromUtf8("\u1E9E") << QString::fromUtf8("\u1E9E");
        QTest::newRow("cyrillic and arabic kept") << "Первый канал · قناة"
                                                  << "Первый канал · قناة";
        QTest::newRow("surrogate pair kept") << QString::fromUtf8("é\U0001F3C6") << QString::fromUtf8("e\U0001F3C6");
        QTest::newRow("ascii") << "Plain 1 HD"
                               << "Plain 1 HD";
        QTest::newRow("empty") << ""
                               << "";
    }

    void foldToAscii()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(tovik::foldToAscii(text), folded);
    }

    void asciiTextIsAnsweredAsItIs()
    {
        // The text is put together at run time so that it has its own buffer. Comparing the
        // constData() pointers, not the letters, shows that ASCII text comes back sharing that
        // buffer, with no copy made.
        const QString text = QString::number(1) + QStringLiteral(" Spor");
        QCOMPARE(tovik::foldToAscii(text).constData(), text.constData());
    }

    void normalizeForSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("turkish capitals") << "ÇAĞLA"
                                          << "cagla";
        QTest::newRow("cyrillic") << "Первый Канал"
                                  << "первый канал";
        QTest::newRow("mixed") << "Ñandú Straße"
                               << "nandu strasse";
        QTest::newRow("dotted capitals") << "İZMİR Hikayesi"
                                         << "izmir hikayesi";
        QTest::newRow("dotted capital and dotless i") << "İstanbul Hatırası"
                                                      << "istanbul hatirasi";
        // I, İ, ı and i all meet in i, so the two Turkish letters and the two plain ones find each
        // other.
        QTest::newRow("plain capitals of the same name") << "ISTANBUL"
                                                         << "istanbul";
        QTest::newRow("dotted query") << "İzmir"
                                      << "izmir";
        QTest::newRow("greek capitals") << "ΟΔΟΣ"
                                        << "οδοσ";
        // Sigma has a separate form for the end of a word. Both forms become σ, so this word and
        // its capitals normalise alike.
        QTest::newRow("greek final sigma") << "οδος"
                                           << "οδοσ";
    }

    void searchFindsEveryWritingOfAName_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::newRow("izmir") << "izmir"
                               << "İZMİR Hikayesi";
        QTest::newRow("İzmir") << "İzmir"
                               << "İZMİR Hikayesi";
        QTest::newRow("istanbul") << "istanbul"
                                  << "İstanbul Hatırası";
        QTest::newRow("ISTANBUL") << "ISTANBUL"
                                  << "İstanbul Hatırası";
        QTest::newRow("İSTANBUL") << "İSTANBUL"
                                  << "Istanbul Hatirasi";
        QTest::newRow("οδος") << "οδος"
                              << "ΟΔΟΣ ΠΡΟΣ";
        QTest::newRow("ΟΔΟΣ") << "ΟΔΟΣ"
                              << "Η οδος";
    }
    void searchFindsEveryWritingOfAName()
    {
        QFETCH(QString, query);
        QFETCH(QString, name);
        // Both sides have to be normalised: ISTANBUL and İstanbul Hatırası become istanbul and
        // istanbul hatirasi, and only then does one contain the other.
        QVERIFY(tovik::normalizeForSearch(name).contains(tovik::normalizeForSearch(query)));
    }

    void normalizeForSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(tovik::normalizeForSearch(text), normalized);
    }

    void channelMatchKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // The part from the bar on, the country prefix and the quality word go. Spor Max 1 is
        // left, and without case and spaces it is spormax1.
        QTest::newRow("prefix, quality, bar") << "TR: Spor Max 1 HD | backup"
                                              << "spormax1";
        QTest::newRow("square group and frame rate") << "Spor 1 [FHD] 50 fps"
                                                     << "spor1";
        // A bar in front has no name before it, so cutting there would leave nothing.
        QTest::newRow("leading bar kept") << "|News"
                                          << "news";
        QTest::newRow("round group") << "(TR) Kanal D"
                                     << "kanald";
        QTest::newRow("dash prefix") << "DE - Sport1 1080p"
                                     << "sport1";
        QTest::newRow("tr word") << "TR Spor"
                                 << "spor";
        QTest::newRow("four letters are no prefix") << "ABCD: News"
                                                    << "abcdnews";
        // Quality marks go only as whole words: 4kids and HDTV contain 4k and HD but stay.
        QTest::newRow("quality inside a word kept") << "Movie 4kids HDTV"
                                                    << "movie4kidshdtv";
        QTest::newRow("frame rate glued") << "Spor 60fps"
                                          << "spor";
        QTest::newRow("unclosed group kept") << "Kanal 7 (yedek"
                                             << "kanal7yedek";
        // The accent must not hide a quality word, so ÜHD is dropped just as UHD would be.
        QTest::newRow("accented quality word") << "Şov TV ÜHD"
                                               << "sovtv";
        QTest::newRow("dotted capital I") << "İz TV"
                                          << "iztv";
        // HD is removed and the rest has no Latin letter or digit, so the key is empty. Whoever
        // matches by key must treat an empty one as no match, otherwise all such names would match
        // one another.
        QTest::newRow("cyrillic has no key") << "Первый канал HD"
                                             << "";
    }

    void channelMatchKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(tovik::channelMatchKey(name), key);
    }

    void guideNameKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("prefix and quality") << "UK: City News HD"
                                            << "citynews";
        QTest::newRow("country suffix") << "spor1.tr"
                                        << "spor1";
        QTest::newRow("round group") << "Kanal (1080p)"
                                     << "kanal";
        QTest::newRow("bar") << "TR: Spor HD | backup"
                             << "spor";
        // Here this key parts from channelMatchKey(), which gives news for the same text, so the
        // two kinds of key must not be compared with each other.
        QTest::newRow("leading bar leaves nothing") << "|News"
                                                    << "";
        QTest::newRow("spaced frame rate") << "Kanal 50 fps"
                                           << "kanal";
        QTest::newRow("codec") << "Film.tv HEVC"
                               << "filmtv";
        // The prefix is looked for at the very first character, so a leading space keeps UK in the
        // key.
        QTest::newRow("no prefix after a space") << " UK: City"
                                                 << "ukcity";
        QTest::newRow("square group kept") << "Spor [yedek]"
                                           << "sporyedek";
        QTest::newRow("dotted capital I") << "İstanbul TV 720p"
                                          << "istanbultv";
        QTest::newRow("560p") << "Spor 560p"
                              << "spor";
    }

    void guideNameKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(tovik::guideNameKey(name), key);
    }

    // Every pair of a mix of scripts, prefixes and the characters on either
    // side of the surrogates, ordered from UTF-8 as QString orders them.
    void utf8ComparesAsQStringDoes()
    {
        // UTF-8 bytes sort by code point, but QString compares UTF-16 units. U+1F600 is stored as
        // D83D DE00 and so sorts before U+E000, although its code point is higher. A plain byte
        // comparison would put its F0 after the EE of U+E000 and get such pairs wrong.
        const QStringList texts{
            "",
            "a",
            "ab",
            "abc",
            "b",
            "Zorro",
            "zorro",
            "café",
            "cafe",
            "çay",
            "istanbul",
            "i̇stanbul",
            "москва",
            "москв",
            "النهر",
            "עיר",
            "東京",
            QString(QChar(0xd7ff)),
            QString(QChar(0xe000)) + "x",  // private use, the first past the surrogates
            QString(QChar(0xff21)),  // fullwidth A
            QString(QChar(0xfffd)),
            QString::fromUcs4(U"\U0001F600"),  // an emoji, past U+FFFF
            QString::fromUcs4(U"\U0001F600") + "a",
            QString::fromUcs4(U"\U00020000"),  // a CJK ideograph past U+FFFF
            "film 10",
            "film 9",
        };
        // Only the sign of a comparison has a meaning, so both results are brought to -1, 0 or 1
        // before they are compared.
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        for (const QString &a : texts) {
            for (const QString &b : texts) {
                const int expected = sign(QString::compare(a, b));
                if (sign(compareUtf8AsUtf16(a.toUtf8(), b.toUtf8())) != expected)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\"").arg(a, b)));
            }
        }
    }

    void keysAreSafeFromWorkers()
    {
        const QList<QString> names(2000, QStringLiteral("TR: Şahin Spor 1 HD"));
        // The calls run on pool threads, where state shared between calls could spoil a key.
        // blockingMapped() keeps the input order and returns when all results are in; each is
        // sahinspor1 twice, as both functions give the same key for this name.
        const QList<QString> keys = QtConcurrent::blockingMapped(
            names, [](const QString &name) { return tovik::channelMatchKey(name) + tovik::guideNameKey(name); });
        QCOMPARE(keys, QList<QString>(2000, QStringLiteral("sahinspor1sahinspor1")));
    }
};

QTEST_GUILESS_MAIN(TextFoldingTest)
#include "tst_text_folding.moc"
