#include "playback/media_engine_library.h"
#include "support/test_support.h"

#include <QProcess>
#include <QtTest>

using namespace tovik;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAnEngineStartUpEndsWithTheBanner()
    {
        test::TestHome home;
        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A file that exists but is no library.
        const QString notALibrary = home.filePath("libmpv.so.2");
        test::writeFile(notALibrary, "not a library");
        env.insert("LIBMPV_LIBRARY_PATH", notALibrary);
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path());
        player.setProcessEnvironment(env);
        player.start(STARTUP_WITHOUT_ENGINE, {});
        QVERIFY(player.waitForFinished(15000));
        QVERIFY(player.exitCode() != 0);
        const QString out = QString::fromLocal8Bit(player.readAllStandardOutput());
        const QString rule(80, '-');
        QVERIFY2(out.startsWith(rule + "\n"), qPrintable(out));
        QVERIFY(out.trimmed().endsWith(rule));
        QVERIFY(out.contains("media engine"));
        // Nothing after the engine step ran: no preferences were written.
        QVERIFY(!QFile::exists(home.filePath("Tovik/Tovik Player/preferences.json")));
    }

    void theEnvironmentPathIsTriedFirst()
    {
        qputenv("LIBMPV_LIBRARY_PATH", "libmpv.so.2");
        QVERIFY(loadMediaEngine({"libmpv-not-installed.so.9"}));
        QVERIFY(mediaEngineLoaded());
        QVERIFY(mediaEngineLibrary().resolve("mpv_create"));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
