/*
 * Checks how version texts are read and compared, and when the title bar offers a newer one. A
 * table of pairs drives isNewerVersion, and text that cannot be read on either side gives false
 * there. newerAppVersion and TitleBarState then compare against the running application's own
 * version, which the test pins to 1.0.0 first because the later expectations rest on it.
 */
#include "app/app_version.h"
#include "app/title_bar_state.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;

class AppVersionTest : public QObject {
    Q_OBJECT

private slots:
    void isNewerVersion_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("newer");
        QTest::newRow("patch") << "1.0.1"
                               << "1.0.0" << true;
        QTest::newRow("missing parts count as 0") << "1.0"
                                                  << "1.0.0" << false;
        QTest::newRow("equal") << "1.0.0"
                               << "1.0.0" << false;
        QTest::newRow("older") << "0.9.9"
                               << "1.0.0" << false;
        QTest::newRow("pre-release suffix cut off") << "1.2.0-beta"
                                                    << "1.1.9" << true;
        QTest::newRow("build number cut off") << "2.0.0+45"
                                              << "1.0.0" << true;
        // Leading space is dropped and the next white space ends the version, so 1.1 is compared
        // with 1.0.0.
        QTest::newRow("white space ends it") << "  1.1 build 7 "
                                             << "1.0.0" << true;
        // The letter spoils the whole version: were it merely skipped, 1.0.1 would count as newer.
        QTest::newRow("letter in a part") << "1.0a.1"
                                          << "1.0.0" << false;
        QTest::newRow("empty part") << "1..2"
                                    << "1.0.0" << false;
        QTest::newRow("negative") << "-1.0"
                                  << "1.0.0" << false;
        QTest::newRow("empty") << ""
                               << "1.0.0" << false;
        QTest::newRow("other side unreadable") << "1.0.1"
                                               << "x" << false;
        // The shorter side is filled with zeros, so the fourth part decides, 1 against 0.
        QTest::newRow("longer is newer when it adds a part") << "1.0.0.1"
                                                             << "1.0" << true;
        QTest::newRow("numbers, not text") << "1.10.0"
                                           << "1.9.0" << true;
        // The second part exceeds what qint64 holds, so the version is unreadable and does not
        // wrap round to some other number.
        QTest::newRow("too long for a number") << "1.99999999999999999999"
                                               << "1.0.0" << false;
    }

    void isNewerVersion()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, newer);
        QCOMPARE(tovik::isNewerVersion(a, b), newer);
    }

    void parseVersionKeepsTheNumbers()
    {
        QCOMPARE(parseVersion(" 3.04.5-rc1"), (QList<qint64>{3, 4, 5}));
        // Nothing stands before the plus sign, and an empty list is the answer for a version that
        // cannot be read.
        QVERIFY(parseVersion("+1").isEmpty());
    }

    void theBadgeShowsOnlyANewerVersion()
    {
        // The application is the version it compares against.
        QCOMPARE(appVersion(), QString("1.0.0"));
        QCOMPARE(newerAppVersion(std::nullopt), std::nullopt);
        QCOMPARE(newerAppVersion(QString("1.0.0")), std::nullopt);
        QCOMPARE(newerAppVersion(QString("1.1.0")), QString("1.1.0"));

        TitleBarState state;
        QSignalSpy changes(&state, &TitleBarState::latestVersionChanged);
        QCOMPARE(state.newVersion(), QString());
        state.setLatestVersion("0.9");
        QCOMPARE(state.newVersion(), QString());
        state.setLatestVersion("1.2.0");
        QCOMPARE(state.newVersion(), QString("1.2.0"));
        // Both calls signal a change, even the one with 0.9 that leaves the badge empty.
        QCOMPARE(changes.count(), 2);
    }
};

// Creates no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(AppVersionTest)
#include "tst_app_version.moc"
