#include "core/atomic_file.h"
#include "core/failure_log.h"
#include "core/preferences_store.h"
#include "core/translator.h"
#include "support/test_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

namespace {

QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

// A 64 KiB file system mounted for the test, filled to the last byte after
// the files of a test are in place.
class FullDisk {
public:
    FullDisk()
    {
        m_mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", m_dir.path()}) == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            QProcess::execute("umount", {m_dir.path()});
    }
    bool mounted() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString path() const { return m_dir.path(); }

    void fill() const
    {
        QFile filler(m_dir.filePath("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

}  // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The failure log of the preferences store lands in a test folder.
        QStandardPaths::setTestModeEnabled(true);
    }

    void streamedChunksReplaceTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sub/data.json");
        QVERIFY(writeFileAtomically(path, "old"));
        AtomicFileWriter out(path);
        QVERIFY(out.open());
        QVERIFY(out.write("new "));
        QVERIFY(out.write("content"));
        QCOMPARE(test::readFile(path), QString("old"));  // nothing shows before the commit
        QVERIFY(out.commit());
        QCOMPARE(test::readFile(path), QString("new content"));
        QVERIFY(temporariesIn(dir.filePath("sub")).isEmpty());
    }

    void abandonedWriteLeavesNoTrace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.json");
        QVERIFY(writeFileAtomically(path, "old"));
        {
            AtomicFileWriter out(path);
            QVERIFY(out.open());
            QVERIFY(out.write("half"));
        }
        QCOMPARE(test::readFile(path), QString("old"));
        QVERIFY(temporariesIn(dir.path()).isEmpty());
    }

    void failedRenameKeepsWhatIsThereAndReportsIt()
    {
        QTemporaryDir dir;
        // A non-empty folder under the file's name cannot be replaced.
        QVERIFY(QDir(dir.path()).mkpath("data.json/inside"));
        QString error;
        QVERIFY(!writeFileAtomically(dir.filePath("data.json"), "bytes", &error));
        QVERIFY2(error.contains("data.json"), qPrintable(error));
        QVERIFY(QFileInfo(dir.filePath("data.json/inside")).isDir());
        QVERIFY(temporariesIn(dir.path()).isEmpty());
    }

    void sweepRemovesOnlyTemporaries()
    {
        QTemporaryDir dir;
        test::writeFile(dir.filePath("preferences.json.k3j9a.part"), "cut");
        test::writeFile(dir.filePath("live.json.part"), "cut");
        test::writeFile(dir.filePath("preferences.json"), "{}");
        test::writeFile(dir.filePath("part"), "kept");
        QCOMPARE(sweepStaleTemporaries(dir.path()), 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"part", "preferences.json"}));
    }

    void fullDisk_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small write") << 10;
        QTest::newRow("large write") << 200 * 1024;
    }

    // Each write fails visibly, the old file stays as it was and no temporary is left.
    void fullDisk()
    {
        QFETCH(int, size);
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");

        PreferencesStore preferences(disk.filePath("preferences.json"));
        QVERIFY(preferences.setString("language", "tr"));
        const QString oldPreferences = test::readFile(preferences.filePath());
        FailureLog log;
        log.setFolder(disk.path());
        log.recordFailure("first failure");
        QVERIFY(log.flush());
        const QString oldLog = test::readFile(log.filePath());
        disk.fill();

        const int failuresBefore = FailureLog::instance().runFailures().size();
        QVERIFY(!preferences.setString("note", QString(size, 'n')));
        QCOMPARE(test::readFile(preferences.filePath()), oldPreferences);
        // The lost change is recorded with a message for the viewer.
        const QList<FailureEntry> recorded = FailureLog::instance().runFailures();
        QCOMPARE(recorded.size(), failuresBefore + 1);
        QCOMPARE(recorded.last().message, tr("settings_not_saved"));

        log.recordFailure(QString(size, 'm'));
        QVERIFY(!log.flush());
        QCOMPARE(test::readFile(log.filePath()), oldLog);

        QVERIFY(temporariesIn(disk.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomic_file.moc"
