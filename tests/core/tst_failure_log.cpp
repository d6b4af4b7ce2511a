#include "core/errors.h"
#include "core/failure_log.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <stdexcept>
#include <thread>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::FailureEntry)

namespace {

// A log writing into its own temporary folder.
struct TempLog {
    TempLog() { log.setFolder(dir.path()); }
    QString fileText() const { return test::readFile(log.filePath()); }
    void writeFileText(const QByteArray &text) const { test::writeFile(log.filePath(), text); }

    QTemporaryDir dir;
    FailureLog log;
};

QStringList messagesOf(const QList<FailureEntry> &entries)
{
    QStringList messages;
    for (const FailureEntry &entry : entries)
        messages << entry.message;
    return messages;
}

QByteArray numberedLines(const QString &prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString(R"({"at":"2026-05-01T10:00:00.000","message":"%1 %2"})").arg(prefix).arg(i);
    return lines.join('\n').toUtf8();
}

}  // namespace

class FailureLogTest : public QObject {
    Q_OBJECT

private slots:
    void masking_data();
    void masking();
    void masksKnownAccountsWhereverTheirSecretsStand_data();
    void masksKnownAccountsWhereverTheirSecretsStand();
    void recordingMasksMessageAndDetail();
    void emptyMessageIsNeverRecorded();
    void repeatsMergeWithTheLastEntryOnly_data();
    void repeatsMergeWithTheLastEntryOnly();
    void runKeepsTheLast20();
    void fileKeepsTheLast40OfOldAndNew();
    void writtenLinesReadBackExactly();
    void newEntryLineShape();
    void readingRules_data();
    void readingRules();
    void missingFileLoadsNothing();
    void fileWithMoreThan40LoadsTheLast40();
    void longDamagedFileLoadsItsTail();
    void savesAreQueuedAndCoalesced();
    void createsTheFolder();
    void formatEntry_data();
    void formatEntry();
    void hookRecordsOnlyErrors();
    void hookAcceptsMessagesFromOtherThreads();
    void qmlScriptErrorsAreRecorded_data();
    void qmlScriptErrorsAreRecorded();
    void failedPictureIsNoFailure();
    void exceptionThatEndsTheProcessIsWritten();
    void failureLeftInAnUnwatchedFutureIsRecorded();
};

void FailureLogTest::masking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("live address") << "open http://srv.example:8080/live/alice/pw123/42.ts failed"
                                  << "open http://srv.example:8080/live/~account~/~secret~/42.ts failed";
    QTest::newRow("movie address") << "http://srv/movie/alice/pw/7.mkv"
                                   << "http://srv/movie/~account~/~secret~/7.mkv";
    QTest::newRow("series address") << "http://srv/series/alice/pw/9.mp4"
                                    << "http://srv/series/~account~/~secret~/9.mp4";
    QTest::newRow("capitals kept") << "http://srv/LIVE/alice/pw/1.m3u8"
                                   << "http://srv/LIVE/~account~/~secret~/1.m3u8";
    QTest::newRow("every match") << "a http://x/live/u1/p1/1.ts b http://y/Movie/u2/p2/2.mp4"
                                 << "a http://x/live/~account~/~secret~/1.ts b http://y/Movie/~account~/~secret~/2.mp4";
    QTest::newRow("username and password")
        << "http://srv/player_api.php?username=alice&password=pw123&action=get_live_streams"
        << "http://srv/player_api.php?username=~secret~&password=~secret~&action=get_live_streams";
    QTest::newRow("user and pass") << "http://srv/get.php?user=alice&pass=pw&type=m3u"
                                   << "http://srv/get.php?user=~secret~&pass=~secret~&type=m3u";
    QTest::newRow("parameter in capitals") << "x?USERNAME=bob"
                                           << "x?USERNAME=~secret~";
    QTest::newRow("value ends at blank") << "x?password=pw done"
                                         << "x?password=~secret~ done";
    QTest::newRow("user information") << "http://alice:pw@host/path"
                                      << "http://~account~:~secret~@host/path";
    QTest::newRow("user information with @ in password") << "https://alice:p@ss@host:81/x"
                                                         << "https://~account~:~secret~@host:81/x";
    QTest::newRow("user name alone") << "ftp://alice@host"
                                     << "ftp://~account~:~secret~@host";
    QTest::newRow("api key") << "https://api.example/v1/events?api_key=K123&day=1"
                             << "https://api.example/v1/events?api_key=~secret~&day=1";
    QTest::newRow("application id") << "https://api.example/v1/events?app_id=abc&api_key=K"
                                    << "https://api.example/v1/events?app_id=~secret~&api_key=~secret~";
    QTest::newRow("timeshift address") << "http://srv/timeshift/alice/pw/60/2026-05-01:10-00/7.ts"
                                       << "http://srv/timeshift/~account~/~secret~/60/2026-05-01:10-00/7.ts";
    QTest::newRow("short address") << "open http://srv:8080/alice/pw123/42 failed"
                                   << "open http://srv:8080/~account~/~secret~/42 failed";
    QTest::newRow("short address with extension") << "http://srv/alice/pw/42.ts"
                                                  << "http://srv/~account~/~secret~/42.ts";
    QTest::newRow("short address with user information") << "http://a:b@srv/alice/pw/42"
                                                         << "http://~account~:~secret~@srv/~account~/~secret~/42";
    QTest::newRow("passwd, pwd and token") << "x?passwd=p1&pwd=p2&token=t3&id=4"
                                           << "x?passwd=~secret~&pwd=~secret~&token=~secret~&id=4";
    QTest::newRow("raw & inside a value") << "get.php?username=bob&password=Zq9!uniq+pw&x&type=m3u"
                                          << "get.php?username=~secret~&password=~secret~&type=m3u";
    QTest::newRow("raw & at the end of a value") << "get.php?password=pw&x"
                                                 << "get.php?password=~secret~";
    QTest::newRow("four segments are no short address") << "http://srv/a/b/c/42"
                                                        << "http://srv/a/b/c/42";
    QTest::newRow("plain text") << "Connection refused"
                                << "Connection refused";
    QTest::newRow("mail address") << "write to me@example.com"
                                  << "write to me@example.com";
    QTest::newRow("other parameters") << "http://srv/x?id=5&user_id=3"
                                      << "http://srv/x?id=5&user_id=3";
}

void FailureLogTest::masking()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(maskSecrets(text), expected);
}

void FailureLogTest::masksKnownAccountsWhereverTheirSecretsStand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The rule for addresses of unknown accounts then takes the word for a user name too.
    QTest::newRow("a word before the credentials") << "open http://h/movie/hls/viewer7/Pq 5&k!/7.mp4 failed"
                                                   << "open http://h/movie/~account~/~secret~/~secret~/7.mp4 failed";
    QTest::newRow("no kind word") << "http://h/hls/viewer7/Pq%205%26k%21/1.ts"
                                  << "http://h/hls/~account~/~secret~/1.ts";
    QTest::newRow("a blank and & inside a query value") << "get.php?username=viewer7&password=Pq 5&k!&type=m3u"
                                                        << "get.php?username=~secret~&password=~secret~&type=m3u";
    QTest::newRow("form-encoded") << "x?p=Pq+5%26k%21 and x?q=Pq+5%26k%21"
                                  << "x?p=~secret~ and x?q=~secret~";
    QTest::newRow("the second account") << "lost http://h/other9/S2x/1.ts"
                                        << "lost http://h/~account~/~secret~/1.ts";
    QTest::newRow("inside a longer word it stays") << "viewer77 http://h/a/viewer7x"
                                                   << "viewer77 http://h/a/viewer7x";
}

void FailureLogTest::masksKnownAccountsWhereverTheirSecretsStand()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    rememberAccountSecrets("a1", {{"viewer7"}, {"Pq 5&k!"}});
    rememberAccountSecrets("a2", {{"other9"}, {"S2x"}});
    QCOMPARE(maskSecrets(text), expected);
}

void FailureLogTest::recordingMasksMessageAndDetail()
{
    TempLog t;
    t.log.recordFailure("cannot open http://h/live/alice/pw123/1.ts", QString("from http://alice:pw123@h/"));
    t.log.flush();
    const FailureEntry entry = t.log.runFailures().constFirst();
    QCOMPARE(entry.message, QString("cannot open http://h/live/~account~/~secret~/1.ts"));
    QCOMPARE(entry.detail, std::optional<QString>("from http://~account~:~secret~@h/"));
    QVERIFY(!t.fileText().isEmpty());
    QVERIFY(!t.fileText().contains("pw123"));
    QVERIFY(!t.fileText().contains("alice"));
}

void FailureLogTest::emptyMessageIsNeverRecorded()
{
    TempLog t;
    t.log.recordFailure(QString(), QString("detail"));
    QVERIFY(t.log.runFailures().isEmpty());
}

void FailureLogTest::repeatsMergeWithTheLastEntryOnly_data()
{
    // Each item is "message" or "message#detail".
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("A A A") << QStringList{"A", "A", "A"} << QStringList{"A"} << QList<int>{3};
    QTest::newRow("A B A") << QStringList{"A", "B", "A"} << QStringList{"A", "B", "A"} << QList<int>{1, 1, 1};
    QTest::newRow("other detail") << QStringList{"A#x", "A#y", "A#y", "A"} << QStringList{"A", "A", "A"}
                                  << QList<int>{1, 2, 1};
    QTest::newRow("same after masking") << QStringList{"x?user=a", "x?user=b"} << QStringList{"x?user=~secret~"}
                                        << QList<int>{2};
}

void FailureLogTest::repeatsMergeWithTheLastEntryOnly()
{
    QFETCH(QStringList, failures);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, counts);
    TempLog t;
    for (const QString &failure : failures) {
        const QStringList parts = failure.split('#');
        t.log.recordFailure(parts[0], parts.size() > 1 ? std::optional(parts[1]) : std::nullopt);
    }
    const QList<FailureEntry> entries = t.log.runFailures();
    QCOMPARE(messagesOf(entries), messages);
    QList<int> actualCounts;
    for (const FailureEntry &entry : entries)
        actualCounts << entry.count;
    QCOMPARE(actualCounts, counts);
}

void FailureLogTest::runKeepsTheLast20()
{
    TempLog t;
    for (int i = 1; i <= 25; ++i)
        t.log.recordFailure(QString("failure %1").arg(i));
    const QStringList messages = messagesOf(t.log.runFailures());
    QCOMPARE(messages.size(), 20);
    QCOMPARE(messages.constFirst(), QString("failure 6"));
    QCOMPARE(messages.constLast(), QString("failure 25"));
}

void FailureLogTest::fileKeepsTheLast40OfOldAndNew()
{
    TempLog t;
    t.writeFileText(numberedLines("old", 40));
    t.log.loadFile();
    for (int i = 1; i <= 5; ++i)
        t.log.recordFailure(QString("new %1").arg(i));
    t.log.flush();

    QCOMPARE(t.log.loadedFailures().size(), 40);
    TempLog reread;
    reread.writeFileText(t.fileText().toUtf8());
    reread.log.loadFile();
    const QStringList messages = messagesOf(reread.log.loadedFailures());
    QCOMPARE(messages.size(), 40);
    QCOMPARE(messages.first(), QString("old 6"));
    QCOMPARE(messages.at(34), QString("old 40"));
    QCOMPARE(messages.last(), QString("new 5"));
}

void FailureLogTest::writtenLinesReadBackExactly()
{
    const QString text =
        QStringList{
            R"({"at":"2026-05-03T09:08:07.006","message":"Plain"})",
            R"({"at":"2026-05-03T23:59:59.999","message":"With detail","detail":"ProviderError"})",
            R"({"at":"2026-05-04T00:00:00.000","message":"Repeated","count":3})",
            R"({"at":"2026-05-04T01:02:03.004","message":"Quote \" slash \\ line\nbreak tab\t ü","detail":""})",
            R"({"at":"2026-05-04T01:02:03.005","message":"Controls \u0001 \u0008 \u001f"})",
        }
            .join('\n');
    TempLog t;
    t.writeFileText(text.toUtf8());
    t.log.loadFile();
    QCOMPARE(t.log.loadedFailures().size(), 5);
    QCOMPARE(t.log.loadedFailures().at(2).count, 3);
    QCOMPARE(t.log.loadedFailures().at(3).message, QString("Quote \" slash \\ line\nbreak tab\t ü"));
    QCOMPARE(t.log.loadedFailures().at(4).message, QString("Controls \x01 \b \x1f"));
    t.log.flush();
    QCOMPARE(t.fileText(), text);
}

void FailureLogTest::newEntryLineShape()
{
    TempLog t;
    t.log.recordFailure("A", QString("d"));
    t.log.recordFailure("A", QString("d"));
    t.log.recordFailure("B");
    t.log.flush();
    const QStringList lines = t.fileText().split('\n');
    QCOMPARE(lines.size(), 2);
    const QRegularExpression first(
        R"(^\{"at":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}","message":"A","detail":"d","count":2\}$)");
    const QRegularExpression second(R"(^\{"at":"[^"]+","message":"B"\}$)");
    QVERIFY2(first.match(lines[0]).hasMatch(), qPrintable(lines[0]));
    QVERIFY2(second.match(lines[1]).hasMatch(), qPrintable(lines[1]));
}

void FailureLogTest::readingRules_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hasDetail");
    QTest::newRow("plain") << QByteArray(R"({"at":"2026-05-01T10:00:00.000","message":"m"})") << true << 1 << false;
    QTest::newRow("microseconds") << QByteArray(R"({"at":"2026-05-01T10:00:00.123456","message":"m"})") << true << 1
                                  << false;
    QTest::newRow("count as text") << QByteArray(R"({"at":"2026-05-01T10:00:00","message":"m","count":"3"})") << true
                                   << 1 << false;
    QTest::newRow("fractional count") << QByteArray(R"({"at":"2026-05-01T10:00:00","message":"m","count":2.5})") << true
                                      << 1 << false;
    QTest::newRow("null detail") << QByteArray(R"({"at":"2026-05-01T10:00:00","message":"m","detail":null})") << true
                                 << 1 << false;
    QTest::newRow("detail") << QByteArray(R"({"at":"2026-05-01T10:00:00","message":"m","detail":"d","count":4})")
                            << true << 4 << true;
    QTest::newRow("at missing") << QByteArray(R"({"message":"m"})") << false << 0 << false;
    QTest::newRow("at unparsable") << QByteArray(R"({"at":"yesterday","message":"m"})") << false << 0 << false;
    QTest::newRow("message empty") << QByteArray(R"({"at":"2026-05-01T10:00:00","message":""})") << false << 0 << false;
    QTest::newRow("message missing") << QByteArray(R"({"at":"2026-05-01T10:00:00"})") << false << 0 << false;
    QTest::newRow("not json") << QByteArray("not json at all") << false << 0 << false;
    QTest::newRow("not an object") << QByteArray(R"(["2026-05-01T10:00:00","m"])") << false << 0 << false;
    QTest::newRow("blank") << QByteArray("   ") << false << 0 << false;
}

void FailureLogTest::readingRules()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    QFETCH(int, count);
    QFETCH(bool, hasDetail);
    TempLog t;
    // The line sits between two good ones, so a skipped line leaves its neighbours.
    const QByteArray good = R"({"at":"2026-05-01T09:00:00.000","message":"good"})";
    t.writeFileText(good + "\n" + line + "\r\n" + good);
    t.log.loadFile();
    const QList<FailureEntry> entries = t.log.loadedFailures();
    QCOMPARE(entries.size(), read ? 3 : 2);
    if (read) {
        QCOMPARE(entries[1].message, QString("m"));
        QCOMPARE(entries[1].count, count);
        QCOMPARE(entries[1].detail.has_value(), hasDetail);
        QCOMPARE(entries[1].at.date(), QDate(2026, 5, 1));
    }
}

void FailureLogTest::missingFileLoadsNothing()
{
    TempLog t;
    t.log.loadFile();
    QVERIFY(t.log.loadedFailures().isEmpty());
}

void FailureLogTest::fileWithMoreThan40LoadsTheLast40()
{
    TempLog t;
    t.writeFileText(numberedLines("old", 45));
    t.log.loadFile();
    const QStringList messages = messagesOf(t.log.loadedFailures());
    QCOMPARE(messages.size(), 40);
    QCOMPARE(messages.first(), QString("old 6"));
}

void FailureLogTest::longDamagedFileLoadsItsTail()
{
    TempLog t;
    // Megabytes of damage before the entries, one line of it longer than any entry.
    const QByteArray damage = QByteArray(6 * 1024 * 1024, 'x') + '\n' + QByteArray(300 * 1024, '\n');
    t.writeFileText(damage + numberedLines("old", 45) + "\n");
    t.log.loadFile();
    const QStringList messages = messagesOf(t.log.loadedFailures());
    QCOMPARE(messages.size(), 40);
    QCOMPARE(messages.first(), QString("old 6"));
    QCOMPARE(messages.last(), QString("old 45"));

    // Few entries after a line too long to be one: what follows it is read.
    t.writeFileText(QByteArray(6 * 1024 * 1024, 'x') + '\n' + numberedLines("kept", 3));
    t.log.loadFile();
    QCOMPARE(messagesOf(t.log.loadedFailures()), QStringList({"kept 1", "kept 2", "kept 3"}));

    // Megabytes of blank lines between and after the entries are passed over.
    t.writeFileText(numberedLines("apart", 1) + QByteArray(8 * 1024 * 1024, '\n') + "\r\n \t\n"
                    + numberedLines("near", 1) + QByteArray(1024 * 1024, '\n'));
    t.log.loadFile();
    QCOMPARE(messagesOf(t.log.loadedFailures()), QStringList({"apart 1", "near 1"}));
}

void FailureLogTest::savesAreQueuedAndCoalesced()
{
    TempLog t;
    t.log.recordFailure("one");
    t.log.recordFailure("two");
    QVERIFY(!QFile::exists(t.log.filePath()));  // written by the queued save, not inside recordFailure
    QTRY_VERIFY(QFile::exists(t.log.filePath()));
    QCOMPARE(t.fileText().split('\n').size(), 2);
}

void FailureLogTest::createsTheFolder()
{
    QTemporaryDir dir;
    FailureLog log;
    log.setFolder(QDir(dir.path()).filePath("nested/support"));
    log.recordFailure("one");
    log.flush();
    QVERIFY(QFile::exists(QDir(dir.path()).filePath("nested/support/failures.log")));
}

void FailureLogTest::formatEntry_data()
{
    const QDateTime now(QDate(2026, 5, 4), QTime(12, 0));
    QTest::addColumn<FailureEntry>("entry");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    QTest::newRow("today") << FailureEntry{QDateTime(QDate(2026, 5, 4), QTime(9, 8, 7)), "Boom", std::nullopt, 1} << now
                           << "09:08:07  Boom";
    QTest::newRow("earlier day") << FailureEntry{QDateTime(QDate(2026, 5, 3), QTime(23, 59, 1)), "Boom", {}, 1} << now
                                 << "2026-05-03 23:59:01  Boom";
    QTest::newRow("same day a year before") << FailureEntry{QDateTime(QDate(2025, 5, 4), QTime(0, 0, 0)), "Boom", {}, 1}
                                            << now << "2025-05-04 00:00:00  Boom";
    QTest::newRow("count and detail") << FailureEntry{QDateTime(QDate(2026, 5, 4), QTime(18, 30, 5)), "Boom",
                                                      QString("ProviderError"), 4}
                                      << now << "18:30:05  Boom (4x) [ProviderError]";
    QTest::newRow("empty detail") << FailureEntry{QDateTime(QDate(2026, 5, 4), QTime(1, 2, 3)), "Boom", QString(), 2}
                                  << now << "01:02:03  Boom (2x)";
}

void FailureLogTest::formatEntry()
{
    QFETCH(FailureEntry, entry);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    QCOMPARE(formatFailureEntry(entry, now), expected);
}

void FailureLogTest::hookRecordsOnlyErrors()
{
    TempLog t;
    t.writeFileText(numberedLines("old", 2));
    t.log.installFailureHooks();
    QCOMPARE(t.log.loadedFailures().size(), 2);

    // Passed on to the previous handler, masked.
    QTest::ignoreMessage(QtWarningMsg, "QML Image: Cannot open: http://~account~:~secret~@host/poster.jpg");
    qWarning("QML Image: Cannot open: http://alice:pw@host/poster.jpg");
    qDebug("just saying");
    qCritical("Painting failed for http://h/live/alice/pw/1.ts");
    qCritical("Painting failed for http://h/live/alice/pw/1.ts");

    const QList<FailureEntry> entries = t.log.runFailures();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].message, QString("Painting failed for http://h/live/~account~/~secret~/1.ts"));
    QCOMPARE(entries[0].count, 2);
}

void FailureLogTest::hookAcceptsMessagesFromOtherThreads()
{
    TempLog t;
    t.log.installFailureHooks();
    std::unique_ptr<QThread> worker(QThread::create([] { qCritical("worker failed"); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QTRY_COMPARE(messagesOf(t.log.runFailures()), QStringList{"worker failed"});
}

void FailureLogTest::qmlScriptErrorsAreRecorded_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::newRow("binding") << QByteArray("property int size: missingThing.size") << "ReferenceError";
    QTest::newRow("handler") << QByteArray("Component.onCompleted: { const x = null; x.go() }") << "TypeError";
}

void FailureLogTest::qmlScriptErrorsAreRecorded()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    TempLog t;
    t.log.installFailureHooks();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem {\n" + body + "\n}\n", QUrl("file:///tests/Broken.qml"));
    const std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    const QList<FailureEntry> entries = t.log.runFailures();
    QCOMPARE(entries.size(), 1);
    QVERIFY2(entries[0].message.contains(error), qPrintable(entries[0].message));
}

void FailureLogTest::failedPictureIsNoFailure()
{
    TempLog t;
    t.log.installFailureHooks();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { source: \"file:///no/such/picture.png\" }\n",
                      QUrl("file:///tests/Picture.qml"));
    const std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QTRY_COMPARE(root->property("status").toInt(), 3);  // Image.Error
    QCoreApplication::processEvents();
    QVERIFY(t.log.runFailures().isEmpty());
}

// A child process throws where nothing catches; its log file tells what ended it.
void FailureLogTest::exceptionThatEndsTheProcessIsWritten()
{
    QTemporaryDir dir;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--throw-uncaught", dir.path()});
    QVERIFY(child.waitForFinished(30000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit);

    FailureLog log;
    log.setFolder(dir.path());
    log.loadFile();
    const QList<FailureEntry> entries = log.loadedFailures();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].message, QString("worker lost http://h/live/~account~/~secret~/1.ts"));
    QCOMPARE(entries[0].detail, std::optional<QString>("std::runtime_error"));
}

void FailureLogTest::failureLeftInAnUnwatchedFutureIsRecorded()
{
    const qsizetype before = FailureLog::instance().runFailures().size();
    QPromise<int> promise;
    endUnwatched(promise.future());
    promise.start();
    promise.setException(std::make_exception_ptr(std::runtime_error("nobody waited")));
    promise.finish();
    const QList<FailureEntry> entries = FailureLog::instance().runFailures();
    QCOMPARE(entries.size(), before + 1);
    QCOMPARE(entries.last().message, QString("nobody waited"));
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--throw-uncaught") {
        FailureLog::instance().setFolder(QString::fromLocal8Bit(argv[2]));
        FailureLog::instance().installFailureHooks();
        std::thread([] { throw std::runtime_error("worker lost http://h/live/alice/pw/1.ts"); }).join();
        return 0;
    }
    QStandardPaths::setTestModeEnabled(true);
    FailureLogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_failure_log.moc"
