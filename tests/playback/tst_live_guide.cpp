/*
 * Drives the live player's guide panel against a local fake provider and checks which of two
 * sources fills it: the account guide from /xmltv.php or the short guide from get_short_epg. A
 * test scripts the server first and then calls open(), which builds and starts the screen state
 * and hands back its guide. The panel fills asynchronously, so results are awaited with the QTRY
 * macros, while short real waits show that nothing further happens. The server's request counts
 * tell a cached answer from a fetched one. Minutes and hours pass through the fixture's clock and
 * timers, not by waiting.
 */
#include "data/xtream_client.h"
#include "live_fixture.h"
#include "playback/live_player_screen_state.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <fake_provider_server.h>

namespace tovik {

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

// A programme placed relative to the moment the test calls now: {"Noon", -30, 30} began half an
// hour ago and is half over.
struct Slot {
    QString title;
    qint64 fromMinutes;  // from now
    // Also from now; below zero the programme has already ended.
    qint64 toMinutes;
};

// A short-guide answer with base64 titles, as providers send them.
std::string shortGuideAnswer(const QDateTime &now, const QList<Slot> &entries)
{
    QJsonArray listings;
    for (const Slot &slot : entries) {
        // Unix time in seconds: with fromMinutes at -10 the start is now minus 600. The numbers go
        // into the answer as JSON strings.
        const qint64 start = now.toSecsSinceEpoch() + slot.fromMinutes * 60;
        const qint64 stop = now.toSecsSinceEpoch() + slot.toMinutes * 60;
        // The base64 is made from the UTF-8 bytes, so titles outside Latin-1 survive; its own
        // output is plain ASCII, which fromLatin1 takes without loss.
        listings.append(QJsonObject{{"title", QString::fromLatin1(slot.title.toUtf8().toBase64())},
                                    {"start_timestamp", QString::number(start)},
                                    {"stop_timestamp", QString::number(stop)}});
    }
    return QJsonDocument(QJsonObject{{"epg_listings", listings}}).toJson().toStdString();
}

// An account guide with programmes for the guide channel "news.one".
std::string accountGuide(const QDateTime &now, const QList<Slot> &entries)
{
    // The digits must be in UTC because the offset behind them is fixed at +0000; local time would
    // shift the programmes on a machine in another zone.
    const auto time = [&now](qint64 minutes) {
        return now.toUTC().addSecs(minutes * 60).toString("yyyyMMddHHmmss") + " +0000";
    };
    QString text =
        "<?xml version=\"1.0\"?><tv><channel id=\"news.one\"><display-name>News One</display-name></channel>";
    // Titles go into the XML unescaped, so a slot's title must not contain & or <. The three
    // values are filled in by one arg() call, so a %1 inside a title would not be replaced again.
    for (const Slot &slot : entries)
        text += QString("<programme start=\"%1\" stop=\"%2\" channel=\"news.one\"><title>%3</title></programme>")
                    .arg(time(slot.fromMinutes), time(slot.toMinutes), slot.title);
    return (text + "</tv>").toStdString();
}

// The section with one item changed.
CatalogSection withItem(CatalogSection section, int index, const std::function<void(CatalogItemFields &)> &change)
{
    // The fields are copied out, changed and built into a new item. Only the pointer in this
    // by-value section is replaced, so the item in the caller's section keeps its old fields. The
    // index must name an existing item.
    CatalogItemFields item = section.items.at(index)->fields();
    change(item);
    section.items[index] = makeItem(item);
    return section;
}

// Keeps the guide's order, so a single comparison checks both which programmes are shown and how
// they are sorted.
QStringList titlesOf(const ProgrammeList &programmes)
{
    QStringList titles;
    for (const Programme &programme : programmes)
        titles.append(programme.title);
    return titles;
}

}  // namespace

class LiveGuideTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LiveFixture> m_f;
    // New for each test, so requests counted in one test do not carry over into the next.
    std::unique_ptr<fake::FakeProviderServer> m_server;
    // Made by open() and not by init(), so that a test can set answers, faults and account kind
    // before the first request goes out.
    std::unique_ptr<LivePlayerScreenState> m_state;

    // Needs the server running, since its base address goes into the profile. The id has to match
    // the one open() gives the state.
    Profile account(ProfileKind kind = ProfileKind::xtream) const
    {
        Profile profile;
        profile.id = QStringLiteral("7");
        profile.name = QStringLiteral("Home");
        profile.kind = kind;
        profile.server = QString::fromStdString(m_server->baseUrl());
        profile.username = QStringLiteral("user");
        profile.password = QStringLiteral("pass");
        // Kinds other than xtream also get a playlist address, on the same local server.
        if (kind != ProfileKind::xtream)
            profile.m3uUrl = profile.server + QStringLiteral("/playlist.m3u");
        return profile;
    }

    // The account is saved before start() because the state is told only the profile id and has to
    // find the rest in the store. The guide returned is reached through m_state, so it must not be
    // used after another open() or after cleanup().
    LiveGuide &open(const CatalogSection &section, const QString &start, ProfileKind kind = ProfileKind::xtream)
    {
        UserDataStore store = m_f->userData();
        store.saveAccount(account(kind));
        m_state = std::make_unique<LivePlayerScreenState>(m_f->services(), *m_f->parental, m_f->guides);
        m_state->setProfileId(QStringLiteral("7"));
        m_state->setSection(section);
        m_state->setStartChannelId(start);
        m_state->start();
        return *m_state->guide();
    }

    // Returns the item from the state's own lists, not from the section the test built; null if
    // the id is not there.
    CatalogItemPtr channel(const QString &id) const
    {
        // The loop binds to a member of the section returned by value(), which keeps that
        // temporary alive until the loop ends.
        for (const CatalogItemPtr &item : m_state->liveLists().value<CatalogSection>().items) {
            if (item->id() == id)
                return item;
        }
        return {};
    }

    // Counts over all streams together, so a test that visits two channels expects the sum.
    int shortGuideRequests() const { return m_server->requestCount("get_short_epg"); }
    // Looks the expected message up by its key, so the tests do not depend on its wording or
    // language.
    QString text(const char *key) const { return tovik::tr(QString::fromLatin1(key)); }

    // The account guide answers 500, so only the short guide can fill the panel.
    void withoutAccountGuide() { m_server->addFault({.match = "/xmltv.php", .status = 500}); }

private slots:
    void init()
    {
        m_f = std::make_unique<test::LiveFixture>();
        // The guide-file service is not asked: its tests are elsewhere.
        SettingsService::instance().loadSettings(*m_f->prefs, m_f->secure);
        // The settings service is one object for the whole process. It is loaded from this test's
        // fixture first and the switch is set on top of that.
        SettingsService::instance().setValue(setting::outsideGuide, false);
        m_server = std::make_unique<fake::FakeProviderServer>();
        // If this fails, Qt Test does not run the test function that follows.
        QVERIFY(m_server->start());
    }
    void cleanup()
    {
        // Taken down in the reverse order of building: the state uses the fixture's services and
        // asks the server, so it goes before both.
        m_state.reset();
        m_server.reset();
        m_f.reset();
    }

    void theLoadedGuideIsShownWhenItHasTheChannelOnNow()
    {
        const QDateTime now = m_f->clock.now();
        m_server->setPathBody("/xmltv.php",
                              accountGuide(now, {{"Morning", -120, -30}, {"Noon", -30, 30}, {"Later", 30, 90}}), 200,
                              "application/xml");
        // An answer is ready here too, so a panel that wrongly took the short guide would show
        // "Short" and fail the comparison below.
        m_server->setActionBody("get_short_epg", shortGuideAnswer(now, {{"Short", -10, 50}}));
        // Only item 2 is tied to the guide channel "news.one"; the row of live_0 is used further
        // down as the one without a programme.
        const CatalogSection section = withItem(
            test::liveSection(4), 2, [](CatalogItemFields &item) { item.epgChannelId = QStringLiteral("news.one"); });
        LiveGuide &guide = open(section, QStringLiteral("live_2"));

        QTRY_COMPARE(titlesOf(guide.programmes()), (QStringList{"Morning", "Noon", "Later"}));
        QVERIFY(!guide.isLoading());
        QVERIFY(guide.message().isEmpty());
        LiveGuideListModel *rows = guide.rows();
        QCOMPARE(rows->data(rows->index(1), LiveGuideListModel::CurrentRole), QVariant(true));
        QCOMPARE(rows->data(rows->index(0), LiveGuideListModel::CurrentRole), QVariant(false));
        // "Noon" runs from -30 to 30 minutes, so 30 of its 60 minutes are over.
        QCOMPARE(rows->data(rows->index(1), LiveGuideListModel::ProgressRole).toDouble(), 0.5);
        QCOMPARE(rows->data(rows->index(1), LiveGuideListModel::TimesRole).toString(),
                 now.addSecs(-30 * 60).toString("HH:mm") + " - " + now.addSecs(30 * 60).toString("HH:mm"));
        // Row 1 is the programme on now. The row stays on offer until markScrolled(), after which
        // the guide answers -1.
        QCOMPARE(guide.rowToScrollTo(), 1);
        guide.markScrolled();
        // Channel rows show what the loaded guide has on now; the short guide is not asked for them.
        LiveChannelListModel *channels = m_state->channels();
        QTRY_COMPARE(channels->data(channels->index(2), LiveChannelListModel::NowTitleRole).toString(), "Noon");
        QCOMPARE(channels->data(channels->index(0), LiveChannelListModel::NowTitleRole).toString(), QString());
        QCOMPARE(guide.rowToScrollTo(), -1);

        // Coming back to the channel takes the loaded guide again, without a request.
        const int asked = shortGuideRequests();
        m_state->switchChannel(channel("live_2"));
        // Compared with the count taken just before the switch, so a short guide request made
        // earlier does not matter. There is no waiting here: the loaded guide has to be in place
        // when switchChannel() returns.
        QCOMPARE(shortGuideRequests(), asked);
        QCOMPARE(guide.programmes().size(), 3);
        // Its rows came anew, so they are brought to the programme on now again.
        QCOMPARE(guide.rowToScrollTo(), 1);
    }

    void aLoadedGuideWithNothingOnNowLeavesTheChannelToTheShortGuide()
    {
        const QDateTime now = m_f->clock.now();
        // The only programme ran from 25 to 24 hours ago, so the account guide knows the channel
        // but has nothing on now.
        m_server->setPathBody("/xmltv.php", accountGuide(now, {{"Yesterday", -1500, -1440}}), 200, "application/xml");
        m_server->setActionBody("get_short_epg", shortGuideAnswer(now, {{"Short now", -10, 50}}));
        const CatalogSection section = withItem(
            test::liveSection(4), 1, [](CatalogItemFields &item) { item.epgChannelId = QStringLiteral("news.one"); });
        LiveGuide &guide = open(section, QStringLiteral("live_1"));
        QTRY_COMPARE(titlesOf(guide.programmes()), QStringList{"Short now"});
        // Once the account guide is in, the channel is shown again from the short guide's cache.
        QTRY_VERIFY(m_server->requestCount("/xmltv.php") == 1);
        // The request count rises before the answer has been handled, so this leaves time for the
        // account guide to arrive and possibly disturb the panel.
        QTest::qWait(50);
        QCOMPARE(titlesOf(guide.programmes()), QStringList{"Short now"});
        // Still one request, although the channel was shown twice: the second showing used the
        // kept answer.
        QCOMPARE(shortGuideRequests(), 1);
    }

    void theShortGuideIsKeptForFifteenMinutesPerStream()
    {
        withoutAccountGuide();
        const QDateTime now = m_f->clock.now();
        m_server->setActionBody("get_short_epg",
                                shortGuideAnswer(now, {{"News at noon", -10, 50}, {"Weather", 50, 60}}));
        LiveGuide &guide = open(test::liveSection(4), QStringLiteral("live_0"));
        // Checked before the event loop runs again, so the answer cannot have arrived yet. While
        // loading, the panel has no message.
        QVERIFY(guide.isLoading());
        QCOMPARE(guide.message(), QString());
        QTRY_COMPARE(titlesOf(guide.programmes()), (QStringList{"News at noon", "Weather"}));
        QVERIFY(!guide.isLoading());
        QCOMPARE(shortGuideRequests(), 1);

        // The server gives the same answer for both streams, but live_1 is still asked for
        // separately, which makes two requests.
        m_state->switchChannel(channel("live_1"));
        QTRY_VERIFY(!guide.isLoading());
        // At 14 minutes the answer for live_0 is still good: it is shown at once and the count
        // stays at two.
        m_f->clock.advanceMs(14 * kMinuteMs);
        m_state->switchChannel(channel("live_0"));
        QVERIFY(!guide.isLoading());
        QCOMPARE(titlesOf(guide.programmes()), (QStringList{"News at noon", "Weather"}));
        QCOMPARE(shortGuideRequests(), 2);

        // Exactly 15 minutes have now passed since live_0 was asked for, and that is already too
        // old. A third request goes out.
        m_f->clock.advanceMs(1 * kMinuteMs);
        m_state->switchChannel(channel("live_0"));
        QVERIFY(guide.isLoading());
        QTRY_COMPARE(shortGuideRequests(), 3);
        QTRY_VERIFY(!guide.isLoading());
    }

    void whatThePanelSaysWithoutProgrammes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("streamId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Whether the short guide may be requested at all. The empty answer and the missing stream
        // id show the same message, so only this column tells them apart.
        QTest::addColumn<bool>("asked");
        QTest::newRow("an empty answer") << int(ProfileKind::xtream) << "0" << 200 << "live_player_no_guide_channel"
                                         << true;
        QTest::newRow("a failed request")
            << int(ProfileKind::xtream) << "0" << 500 << "live_player_guide_could_not_fetched" << true;
        QTest::newRow("no stream id") << int(ProfileKind::xtream) << "" << 200 << "live_player_no_guide_channel"
                                      << false;
        QTest::newRow("a playlist account")
            << int(ProfileKind::m3uUrl) << "0" << 200 << "live_player_kind_list_carries_no_guide" << false;
    }
    void whatThePanelSaysWithoutProgrammes()
    {
        QFETCH(int, kind);
        QFETCH(QString, streamId);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, asked);
        withoutAccountGuide();
        // A status other than 200 is produced by a fault; otherwise the answer is well formed but
        // lists no programmes.
        if (status != 200)
            m_server->addFault({.match = "get_short_epg", .status = status});
        else
            m_server->setActionBody("get_short_epg", R"({"epg_listings":[]})");
        const CatalogSection section =
            withItem(test::liveSection(2), 0, [&streamId](CatalogItemFields &item) { item.streamId = streamId; });
        LiveGuide &guide = open(section, QStringLiteral("live_0"), ProfileKind(kind));
        QTRY_VERIFY(!guide.isLoading());
        QTRY_COMPARE(guide.message(), text(message.toLatin1()));
        QVERIFY(guide.isEmpty());
        // Gives an unwanted request time to reach the server before the count is read; without it
        // the rows expecting none could pass too early.
        QTest::qWait(50);
        const int requests = shortGuideRequests();
        // Only whether there was a request is checked, not how many.
        QCOMPARE(requests > 0, asked);
        if (status != 200) {
            // A failure is not kept: coming back asks again.
            m_state->switchChannel(channel("live_0"));
            QTRY_VERIFY(shortGuideRequests() > requests);
        }
    }

    void onlyTheNewestChannelsGuideIsShownAndBothAnswersAreKept()
    {
        withoutAccountGuide();
        // The provider's own live section, so that each stream has its own short guide.
        XtreamClient client;
        Profile profile = account();
        // A separate client fetches the section and both short guides beforehand, to learn which
        // titles the panel should show later.
        const CatalogSection section = test::await(client.fetchKind(profile, CatalogMode::live));
        const CatalogItemPtr first = section.items.at(0), second = section.items.at(1);
        const QStringList firstTitles = titlesOf(test::await(client.shortEpg(profile, first->streamId())));
        const QStringList secondTitles = titlesOf(test::await(client.shortEpg(profile, second->streamId())));
        // If both streams had the same titles, a late answer overwriting the panel would go
        // unnoticed.
        QVERIFY(!firstTitles.isEmpty() && firstTitles != secondTitles);
        // Includes the two requests the client above has just made, so the expectations below are
        // relative to it.
        const int before = shortGuideRequests();

        m_server->addFault({.match = "get_short_epg", .delayMs = 600});
        LiveGuide &guide = open(section, first->id());
        // The first request has to be at the server before the delay is lifted, or it would be
        // answered without it.
        QTRY_COMPARE(shortGuideRequests(), before + 1);
        // This removes the account guide's fault along with the delay, so that one is set again on
        // the next line.
        m_server->clearFaults();
        withoutAccountGuide();
        m_state->switchChannel(second);
        QTRY_COMPARE(titlesOf(guide.programmes()), secondTitles);
        QTRY_COMPARE(shortGuideRequests(), before + 2);
        // Longer than the 600 ms delay, so the first channel's answer arrives while the second
        // channel is shown.
        QTest::qWait(900);  // the first answer comes in late
        QCOMPARE(titlesOf(guide.programmes()), secondTitles);
        QVERIFY(!guide.isLoading());

        // The late answer was not shown but was kept: its titles are there at once, and the total
        // stays at two requests.
        m_state->switchChannel(first);
        QCOMPARE(titlesOf(guide.programmes()), firstTitles);
        QCOMPARE(shortGuideRequests(), before + 2);
    }

    void theTickAsksAgainOnlyWhenTheGuideHasNothingOnNowOrToCome_data()
    {
        QTest::addColumn<qint64>("fromMinutes");
        QTest::addColumn<qint64>("toMinutes");
        // The total including the request made on opening, so 1 means the tick asked nothing and 2
        // means it asked once more.
        QTest::addColumn<int>("requests");
        QTest::newRow("on now") << qint64(-10) << qint64(10) << 1;
        QTest::newRow("still to come") << qint64(5) << qint64(65) << 1;
        // A programme that ended a minute ago is still listed, but leaves nothing on now or to
        // come.
        QTest::newRow("all over") << qint64(-60) << qint64(-1) << 2;
    }
    void theTickAsksAgainOnlyWhenTheGuideHasNothingOnNowOrToCome()
    {
        QFETCH(qint64, fromMinutes);
        QFETCH(qint64, toMinutes);
        QFETCH(int, requests);
        withoutAccountGuide();
        m_server->setActionBody("get_short_epg",
                                shortGuideAnswer(m_f->clock.now(), {{"Only", fromMinutes, toMinutes}}));
        LiveGuide &guide = open(test::liveSection(2), QStringLiteral("live_0"));
        QTRY_COMPARE(guide.programmes().size(), 1);
        m_f->timers.advance(30 * 1000);
        QTRY_COMPARE(shortGuideRequests(), requests);
        // Where one request is expected, the check above passes immediately; a second one sent by
        // the tick would show up only after this wait.
        QTest::qWait(50);
        QCOMPARE(shortGuideRequests(), requests);
        QTRY_VERIFY(!guide.isLoading());
    }

    void anAccountGuidePastItsLifetimeIsLoadedAgainOnTheTick()
    {
        withoutAccountGuide();
        m_server->setActionBody("get_short_epg", shortGuideAnswer(m_f->clock.now(), {{"Only", -5, 55}}));
        LiveGuide &guide = open(test::liveSection(2), QStringLiteral("live_0"));
        QTRY_COMPARE(m_server->requestCount("/xmltv.php"), 1);
        QTRY_COMPARE(guide.programmes().size(), 1);
        m_f->timers.advance(30 * 1000);
        QTest::qWait(50);
        // The load answered with 500, yet the next tick does not repeat it: a failed load also has
        // to wait for its time to run out.
        QCOMPARE(m_server->requestCount("/xmltv.php"), 1);
        // Three hours, against the 30 seconds above.
        m_f->timers.advance(3 * 60 * kMinuteMs);
        QTRY_COMPARE(m_server->requestCount("/xmltv.php"), 2);
    }

    void leavingEndsTheRequestAndTheTick()
    {
        withoutAccountGuide();
        m_server->addFault({.match = "get_short_epg", .delayMs = 400});
        LiveGuide &guide = open(test::liveSection(2), QStringLiteral("live_0"));
        QTRY_COMPARE(shortGuideRequests(), 1);
        m_state->leave();
        // Longer than the 400 ms delay, so an answer that was still being listened for would have
        // ended the loading state.
        QTest::qWait(600);
        QVERIFY(guide.isLoading());  // frozen as it was left
        // Twice the 30 seconds after which the tick acts in the tests above. The state still
        // exists here, so it is leave() that stopped the tick, not destruction.
        m_f->timers.advance(60 * 1000);
        QCOMPARE(shortGuideRequests(), 1);
    }
};

}  // namespace tovik

// Provides main() for this test program. The moc output is included below it because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(tovik::LiveGuideTest)
#include "tst_live_guide.moc"
