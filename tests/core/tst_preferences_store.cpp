/*
 * Checks that stored preferences keep their value and type in the file, and how the store behaves
 * when that file is damaged or cannot be written. The program plays two parts: run with --write
 * and a path it fills a store and exits, otherwise it runs the tests. The first test starts the
 * program again in the writing part, then loads the resulting file itself.
 */
#include "core/preferences_store.h"
#include "support/test_support.h"

#include <QProcess>
#include <QtTest>

using namespace tovik;

class PreferencesStoreTest : public QObject {
    Q_OBJECT

private slots:
    void valuesKeepTheirTypeAcrossARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("preferences.json");
        // A second process writes, this one reads: nothing is shared but the file.
        const int code = QProcess::execute(QCoreApplication::applicationFilePath(), {"--write", path});
        // execute waits for the writer to end, so the file is complete here. Its negative results
        // for a failed start or a crash are caught too.
        QCOMPARE(code, 0);

        PreferencesStore store(path);
        store.load();
        QCOMPARE(store.value("flag").typeId(), int(QMetaType::Bool));
        QCOMPARE(store.getBool("flag"), std::optional<bool>(true));
        // This is 2^53 + 1, the smallest positive integer a double cannot hold; a detour through
        // double would give back ...992.
        QCOMPARE(store.getInt("big"), std::optional<qint64>(Q_INT64_C(9007199254740993)));
        QCOMPARE(store.getDouble("volume"), std::optional<double>(50.0));
        // A whole-numbered double must not come back as an integer.
        QCOMPARE(store.value("volume").typeId(), int(QMetaType::Double));
        QCOMPARE(store.getString("name"), std::optional<QString>("Çağrı \"x\""));
        QCOMPARE(store.getStringList("one"), std::optional<QStringList>(QStringList{"only"}));
        // A reader of another type sees nothing.
        QVERIFY(!store.getString("flag"));
        QVERIFY(!store.getInt("volume"));
    }

    void removeAndOverwrite()
    {
        QTemporaryDir dir;
        PreferencesStore store(dir.filePath("p.json"));
        store.setString("k", "a");
        // Replaces the string under the same key, type included.
        store.setInt("k", 3);
        store.setBool("gone", true);
        store.remove("gone");
        PreferencesStore reread(dir.filePath("p.json"));
        reread.load();
        QCOMPARE(reread.getInt("k"), std::optional<qint64>(3));
        QVERIFY(!reread.contains("gone"));
    }

    void damagedFileGivesEmptyStore()
    {
        QTemporaryDir dir;
        test::writeFile(dir.filePath("p.json"), "{not json");
        PreferencesStore store(dir.filePath("p.json"));
        store.load();
        QVERIFY(!store.contains("anything"));
        QVERIFY(store.setBool("x", false));
    }

    void failedWriteKeepsValueInMemory()
    {
        QTemporaryDir dir;
        test::writeFile(dir.filePath("blocker"), "file in the way");
        // The parent of this path is an ordinary file, so nothing can be created beneath it.
        PreferencesStore store(dir.filePath("blocker/p.json"));
        QVERIFY(!store.setString("k", "v"));
        QCOMPARE(store.getString("k"), std::optional<QString>("v"));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Must come before qExec, which would take --write for an option of its own.
    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        PreferencesStore store(QString::fromLocal8Bit(argv[2]));
        // Stops at the first value that fails to save, and the exit code carries that to the
        // waiting test.
        bool ok = store.setBool("flag", true) && store.setInt("big", Q_INT64_C(9007199254740993))
            && store.setDouble("volume", 50.0) && store.setString("name", "Çağrı \"x\"")
            && store.setStringList("one", {"only"});
        return ok ? 0 : 1;
    }
    PreferencesStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_store.moc"
