/*
 * Runs the start-up in child processes, each over its own temporary home, and checks their exit,
 * their output and the preferences they leave. Preferences are written before the child starts,
 * and firstPageReport() turns its printed lines into a table. The later tests call the media
 * engine loader, mostly in this process, and their order matters: Qt Test runs them as declared,
 * and the last one loads the engine for good, after the tests that need it not loaded. They share
 * LIBMPV_LIBRARY_PATH, so each sets or removes it first.
 */
#include "core/preferences_store.h"
#include "playback/media_engine_library.h"
#include "support/test_support.h"

#include <QProcess>
#include <QtTest>

using namespace tovik;

namespace {

// Runs the real start-up over `home` until its first page and gives what it
// reported then ("fullScreen", "titleBarHidden", "language", "titleTextSize").
QHash<QString, QString> firstPageReport(const test::TestHome &home, const QString &locale)
{
    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables point to the test's home, so the child reads and writes its preferences there
    // and not in the user's own folders.
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path());
    // LANGUAGE would take precedence over the locale for the choice of language, so it must not
    // leak in from the machine running the test.
    env.remove("LANGUAGE");
    env.remove("LC_MESSAGES");
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    player.setProcessEnvironment(env);
    player.start(STARTUP_WATCHED, {});
    // waitForFinished() is also false when the program could not be started. qFatal() ends the
    // whole test program; QVERIFY cannot be used in a function that returns a value.
    if (!player.waitForFinished(60000))
        qFatal("the start-up did not reach its first page");
    QHash<QString, QString> report;
    for (const QString &line : QString::fromUtf8(player.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(' ');
        // A line such as "language tr" gives the key "language" and the value "tr". Lines without
        // a space, or starting with one, are skipped; later spaces stay in the value.
        if (space > 0)
            report.insert(line.left(space), line.mid(space + 1));
    }
    return report;
}

// Must name the file the child uses below XDG_DATA_HOME, or the settings stored by the tests would
// have no effect.
QString preferencesPath(const test::TestHome &home)
{
    return home.filePath("Tovik/Tovik Player/preferences.json");
}

}  // namespace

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
        // The variable names an existing file, so the failure comes from loading it and not from a
        // missing path.
        env.insert("LIBMPV_LIBRARY_PATH", notALibrary);
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path());
        player.setProcessEnvironment(env);
        player.start(STARTUP_WITHOUT_ENGINE, {});
        QVERIFY(player.waitForFinished(15000));
        QVERIFY(player.exitCode() != 0);
        const QString out = QString::fromLocal8Bit(player.readAllStandardOutput());
        const QString rule(80, '-');
        // The banner is framed by two rules of 80 dashes. Nothing may be printed before the first
        // one; the trim below removes the line break after the last.
        QVERIFY2(out.startsWith(rule + "\n"), qPrintable(out));
        QVERIFY(out.trimmed().endsWith(rule));
        QVERIFY(out.contains("media engine"));
        // Nothing after the engine step ran: no preferences were written.
        QVERIFY(!QFile::exists(home.filePath("Tovik/Tovik Player/preferences.json")));
    }

    void fullScreenAtStartGoesFullScreenBeforeTheFirstPage_data()
    {
        QTest::addColumn<bool>("fullscreenOnStart");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void fullScreenAtStartGoesFullScreenBeforeTheFirstPage()
    {
        QFETCH(bool, fullscreenOnStart);
        test::TestHome home;
        // A new home has no such folder yet, and the preferences file needs it.
        QVERIFY(QDir().mkpath(QFileInfo(preferencesPath(home)).path()));
        PreferencesStore preferences(preferencesPath(home));
        // Written before the child starts, because the report describes the state at its first
        // page.
        QVERIFY(preferences.setBool("setting.fullscreenOnStart", fullscreenOnStart));

        const QHash<QString, QString> report = firstPageReport(home, "en_GB.UTF-8");
        QCOMPARE(report.value("fullScreen"), fullscreenOnStart ? "1" : "0");
        // The title bar follows full screen: both are "1" or both are "0".
        QCOMPARE(report.value("titleBarHidden"), fullscreenOnStart ? "1" : "0");
    }

    // The title's 14 px at the stored scale, rounded as every text is.
    void theStoredTextScaleDrawsTheFirstPage_data()
    {
        QTest::addColumn<double>("uiScale");
        QTest::addColumn<QString>("titleTextSize");
        // 14 x 1.25 = 17.5, which rounds up to 18; in the next row 14 x 0.9 = 12.6 gives 13.
        // Cutting off the fraction would give 17 and 12.
        QTest::newRow("125 %") << 1.25 << "18";
        QTest::newRow("90 %") << 0.9 << "13";
    }
    void theStoredTextScaleDrawsTheFirstPage()
    {
        QFETCH(double, uiScale);
        QFETCH(QString, titleTextSize);
        test::TestHome home;
        QVERIFY(QDir().mkpath(QFileInfo(preferencesPath(home)).path()));
        PreferencesStore preferences(preferencesPath(home));
        QVERIFY(preferences.setDouble("setting.uiScale", uiScale));

        QCOMPARE(firstPageReport(home, "en_GB.UTF-8").value("titleTextSize"), titleTextSize);
    }

    // No language is stored: the system's decides when it is one of the 20.
    void theSystemLanguageIsTheStartLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("Turkish") << "tr_TR.UTF-8"
                                 << "tr";
        QTest::newRow("outside the 20") << "is_IS.UTF-8"
                                        << "en";
    }
    void theSystemLanguageIsTheStartLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        test::TestHome home;
        QCOMPARE(firstPageReport(home, locale).value("language"), language);
        // Nothing stored it: the next start asks the system again.
        PreferencesStore preferences(preferencesPath(home));
        // Read after the child has ended, so this is what the start-up itself left on disk.
        preferences.load();
        QVERIFY(preferences.contains("device_id"));  // the start-up did write its preferences
        QVERIFY(!preferences.contains("setting.language"));
    }

    // Before anything has loaded: the answer of a load on its own thread is that of one here.
    void aBackgroundLoadOfNoLibraryAnswersFalse()
    {
        // The variable names a missing library as well; otherwise an engine named there by the
        // machine could load and change the answer.
        qputenv("LIBMPV_LIBRARY_PATH", "libmpv-not-installed.so.8");
        QVERIFY(!loadMediaEngineInBackground({"libmpv-not-installed.so.9"}).get());
        QVERIFY(!mediaEngineLoaded());
    }

    // The answer comes from a child process: this one has loaded nothing.
    void theProbeAnswersWithoutLoadingTheEngineHere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loads");
        QTest::newRow("no library") << "libmpv-not-installed.so.9" << false;
        QTest::newRow("the engine") << "libmpv.so.2" << true;
    }
    void theProbeAnswersWithoutLoadingTheEngineHere()
    {
        QFETCH(QString, name);
        QFETCH(bool, loads);
        // Removes the value the test before has set, so the result depends on the given name
        // alone.
        qunsetenv("LIBMPV_LIBRARY_PATH");
        QCOMPARE(probeMediaEngine({name}).get(), loads);
        QVERIFY(!mediaEngineLoaded());
    }

    void theEnvironmentPathIsTriedFirst()
    {
        // The listed name cannot load, so success can come only from the path in the variable.
        qputenv("LIBMPV_LIBRARY_PATH", "libmpv.so.2");
        QVERIFY(loadMediaEngine({"libmpv-not-installed.so.9"}));
        QVERIFY(mediaEngineLoaded());
        // Finding a real function shows that the library handle is usable, beyond the flag being
        // set.
        QVERIFY(mediaEngineLibrary().resolve("mpv_create"));
    }
};

// No window is made in this process, so a plain QCoreApplication is enough and no display is
// needed here.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
