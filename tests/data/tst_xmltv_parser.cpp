/*
 * Checks the XMLTV reader from single time stamps and texts up to whole guides, and checks that
 * feeding a guide in pieces gives the same result as parsing it in one go. Small builders assemble
 * programme elements, two helpers cut the bytes and feed them to XmltvReader, and contents()
 * flattens a guide into lines that can be compared. Expected local times depend on the time zone,
 * which main fixes before any test runs. Damaged markup is covered too, both for what is kept and
 * for input sizes at which repeated scanning would be very slow.
 */
#include "data/xmltv_parser.h"
#include "programme_titles.h"

#include <QtTest>
#include <guide_generator.h>

using namespace tovik;
using test::titles;

namespace {

// Given to the parser as the time of fetching, and expected back unchanged in fetchedAt.
const QDateTime kNow(QDate(2024, 1, 5), QTime(12, 0));

ParsedGuide parse(const QString &text)
{
    return parseXmltv(text.toUtf8(), kNow);
}

// The guide read from bytes handed over in pieces cut at the given positions.
ParsedGuide parseInPieces(const QByteArray &bytes, const QList<qsizetype> &cuts)
{
    // The cuts must rise and lie inside the bytes, as sliced() accepts no negative length. One cut
    // makes two pieces; no cut at all feeds everything at once.
    XmltvReader reader;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        reader.feed(bytes.sliced(from, cut - from));
        from = cut;
    }
    // The rest after the last cut; without it the end of the guide would be missing.
    reader.feed(bytes.sliced(from));
    return reader.finish(kNow);
}

ParsedGuide parseInChunks(const QByteArray &bytes, qsizetype chunk)
{
    QList<qsizetype> cuts;
    // Ten bytes in chunks of four are cut at 4 and 8, giving pieces of 4, 4 and 2. The chunk must
    // be greater than zero or the loop would not end.
    for (qsizetype at = chunk; at < bytes.size(); at += chunk)
        cuts.append(at);
    return parseInPieces(bytes, cuts);
}

// Everything a guide answers, as comparable lines.
QStringList contents(const ParsedGuide &guide)
{
    QStringList lines;
    // The id map comes first, then the name map. The fetch time is not included.
    for (const auto *map : {&guide.byChannelId, &guide.byName}) {
        QStringList keys = map->keys();
        // Sorted so that two equal guides give equal lines whatever order their maps hand out the
        // keys. The order of programmes within a key is kept and so is compared.
        keys.sort();
        for (const QString &key : keys) {
            for (const Programme &p : map->value(key))
                lines.append(QString("%1|%2|%3|%4").arg(key, p.title).arg(p.startMs).arg(p.stopMs));
        }
        // Marks the end of a map, so an entry that moved from one map to the other changes the
        // result.
        lines.append("--");
    }
    return lines;
}

// Nothing is escaped here; attributes and body go in as written, which lets tests pass in broken
// or unusual markup.
QString programme(const QString &attributes, const QString &body)
{
    return "<programme " + attributes + ">" + body + "</programme>\n";
}

// By default the programme runs from 19:00 to 20:00 UTC. The title is inserted raw, so a caller
// can close the element and open another inside it.
QString timed(const QString &channel, const QString &title, const QString &start = "20240105190000 +0000",
              const QString &stop = "20240105200000 +0000")
{
    return programme(QString("start=\"%1\" stop=\"%2\" channel=\"%3\"").arg(start, stop, channel),
                     "<title lang=\"tr\">" + title + "</title>");
}

}  // namespace

class XmltvParserTest : public QObject {
    Q_OBJECT

private slots:
    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // Both zone rows name this instant: 19:30 at +0300 and 11:30 at -0500 are each 16:30 UTC.
        const QDateTime utc1630(QDate(2024, 1, 5), QTime(16, 30), QTimeZone::utc());
        QTest::newRow("zone") << "20240105193000 +0300" << utc1630.toLocalTime();
        QTest::newRow("negative zone") << "20240105113000 -0500" << utc1630.toLocalTime();
        QTest::newRow("no zone is local") << "20240105193000" << QDateTime(QDate(2024, 1, 5), QTime(19, 30));
        // A zone counts only with a sign and four digits; a shorter one is ignored and the time
        // reads as local.
        QTest::newRow("short zone is local") << "20240105193000 +03" << QDateTime(QDate(2024, 1, 5), QTime(19, 30));
        QTest::newRow("trimmed") << "  20240105193000 +0000 "
                                 << QDateTime(QDate(2024, 1, 5), QTime(19, 30), QTimeZone::utc()).toLocalTime();
        // Twelve digits: without the seconds the text is refused, not filled up.
        QTest::newRow("too short") << "202401051930" << QDateTime();
        QTest::newRow("not a number") << "2024010519300x" << QDateTime();
        QTest::newRow("no such month") << "20241305193000" << QDateTime();
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseXmltvTime(text);
        // An unreadable time becomes an invalid QDateTime, which is what the last three rows
        // expect.
        QCOMPARE(parsed.value_or(QDateTime()), expected);
        // QDateTime compares instants, so a result in UTC would pass the comparison above; its
        // kind has to be checked separately.
        if (parsed)
            QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("entities") << "&lt;b&gt;Match&amp;Go"
                                  << "<b>Match&Go";
        QTest::newRow("quotes") << "&quot;A&quot; &apos;B&apos;"
                                << "\"A\" 'B'";
        // Each entity is replaced once: the ampersand that comes out must not join with "lt;" to
        // make a second entity.
        QTest::newRow("ampersand last") << "&amp;lt;"
                                        << "&lt;";
        // The CDATA marks go only when they enclose the whole text, spaces around them aside; the
        // text inside is then trimmed as well.
        QTest::newRow("whole cdata") << "  <![CDATA[ Kids & <Co> ]]> "
                                     << "Kids & <Co>";
        // The no-break space and the em space count as space here, just like the line break.
        QTest::newRow("unicode spaces around cdata") << "\u00A0<![CDATA[ x ]]>\u2003\n"
                                                     << "x";
        QTest::newRow("unknown entity and lone ampersand") << "a &b; & &amp"
                                                           << "a &b; & &amp";
        // Unlike in strict XML, entities inside CDATA are replaced too.
        QTest::newRow("cdata entities replaced") << "<![CDATA[a &amp; b]]>"
                                                 << "a & b";
        // With other text before it the section is not unwrapped, and its marks stay in the title.
        QTest::newRow("cdata inside text stays") << "News <![CDATA[x]]>"
                                                 << "News <![CDATA[x]]>";
        // Only the five entities predefined by XML are replaced; named HTML ones and numeric ones
        // are left as they are.
        QTest::newRow("other entities stay") << "&nbsp;&#39;"
                                             << "&nbsp;&#39;";
    }
    void texts()
    {
        QFETCH(QString, raw);
        QFETCH(QString, text);
        QCOMPARE(xmlText(raw.toUtf8()), text);
    }

    // The expected values hold only for the Berlin zone set in main, where the clock changes on 31
    // March and 27 October 2024.
    void localTimesFollowTheZoneRules()
    {
        // One guide read with one zone look-up, across both changes of the clock in Berlin.
        const QList<std::pair<QString, QDateTime>> starts = {
            {"20240330120000", QDateTime(QDate(2024, 3, 30), QTime(12, 0))},
            {"20240331013000", QDateTime(QDate(2024, 3, 31), QTime(1, 30))},
            // The clock skips from 2:00 to 3:00: the skipped hour reads as the one after it.
            {"20240331023000", QDateTime(QDate(2024, 3, 31), QTime(3, 30))},
            {"20240331120000", QDateTime(QDate(2024, 3, 31), QTime(12, 0))},
            {"20241027010000", QDateTime(QDate(2024, 10, 27), QTime(1, 0))},
            {"20241027040000", QDateTime(QDate(2024, 10, 27), QTime(4, 0))},
            {"20241201120000", QDateTime(QDate(2024, 12, 1), QTime(12, 0))},
            {"20240701120000", QDateTime(QDate(2024, 7, 1), QTime(12, 0))}};
        QString text;
        for (const auto &[start, expected] : starts)
            text += programme(QString("start=\"%1\" stop=\"29991231000000\" channel=\"%1\"").arg(start), "");
        const ParsedGuide guide = parse(text);
        for (const auto &[start, expected] : starts) {
            // Guards the table itself: an invalid expected time would equal any other invalid one.
            QVERIFY(expected.isValid());
            const ProgrammeList list = guide.byChannelId.value(start);
            QCOMPARE(list.size(), 1);
            QCOMPARE(list.first().start(), expected);
            // The function for single times must agree with the guide reader, also in the skipped
            // hour.
            QCOMPARE(parseXmltvTime(start).value_or(QDateTime()), expected);
        }
    }

    // One guide with many traps: programmes out of order, a stop at or before the start, a start
    // that does not read, a channel without an id, one without programmes, and an element whose
    // name merely begins like channel.
    void guideByIdAndName()
    {
        const QString text =
            "<?xml version=\"1.0\"?><tv>"
            "<channel id=\"news.uk\"><display-name lang=\"en\">UK: City News HD</display-name></channel>"
            "<channel\n  id=\"kids\" x=\"1\"><display-name>Kids &amp; Co</display-name><display-name>Other</display-name></channel>"
            "<channel id=\"\"><display-name>No Id</display-name></channel>"
            "<channel id=\"cyr\"><display-name>Первый</display-name></channel>"
            "<channel id=\"noprog\"><display-name>Silent</display-name></channel>"
            "<channel lang='en' id='sq'><display-name>Single Quoted</display-name></channel>"
            "<channels id=\"x\"><display-name>Not a channel</display-name></channels>"
            + timed("news.uk", "Late", "20240105210000 +0000", "20240105220000 +0000")
            + timed("news.uk", "&lt;b&gt;Match&amp;Go") + timed("kids", "Kids")
            + timed("kids", "Star", "20240105200000 +0000", "20240105210000 +0000") + timed("cyr", "Новости")
            + timed("sq", "Quoted") + timed("news.uk", "Backwards", "20240105200000 +0000", "20240105190000 +0000")
            + timed("news.uk", "Empty", "20240105200000 +0000", "20240105200000 +0000")
            + timed("news.uk", "Bad time", "2024010520", "20240105210000 +0000")
            + programme("start=\"20240105190000\" stop=\"20240105200000\" channel=\"notitle\"", "<desc>x</desc>")
            + "</tv>";
        const ParsedGuide guide = parse(text);
        QCOMPARE(guide.fetchedAt, kNow);
        // Late comes first in the text but starts two hours after the other, so the list is sorted
        // by start. The three faulty programmes of this channel are gone.
        QCOMPARE(titles(guide.byChannelId.value("news.uk")), QStringList({"<b>Match&Go", "Late"}));
        // Guide titles are plain text: "Kids" and "Star" are valid base64 but stay.
        QCOMPARE(titles(guide.byChannelId.value("kids")), QStringList({"Kids", "Star"}));
        // No channel element declares this id, and the programme has no title; it is still kept
        // under its id, with an empty title.
        QCOMPARE(titles(guide.byChannelId.value("notitle")), QStringList({""}));
        // The name key drops the country prefix, the spaces, the HD mark and the capitals: "UK:
        // City News HD" becomes citynews.
        QCOMPARE(titles(guide.byName.value("citynews")), QStringList({"<b>Match&Go", "Late"}));
        // The first display name gives the key; the second one, Other, gives none.
        QCOMPARE(titles(guide.byName.value("kidsco")), QStringList({"Kids", "Star"}));
        // A channel without programmes gets no entry by name.
        QVERIFY(!guide.byName.contains("silent"));
        QVERIFY(!guide.byName.contains("notachannel"));
        // A display name of non-Latin letters has an empty key, which matches nothing.
        QVERIFY(!guide.byName.contains(""));
        // The three are citynews, kidsco and singlequoted, which rules out entries not checked by
        // name.
        QCOMPARE(guide.byName.size(), 3);
        const Programme first = guide.byChannelId.value("kids").first();
        QCOMPARE(first.start(), QDateTime(QDate(2024, 1, 5), QTime(19, 0), QTimeZone::utc()).toLocalTime());
        // A programme includes its start but not its stop, so two that follow each other never run
        // at the same moment.
        QVERIFY(first.endsAfter(first.start()) && first.hasStartedBy(first.start()) && !first.endsAfter(first.stop()));
        QCOMPARE(titles(guide.byName.value("singlequoted")), QStringList({"Quoted"}));
    }

    // Channel a is declared twice, and the later name holds. Channels b and c both fold to spor1,
    // and the one declared first keeps the key.
    void laterChannelReplacesNameAndFirstKeyWins()
    {
        const QString text = "<channel id=\"a\"><display-name>Old</display-name></channel>"
                             "<channel id=\"b\"><display-name>Spor 1</display-name></channel>"
                             "<channel id=\"c\"><display-name>Spor 1 HD</display-name></channel>"
                             "<channel id=\"a\"><display-name>New</display-name></channel>"
            + timed("a", "A") + timed("b", "B") + timed("c", "C");
        const ParsedGuide guide = parse(text);
        QVERIFY(!guide.byName.contains("old"));
        QCOMPARE(titles(guide.byName.value("new")), QStringList({"A"}));
        QCOMPARE(titles(guide.byName.value("spor1")), QStringList({"B"}));
    }

    // An empty expected channel means that the guide must hold no programme at all.
    void attributeRules_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("title");
        const QString body = "<title>T</title>";
        QTest::newRow("usual") << timed("c", "T") << "c"
                               << "T";
        for (const char *quote : {"\"", "'"}) {
            // The backtick stands for the quote under test, so the same attribute texts serve both
            // kinds.
            const auto quoted = [quote](const QString &attributes) { return QString(attributes).replace("`", quote); };
            const QString kind = quote[0] == '"' ? "double quotes" : "single quotes";
            QTest::addRow("%s, in order", qPrintable(kind))
                << programme(quoted("start=`20240105190000` stop=`20240105200000` channel=`c`"), body) << "c"
                << "T";
            QTest::addRow("%s, channel first", qPrintable(kind))
                << programme(quoted("channel=`c` start=`20240105190000` stop=`20240105200000`"), body) << "c"
                << "T";
            QTest::addRow("%s, stop first", qPrintable(kind))
                << programme(quoted("stop=`20240105200000` channel=`c` start=`20240105190000`"), body) << "c"
                << "T";
            QTest::addRow("%s, empty channel belongs to none", qPrintable(kind))
                << programme(quoted("channel=`` start=`20240105190000` stop=`20240105200000`"), body) << ""
                << "";
        }
        // A value ends only at the kind of quote that opened it, so the double quotes inside
        // belong to the id.
        QTest::newRow("quotes mixed, the other kind inside")
            << programme("start='20240105190000' stop=\"20240105200000\" channel='say \"hi\"'", body) << "say \"hi\""
            << "T";
        QTest::newRow("spaces around =") << programme(
            "start = \"20240105190000\"\nstop\t=\t'20240105200000' channel =\"c\"", body)
                                         << "c"
                                         << "T";
        QTest::newRow("other attributes between") << programme(
            "x=\"1\" start=\"20240105190000\" lang=\"tr\" stop=\"20240105200000\" y=\"2\" channel=\"c\" z", body)
                                                  << "c"
                                                  << "T";
        // The name xchannel ends in channel, so a plain text search would take its value by
        // mistake.
        QTest::newRow("no channel attribute")
            << programme("start=\"20240105190000\" stop=\"20240105200000\" xchannel=\"c\"", body) << ""
            << "";
        QTest::newRow("stop before start is skipped")
            << programme("start=\"20240105200000\" stop=\"20240105190000\" channel=\"c\"", body) << ""
            << "";
        // With the first start the programme would last two hours; the check for one hour in
        // attributeRules tells the two apart.
        QTest::newRow("a repeated attribute keeps its last value") << programme(
            "start=\"20240105180000\" start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\"", body)
                                                                   << "c"
                                                                   << "T";
        // The bad value wins because it comes last; the reader does not go back to the earlier one
        // that was sound.
        QTest::newRow("a last start that does not read skips it")
            << programme("start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\" start=\"bad\"", body) << ""
            << "";
        // The opening tag ends at the first > outside quotes, not at the one in the id.
        QTest::newRow("value may hold >")
            << programme("start=\"20240105190000\" stop=\"20240105200000\" channel=\"a>b\"", body) << "a>b"
            << "T";
        QTest::newRow("line breaks in body") << programme(
            "start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\"", "\n<title\nlang=\"x\">\nT\n</title>\n")
                                             << "c"
                                             << "T";
        // The title text closes its own element and opens a second one, which must be ignored.
        QTest::newRow("first title") << timed("c", "One</title><title>Two") << "c"
                                     << "One";
        // The element closes itself, so it must not run on into the next programme and take over
        // its title.
        QTest::newRow("empty element has no title")
            << QString("<programme start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\"/>") + timed("d", "D")
            << "c"
            << "";
        QTest::newRow("a longer element name is no programme") << QString(
            "<programmes start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\"><title>T</title></programmes>")
                                                               << ""
                                                               << "";
        // A programme counts only once its closing tag has been seen, even if its title is
        // complete.
        QTest::newRow("no closing tag") << QString(
            "<programme start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\"><title>T</title>")
                                        << ""
                                        << "";
    }
    void attributeRules()
    {
        QFETCH(QString, element);
        QFETCH(QString, channel);
        QFETCH(QString, title);
        const ParsedGuide guide = parse("<tv>" + element + "</tv>");
        if (channel.isEmpty()) {
            QVERIFY(guide.byChannelId.isEmpty());
            // Nothing more to check for this row; the statements below need a programme to look
            // at.
            return;
        }
        QCOMPARE(guide.byChannelId.value(channel).size(), 1);
        QCOMPARE(titles(guide.byChannelId.value(channel)), QStringList({title}));
        const Programme read = guide.byChannelId.value(channel).first();
        // Each kept row lasts from 19:00 to 20:00, so 3,600,000 milliseconds show that the right
        // start and stop were used.
        QCOMPARE(read.stopMs - read.startMs, 60 * 60 * 1000);
    }

    // Checks the start itself: the second of two values, read as local time since it has no zone.
    void startTimeOfTheStartAttribute()
    {
        const ParsedGuide guide = parse(
            programme("start=\"20240105180000\" start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\"", ""));
        QCOMPARE(guide.byChannelId.value("c").first().start(), QDateTime(QDate(2024, 1, 5), QTime(19, 0)));
    }

    // Each row repeats an opening that is never properly finished. A reader that searched to the
    // end of the text for each one would need billions of steps, so a slip shows as a run that
    // hardly ends; no time is asserted.
    void brokenInputStaysLinear_data()
    {
        QTest::addColumn<QString>("text");
        const QString opening = "<programme start=\"20240105190000\" stop=\"20240105200000\" channel=\"c\">";
        QTest::newRow("openings without >") << QString("<programme start=\"1\"").repeated(100000);
        QTest::newRow("openings in one tag") << QString("<programme start=\"\" stop=\"\"").repeated(50000) + ">";
        QTest::newRow("no closing tags") << opening.repeated(50000);
        QTest::newRow("channels without closing") << QString("<channel id=\"x\">").repeated(100000);
        // Here the repetition sits inside a single tag, so it is the attribute scan that has to
        // stay linear.
        QTest::newRow("one tag of many starts") << "<programme" + QString(" start=\"\"").repeated(100000) + ">";
    }
    void brokenInputStaysLinear()
    {
        QFETCH(QString, text);
        const QByteArray bytes = (text + timed("ok", "T")).toUtf8();
        // The broken text may swallow the sound programme after it, so none is allowed, but it
        // must not turn up twice.
        QVERIFY(parseXmltv(bytes, kNow).byChannelId.value("ok").size() <= 1);
        // In pieces the reader has to reach the same verdict on the broken text as in one go.
        QCOMPARE(contents(parseInChunks(bytes, 1000)), contents(parseXmltv(bytes, kNow)));
    }

    void anyCutReadsAsTheWhole()
    {
        // Mixes characters of one, two and four bytes, both kinds of quotes and an entity, so the
        // cuts fall in as many kinds of places as possible.
        const QByteArray bytes =
            QString("<?xml version=\"1.0\"?><tv>"
                    "<channel id='ru'><display-name>Первый 🎬 Kanal</display-name></channel>"
                    "<programme channel='ru' start='20240105190000 +0300' stop='20240105200000 +0300'>"
                    "<title>Новости 🎬 &amp; ещё</title></programme>"
                    "<programme start=\"20240105200000\" stop=\"20240105210000\" channel=\"ru\">"
                    "<title>Ночь</title></programme></tv>")
                .toUtf8();
        const QStringList whole = contents(parseXmltv(bytes, kNow));
        // Pins the uncut result first; otherwise the comparisons below could agree on the same
        // wrong reading.
        QCOMPARE(titles(parseXmltv(bytes, kNow).byChannelId.value("ru")), QStringList({"Новости 🎬 & ещё", "Ночь"}));
        // Every cut: inside multi-byte characters, names, values, openings and closing tags.
        for (qsizetype cut = 1; cut < bytes.size(); ++cut)
            QCOMPARE(contents(parseInPieces(bytes, {cut})), whole);
        // Byte by byte, so every opening, name and character is spread over several calls.
        QCOMPARE(contents(parseInChunks(bytes, 1)), whole);
        QCOMPARE(contents(parseInChunks(bytes, 3)), whole);
    }

    void elementLongerThanManyChunks()
    {
        // Each ü takes two bytes, so the element is over 600,000 bytes long and spans more than
        // 600 chunks. The title follows the description and can be read only if the whole element
        // is kept together.
        const QString description = "<desc>" + QString("ü").repeated(300000) + "</desc>";
        const QByteArray bytes = ("<tv>" + timed("a", "A")
                                  + programme("start=\"20240105200000\" stop=\"20240105210000\" channel=\"a\"",
                                              description + "<title>Long</title>")
                                  + timed("b", "B") + "</tv>")
                                     .toUtf8();
        const ParsedGuide guide = parseInChunks(bytes, 1000);
        QCOMPARE(titles(guide.byChannelId.value("a")), QStringList({"A", "Long"}));
        // The programme after the long one must still be found, so the reader has to pick up at
        // the right place.
        QCOMPARE(titles(guide.byChannelId.value("b")), QStringList({"B"}));
    }

    void generatedGuideParsesWhole()
    {
        fake::GuideShape shape;
        shape.seed = 9;
        shape.channels = 30;
        shape.programmesPerChannel = 40;
        shape.startUnix = 1704412800;
        shape.minBytes = 2 * 1024 * 1024;
        const std::string text = fake::generateXmltv(shape);
        // The generator fills up to exactly the requested size, here 2,097,152 bytes.
        QCOMPARE(text.size(), size_t(shape.minBytes));
        // The same shape must give the same text, or a failure could not be repeated.
        QCOMPARE(text, fake::generateXmltv(shape));
        const ParsedGuide guide = parseXmltv(QByteArray::fromStdString(text), kNow);
        // Cuts the two mebibytes into 32 pieces of 64 KiB.
        QCOMPARE(contents(parseInChunks(QByteArray::fromStdString(text), 65536)), contents(guide));
        QCOMPARE(guide.byChannelId.size(), 30);
        int programmes = 0;
        for (const ProgrammeList &list : guide.byChannelId) {
            programmes += list.size();
            // Each programme begins when the one before it ends, so a lost or misplaced one shows
            // up as a gap.
            for (qsizetype i = 1; i < list.size(); ++i)
                QVERIFY(list[i - 1].stopMs == list[i].startMs);
        }
        // 30 channels with 40 programmes each; none may be dropped or counted twice.
        QCOMPARE(programmes, 1200);
        // Names in Cyrillic and Arabic fold to no key and stay out of the name map.
        QVERIFY(guide.byName.size() > 0 && guide.byName.size() < 30);
        // Shorter keys would be too weak to match a channel by name, so none may appear.
        for (const QString &key : guide.byName.keys())
            QVERIFY(key.size() >= 2);
    }
};

// Written out instead of using the Qt Test macro, because the zone has to be set before the
// application and the tests start. Without it the expected local times would depend on the
// machine.
int main(int argc, char **argv)
{
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    XmltvParserTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_xmltv_parser.moc"
