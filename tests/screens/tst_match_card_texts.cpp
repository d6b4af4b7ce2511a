/*
 * Pins down the wording and colours of match cards. The first tests call the text functions
 * directly with hand-made events; the last one puts two events through the list model and reads
 * the finished cards back. Start times and the current time are fixed values, so no result depends
 * on the day of the run. The language is set to English once before the tests, because some
 * expected texts are translated.
 */
#include "core/translator.h"
#include "screens/home_texts.h"
#include "screens/sport_event_list_model.h"

#include <QDir>
#include <QtTest>

// Lets a whole event be a column of test data and be fetched by type. It has to stand outside any
// namespace.
Q_DECLARE_METATYPE(tovik::SportEvent)

using namespace tovik;

namespace {

// A one-digit day and month show whether the numeric date pads them: 05.03.2026.
const QDateTime kStart(QDate(2026, 3, 5), QTime(20, 45));

// Channels and the matched channel stay empty, so an event is not broadcast until a test adds
// them.
SportEvent sportEvent(const QString &home, const QString &away, const QString &name, const QString &league,
                      const QString &sport = QStringLiteral("Football"))
{
    SportEvent e;
    e.homeName = home;
    e.awayName = away;
    e.name = name;
    e.league = league;
    e.sport = sport;
    e.start = kStart;
    return e;
}

}  // namespace

class MatchCardTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(QDir(qEnvironmentVariable("TOVIK_ASSETS_DIR")).filePath("l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
    }
    void titleAndSubtitle_data();
    void titleAndSubtitle();
    void dateAndChannels();
    void cardsByStatus_data();
    void cardsByStatus();
};

// The title is the two teams, else the event's name, else its league. The subtitle is the league,
// or the sport when the league is empty or already used as the title.
void MatchCardTextsTest::titleAndSubtitle_data()
{
    QTest::addColumn<SportEvent>("event");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    // Two teams win over the name: "A v B" is not shown.
    QTest::newRow("both teams") << sportEvent("A", "B", "A v B", "Premier") << "A - B"
                                << "Premier";
    QTest::newRow("name equal to its league") << sportEvent("", "", "Derby Cup", "Derby Cup") << "Derby Cup"
                                              << "Football";
    // One team is not enough for a pairing, so the name is used and "A" does not appear.
    QTest::newRow("one team only") << sportEvent("A", "", "Grand Prix", "F1", "Motor") << "Grand Prix"
                                   << "F1";
    QTest::newRow("league only") << sportEvent("", "", "", "Open", "Tennis") << "Open"
                                 << "Tennis";
    // The sport does not move up into the title, which stays empty.
    QTest::newRow("nothing but a sport") << sportEvent("", "", "", "", "Golf") << ""
                                         << "Golf";
}

void MatchCardTextsTest::titleAndSubtitle()
{
    QFETCH(SportEvent, event);
    QTEST(matchTitle(event), "title");
    QTEST(matchSubtitle(event), "subtitle");
}

void MatchCardTextsTest::dateAndChannels()
{
    SportEvent e = sportEvent("A", "B", "", "Premier");
    QCOMPARE(matchTimeText(e), QStringLiteral("20:45"));
    QCOMPARE(matchDateText(e, QStringLiteral("numeric")), QStringLiteral("05.03.2026 · 20:45"));
    QCOMPARE(matchDateText(e, QStringLiteral("short")), QStringLiteral("Mar 05 · 20:45"));
    // Day, hour and minute are below ten here, so a lost zero would show as 1 or 7:5.
    e.start = QDateTime(QDate(2026, 5, 1), QTime(7, 5));
    QCOMPARE(matchDateText(e, QStringLiteral("short")), QStringLiteral("May 01 · 07:05"));

    QCOMPARE(matchChannelsText(e), QStringLiteral("Not broadcast"));
    e.channels = {QStringLiteral("Sport 1"), QStringLiteral("Sport 2 HD")};
    QCOMPARE(matchChannelsText(e), QStringLiteral("Sport 1 • Sport 2 HD"));
}

void MatchCardTextsTest::cardsByStatus_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QColor>("stripe");

    // A tennis match: the red stripe and badge while it runs, the tennis yellow before and after.
    QTest::newRow("upcoming") << kStart.addSecs(-60) << false << QColor::fromRgba(0xFFEAB308);
    // Ten minutes after the start.
    QTest::newRow("live") << kStart.addSecs(600) << true << QColor::fromRgba(0xFFE4141F);
    QTest::newRow("finished") << kStart.addDays(1) << false << QColor::fromRgba(0xFFEAB308);
}

void MatchCardTextsTest::cardsByStatus()
{
    QFETCH(QDateTime, now);
    // The sport is spelled "Tenis" and must still get the tennis colour.
    SportEvent tennis = sportEvent("Ana", "Bea", "", "Open", QStringLiteral("Tenis"));
    SportEvent matched = sportEvent("C", "D", "", "League");
    CatalogItemFields channel;
    channel.name = QStringLiteral("Sport 1");
    // A matched event carries a catalogue item as well as the channel's name; the tennis event has
    // neither.
    matched.channel = makeItem(channel);
    matched.channels = {QStringLiteral("Sport 1")};

    SportEventListModel model;
    // The time is handed in, so the status follows the row's value and not the clock.
    model.setEvents({tennis, matched}, now, QStringLiteral("short"));
    QCOMPARE(model.count(), 2);
    const QVariantMap card = model.cardAt(0);
    QCOMPARE(card.value("title").toString(), QStringLiteral("Ana - Bea"));
    QTEST(card.value("live").toBool(), "live");
    QTEST(card.value("stripeColor").value<QColor>(), "stripe");
    QCOMPARE(card.value("matched").toBool(), false);
    QCOMPARE(card.value("channelsText").toString(), QStringLiteral("Not broadcast"));
    QCOMPARE(model.cardAt(1).value("matched").toBool(), true);
    QCOMPARE(model.cardAt(1).value("channelsText").toString(), QStringLiteral("Sport 1"));
}

// Colours and the list model work without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(MatchCardTextsTest)
#include "tst_match_card_texts.moc"
