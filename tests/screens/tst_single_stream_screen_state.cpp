/*
 * Calls play() on a SingleStreamScreenState directly and checks its two outcomes through a
 * recording page stack: a message with no page pushed, or a "player" page with its arguments. Both
 * tests are driven by tables: Qt calls the slot ending in _data first and then runs its partner
 * once for each row. Each run builds its own pages object and screen, so nothing carries over
 * between rows.
 */
#include "core/translator.h"
#include "screens/single_stream_screen_state.h"
#include "sign_in_fixture.h"

#include <QtTest>

using namespace tovik;

class SingleStreamScreenStateTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before any table is filled. The rows call tr() while they are being built, so the
    // language has to be settled by then.
    void initTestCase() { test::SignInFixture::useEnglish(); }

    void anAddressThatIsNotPlayedGivesItsMessage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        const QString enter = tovik::tr("single_stream_enter_stream_address");
        const QString mustHttp = tovik::tr("sign_in_address_must_http");
        QTest::newRow("empty") << "" << enter;
        // Blank text counts as no address: three spaces give the same message as an empty string,
        // not the one about http.
        QTest::newRow("spaces only") << "   " << enter;
        QTest::newRow("not an address") << "just some words" << mustHttp;
        QTest::newRow("no host") << "http://" << mustHttp;
        // A complete address with a host is still turned away when its scheme is neither http nor
        // https.
        QTest::newRow("other scheme") << "rtmp://example.com/live" << mustHttp;
        QTest::newRow("local file") << "file:///home/viewer/film.mkv" << mustHttp;
        QTest::newRow("path only") << "/tmp/film.mkv" << mustHttp;
    }
    void anAddressThatIsNotPlayedGivesItsMessage()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        test::RecordingPages pages;
        SingleStreamScreenState screen(&pages);
        screen.play("Name", address);
        QCOMPARE(screen.errorText(), message);
        QVERIFY(pages.pushed.isEmpty());
    }

    void aWebAddressOpensThePlayerWithoutAnAccount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::newRow("named") << " Match "
                               << " http://127.0.0.1:8080/live/a.ts "
                               << "http://127.0.0.1:8080/live/a.ts"
                               << "Match";
        // A blank name falls back to the translated word for a stream. The upper-case scheme is
        // accepted, and the address goes on with its letters unchanged.
        QTest::newRow("no name") << "  "
                                 << "HTTPS://Example.com/stream_name.m3u8"
                                 << "HTTPS://Example.com/stream_name.m3u8" << tovik::tr("single_stream_stream");
    }
    void aWebAddressOpensThePlayerWithoutAnAccount()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, url);
        QFETCH(QString, title);
        test::RecordingPages pages;
        SingleStreamScreenState screen(&pages);
        screen.play("x", "nonsense");  // a message from before is cleared
        screen.play(name, address);
        QCOMPARE(screen.errorText(), QString());
        QCOMPARE(pages.pushed.size(), 1);
        // The size check above returns from the test on failure, so first() is not reached on an
        // empty list. The names are bound by reference to that entry.
        const auto &[route, arguments] = pages.pushed.first();
        QCOMPARE(route, "player");
        QCOMPARE(arguments.value("url").toString(), url);
        QCOMPARE(arguments.value("title").toString(), title);
        // No profile or item: no watch position is saved for a single stream.
        QVERIFY(!arguments.contains("profileId"));
        QVERIFY(!arguments.contains("itemId"));
        // value() gives an empty QVariant for a missing key, which also converts to 0.0, so this
        // holds whether startPosition is absent or zero.
        QCOMPARE(arguments.value("startPosition").toDouble(), 0.0);
        // The page stays beneath the player.
        pages.finish();
        QVERIFY(pages.closedWith.isEmpty());
    }
};

QTEST_MAIN(SingleStreamScreenStateTest)
#include "tst_single_stream_screen_state.moc"
