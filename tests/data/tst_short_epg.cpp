/*
 * Checks the decoding of short guide answers from the smallest part up: titles, times, whole
 * listings, then the shapes an answer may come in. Table rows hold raw JSON values, and each data
 * method feeds the slot named after it. Guide times without a zone are local ones, so main() fixes
 * the process's zone before the tests run.
 */
#include "data/short_epg.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace tovik;

namespace {

// Wraps the text in a one-element array and takes that element out again, so a bare value such as
// null can be parsed as well as an object or a list.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

}  // namespace

class ShortEpgTest : public QObject {
    Q_OBJECT

private slots:
    void titles_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("base64 of UTF-8") << QJsonValue(base64("Akşam Haberleri")) << "Akşam Haberleri";
        QTest::newRow("padding completed") << QJsonValue(base64("Maç").remove('=')) << "Maç";
        QTest::newRow("decoded text trimmed") << QJsonValue(base64("  Film  ")) << "Film";
        // All four letters belong to the base64 alphabet, and the word decodes to the bytes 35 EC
        // 2C. EC opens a three-byte UTF-8 letter that 2C cannot continue, so the word is kept as
        // written.
        QTest::newRow("plain word, not UTF-8 once decoded") << QJsonValue("News") << "News";
        QTest::newRow("control character once decoded")
            << QJsonValue(base64(QString("a") + QChar(1) + "b")) << base64(QString("a") + QChar(1) + "b");
        QTest::newRow("white space inside") << QJsonValue("QWtz YW0=") << "QWtz YW0=";
        QTest::newRow("not base64 characters") << QJsonValue("  Kids & Co ") << "Kids & Co";
        QTest::newRow("padding inside") << QJsonValue("QQ==QQ==") << "QQ==QQ==";
        QTest::newRow("null") << QJsonValue() << "";
        QTest::newRow("number") << QJsonValue(42) << "42";
    }
    void titles()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(decodeGuideText(value), text);
    }

    void times_data()
    {
        QTest::addColumn<QJsonValue>("timestamp");
        QTest::addColumn<QJsonValue>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime local(QDate(2024, 1, 5), QTime(19, 30));
        // The text names a different year, so the row passes only if a usable timestamp wins over
        // it.
        QTest::newRow("timestamp text") << QJsonValue("1704483000") << QJsonValue("2000-01-01 00:00:00")
                                        << QDateTime::fromSecsSinceEpoch(1704483000);
        QTest::newRow("timestamp number")
            << QJsonValue(1704483000) << QJsonValue() << QDateTime::fromSecsSinceEpoch(1704483000);
        QTest::newRow("zero timestamp uses the text") << QJsonValue("0") << QJsonValue("2024-01-05 19:30:00") << local;
        QTest::newRow("no timestamp") << QJsonValue() << QJsonValue(" 2024-01-05T19:30:00 ") << local;
        QTest::newRow("text with zone") << QJsonValue("") << QJsonValue("2024-01-05 18:30:00Z")
                                        << QDateTime(QDate(2024, 1, 5), QTime(18, 30), QTimeZone::utc()).toLocalTime();
        QTest::newRow("neither") << QJsonValue("x") << QJsonValue("soon") << QDateTime();
        QTest::newRow("empty") << QJsonValue() << QJsonValue("") << QDateTime();
    }
    void times()
    {
        QFETCH(QJsonValue, timestamp);
        QFETCH(QJsonValue, text);
        QFETCH(QDateTime, expected);
        // No result becomes an invalid QDateTime, which equals the invalid one the last two rows
        // expect.
        QCOMPARE(parseEpgTime(timestamp, text).value_or(QDateTime()), expected);
    }

    void listings()
    {
        const QString title = base64("Akşam Haberleri");
        // Three of the six entries must go: one ends at 17:00, before its 18:00 start, one has no
        // end, and one is no object. Both "end" and "stop" are read as the closing time.
        const QJsonValue answer = json(QString(R"({"epg_listings":[
            {"title":"%1","start_timestamp":"1704490000","stop_timestamp":"1704493600"},
            {"title":"TWF0Y2g=","start_timestamp":"0","start":"2024-01-05 19:30:00","end":"2024-01-05 20:00:00"},
            {"title":"U3RvcA==","start":"2024-01-05 17:00:00","stop":"2024-01-05 18:00:00"},
            {"title":"Backwards","start":"2024-01-05 18:00:00","end":"2024-01-05 17:00:00"},
            {"title":"No stop","start":"2024-01-05 18:00:00"},
            "not an object"
        ]})")
                                           .arg(title)
                                           .toUtf8()
                                           .constData());
        const ProgrammeList programmes = parseShortEpg(answer);
        QCOMPARE(programmes.size(), 3);
        // The result is ordered by start, not by place in the answer: 17:00, 19:30, then
        // 1704490000, which is 00:26:40 on 6 January in Istanbul.
        QCOMPARE(programmes[0].title, "Stop");
        QCOMPARE(programmes[1].title, "Match");
        QCOMPARE(programmes[1].start(), QDateTime(QDate(2024, 1, 5), QTime(19, 30)));
        QCOMPARE(programmes[1].stop(), QDateTime(QDate(2024, 1, 5), QTime(20, 0)));
        QCOMPARE(programmes[2].title, "Akşam Haberleri");
        QCOMPARE(programmes[2].start(), QDateTime::fromSecsSinceEpoch(1704490000));
    }

    void answerShapes()
    {
        const char *entry = R"({"title":"A","start":"2024-01-05 17:00:00","end":"2024-01-05 18:00:00"})";
        QCOMPARE(parseShortEpg(json((QByteArray("[") + entry + "]").constData())).size(), 1);
        QVERIFY(parseShortEpg(json(R"({"epg_listings":{}})")).isEmpty());
        QVERIFY(parseShortEpg(json(R"({"other":[]})")).isEmpty());
        QVERIFY(parseShortEpg(json("null")).isEmpty());
    }
};

int main(int argc, char **argv)
{
    // The order expected in listings() hangs on the zone. Five hours behind UTC, 19:30 would be
    // 00:30 UTC on the next day and fall after 1704490000, which is 21:26:40 UTC.
    qputenv("TZ", "Europe/Istanbul");
    QCoreApplication app(argc, argv);
    ShortEpgTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_short_epg.moc"
