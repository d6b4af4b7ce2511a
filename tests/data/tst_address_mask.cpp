#include "data/address_mask.h"

#include <QtTest>

using namespace tovik;

class AddressMaskTest : public QObject {
    Q_OBJECT

private slots:
    void unmasked_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("address");

        const QString u = "a b";
        const QString p = "p/w";
        QTest::newRow("no mark") << u << p << "http://h/x.ts" << true << "http://h/x.ts";
        QTest::newRow("path segments") << u << p << "http://h/movie/~account~/~secret~/12.mp4" << true
                                       << "http://h/movie/a%20b/p%2Fw/12.mp4";
        QTest::newRow("each form its own mark")
            << u << p << "http://h/get.php?username=~account-1~&password=~secret-3~&u=~account-3~" << true
            << "http://h/get.php?username=a b&password=p%2Fw&u=a+b";
        QTest::newRow("user information")
            << u << p << "http://~account-2~:~secret-2~@h/x.ts" << true << "http://a%20b:p%2Fw@h/x.ts";
        QTest::newRow("a tilde of the stream's own")
            << u << p << "http://h/movie/~account~/~secret~/a~b.mp4" << true << "http://h/movie/a%20b/p%2Fw/a~b.mp4";
        QTest::newRow("marks side by side")
            << u << p << "http://h/~account~~secret~/1.ts" << true << "http://h/a%20bp%2Fw/1.ts";
        QTest::newRow("an unknown mark stays") << u << p << "http://h/~other~/1.ts" << true << "http://h/~other~/1.ts";
        QTest::newRow("a guessed mark stays")
            << u << p << "http://h/live/~hidden~/~secret~/1.ts" << true << "http://h/live/~hidden~/p%2Fw/1.ts";
        // The account's mark is replaced first and takes the tildes the two others would need.
        QTest::newRow("marks sharing tildes") << u << p << "http://h/~secret~account~secret~/" << false << QString();
        QTest::newRow("a mark without its value") << QString() << "pw"
                                                  << "http://h/live/~account~/~secret~/1.ts" << false << QString();
        QTest::newRow("a value with a tilde")
            << "~user"
            << "pw"
            << "http://h/live/~account~/~secret~/1.ts" << true << "http://h/live/~user/pw/1.ts";
    }
    void unmasked()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QFETCH(bool, readable);
        QFETCH(QString, address);
        const std::optional<QString> read = AddressMask({{username}, {password}}).unmasked(stored);
        QCOMPARE(bool(read), readable);
        if (read)
            QCOMPARE(*read, address);
    }

    void readsBackWhatItWrote_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("segments") << "http://h:8080/series/a%20b/p%2Fw/7.mkv";
        QTest::newRow("query") << "http://h/get.php?username=a+b&password=p%2Fw&type=m3u_plus";
        QTest::newRow("as typed") << "http://h/get.php?username=a b&password=p/w";
        QTest::newRow("nothing to hide") << "http://h/films/12.mp4";
    }
    void readsBackWhatItWrote()
    {
        QFETCH(QString, address);
        const AddressMask mask({{"a b"}, {"p/w"}});
        const QString stored = mask.masked(address);
        QVERIFY(!stored.contains("a b") && !stored.contains("p/w") && !stored.contains("a+b"));
        QCOMPARE(mask.unmasked(stored), std::optional<QString>(address));
    }
};

QTEST_GUILESS_MAIN(AddressMaskTest)
#include "tst_address_mask.moc"
