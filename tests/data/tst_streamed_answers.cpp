/*
 * Checks that a list answer read as a stream gives the same items as one read whole, and that
 * broken or oversized answers are refused. The sample kAnswer is parsed in one go, cut in two at
 * each byte, fed byte by byte and truncated. Items are flattened to text, so lists compare and
 * print as strings. Small bodies then fix the line between valid JSON that is no list, which gives
 * nothing, and text that fails.
 */
#include "core/errors.h"
#include "data/http_fetcher.h"
#include "data/xtream_parsing.h"

#include <QtTest>

using namespace tovik;

namespace {

// Streams whose texts hold escapes, a surrogate pair, multi-byte letters and
// nested values, so cuts fall inside every kind of token.
const QByteArray kAnswer =
    QByteArray(" [ {\"stream_id\":1,\"name\":\"Ünlü \\\"Kanal\\\" \\\\ \\/ 😀\",\"category_id\":\"7\","
               "\"rating\":4.5,\"backdrop_path\":[\"http:\\/\\/b\\/1\",2],\"extra\":{\"a\":[1,{\"b\":\"]\"}]}},"
               "\n\t\"not an item\" , null,"
               "{\"stream_id\":\"2\",\"title\":\"Şarkı\\u00e7\",\"num\":\"7\",\"added\":-3,\"plot\":\"a,b]}\"},"
               "[1,2],{\"series_id\":3,\"name\":12.25,\"cast\":true}] ");

StreamJob filmJob()
{
    return StreamJob{CatalogMode::movies, QStringLiteral("http://h/movie/u/p/"), QStringLiteral("ts"),
                     QStringLiteral("server")};
}

// Every field an item is compared on, as one text.
QString describe(const CatalogItem &item)
{
    return QStringList{item.id(),
                       item.name(),
                       item.url(),
                       QString::number(item.number()),
                       item.categoryId(),
                       item.rating(),
                       QString::number(item.added()),
                       item.plot(),
                       item.cast(),
                       item.backdrop()}
        .join(u'|');
}

QStringList describeAll(const QList<CatalogItemPtr> &items)
{
    QStringList out;
    for (const CatalogItemPtr &item : items)
        out << describe(*item);
    return out;
}

// The answer fed in the given pieces.
QList<CatalogItemPtr> readInPieces(const QList<QByteArray> &pieces)
{
    // Pieces go in by order and finish() comes once, after the last. The length is passed
    // explicitly, as a piece may be empty or end inside a letter.
    StreamsAnswerReader reader(filmJob());
    for (const QByteArray &piece : pieces)
        reader.feed(std::string_view(piece.constData(), size_t(piece.size())));
    return reader.finish();
}

bool failsToParse(const QByteArray &body)
{
    // Only ParseError counts as a refusal; another exception escapes and fails the calling test.
    try {
        parseStreamsAnswer(body, filmJob());
    } catch (const ParseError &) {
        return true;
    }
    return false;
}

}  // namespace

class StreamedAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void wholeAnswerReadsEveryElement()
    {
        const QStringList items = describeAll(parseStreamsAnswer(kAnswer, filmJob()));
        // The sample has six elements, of which the text, the null and the inner list are skipped.
        // They still count as positions: the last object has no "num" and gets 6, while the second
        // keeps its own 7. The backdrop is the first entry of its list, and a number or boolean
        // can stand in for text.
        const QStringList expected = {
            QStringLiteral("movie_1|Ünlü \"Kanal\" \\ / 😀|http://h/movie/u/p/1.mp4|1|7|4.5|0|||http://b/1"),
            QStringLiteral("movie_2|Şarkıç|http://h/movie/u/p/2.mp4|7|||-3|a,b]}||"),
            QStringLiteral("movie_3|12.25|http://h/movie/u/p/3.mp4|6|||0||true|"),
        };
        QCOMPARE(items, expected);
    }

    void anAnswerCutAnywhereReadsTheSame()
    {
        const QStringList whole = describeAll(parseStreamsAnswer(kAnswer, filmJob()));
        // Both ends are included, where one of the two pieces is empty.
        for (qsizetype cut = 0; cut <= kAnswer.size(); ++cut) {
            const QStringList read = describeAll(readInPieces({kAnswer.left(cut), kAnswer.mid(cut)}));
            QVERIFY2(read == whole, qPrintable(QStringLiteral("cut at byte %1").arg(cut)));
        }
        QList<QByteArray> bytes;
        for (const char c : kAnswer)
            bytes << QByteArray(1, c);
        QCOMPARE(describeAll(readInPieces(bytes)), whole);
    }

    void elementsSpanningBatchesKeepTheirOrder()
    {
        QList<int> seen;
        // The text fed below starts after the opening bracket, which this stream does not expect
        // to see. The setting of 4 is far below the length of the text, so the elements take
        // several batches and must still arrive in order.
        json::ArrayStream stream(
            [&](simdjson::ondemand::value value) {
                int64_t number = 0;
                QVERIFY(value.get_int64().get(number) == simdjson::SUCCESS);
                seen << int(number);
            },
            4);
        const QByteArray text = " 1, 22 ,333,4444,\n55555 ] ";
        // The character lives for one turn of the loop, so feed() has to keep its own copy of
        // whatever it needs later.
        for (const char c : text)
            stream.feed(std::string_view(&c, 1));
        QVERIFY(stream.closed());
        QCOMPARE(seen, (QList<int>{1, 22, 333, 4444, 55555}));
    }

    void aTruncatedAnswerFails()
    {
        // The leading space shifts the list by one, so even the longest prefix tried here lacks
        // the closing bracket. Length 0 is the empty body.
        for (qsizetype length = 0; length < kAnswer.trimmed().size(); ++length)
            QVERIFY2(failsToParse(kAnswer.left(length)), qPrintable(QStringLiteral("length %1").arg(length)));
    }

    void answersThatAreNoListGiveNothingWhenTheyAreJson_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::newRow("object") << QByteArray("{\"user_info\":{\"auth\":0}}") << false;
        QTest::newRow("null") << QByteArray(" null ") << false;
        QTest::newRow("text") << QByteArray("\"[1]\"") << false;
        QTest::newRow("empty list") << QByteArray("[ ]") << false;
        QTest::newRow("empty body") << QByteArray() << true;
        QTest::newRow("only space") << QByteArray(" \n") << true;
        QTest::newRow("html page") << QByteArray("<html>[</html>") << true;
        QTest::newRow("broken object") << QByteArray("{\"a\":") << true;
        QTest::newRow("text after the list") << QByteArray("[{}] x") << true;
        QTest::newRow("second list") << QByteArray("[][]") << true;
        QTest::newRow("trailing comma") << QByteArray("[{},]") << true;
        QTest::newRow("leading comma") << QByteArray("[,{}]") << true;
        QTest::newRow("two commas") << QByteArray("[{},,{}]") << true;
        QTest::newRow("missing comma") << QByteArray("[{} {}]") << true;
        QTest::newRow("object closes list") << QByteArray("[{}}") << true;
        QTest::newRow("bad literal element") << QByteArray("[nul]") << true;
        QTest::newRow("not utf-8") << QByteArray("[{\"name\":\"\xff\"}]") << true;
        // UTF-8 is checked in answers that are no list too: C3 opens a two-byte letter, and the
        // quote after it cannot finish one.
        QTest::newRow("utf-8 outside a list") << QByteArray("{\"a\":\"\xc3\"}") << true;
    }

    void answersThatAreNoListGiveNothingWhenTheyAreJson()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QCOMPARE(failsToParse(body), fails);
        if (!fails)
            QVERIFY(parseStreamsAnswer(body, filmJob()).isEmpty());
    }

    void tooManyElementsFail()
    {
        QByteArray body = "[";
        for (qsizetype i = 0; i < kMaxAnswerItems; ++i)
            body += "0,";
        // The loop wrote kMaxAnswerItems zeros, so this last one is one too many.
        body += "0]";
        QVERIFY_THROWS_EXCEPTION(AnswerTooLargeError, parseCategoriesAnswer(body));
        // Dropping the final ",0]" and closing again leaves exactly kMaxAnswerItems, which is
        // allowed. With a limit of 2, [0,0,0] would become [0,0]. The zeros count towards the
        // limit although they yield no category.
        body.chop(3);
        body += "]";
        QVERIFY(parseCategoriesAnswer(body).isEmpty());
    }
};

QTEST_GUILESS_MAIN(StreamedAnswersTest)
#include "tst_streamed_answers.moc"
