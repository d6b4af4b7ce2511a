/*
 * Runs an XtreamClient against fake HTTP servers and checks what it sends, what it returns and how
 * it fails. The fixture supplies the fake provider, the account and the settings; a test scripts
 * an answer or a fault first, starts a request and then waits on the returned future. Failures are
 * compared by their translated message, so the expected texts come from the same lookup the
 * client's users see. Tests that need control over how bytes arrive or stop point a copy of the
 * account at a special server instead. A fresh fixture and client for every test keep settings,
 * faults and request counts from leaking between tests.
 */
#include "chunked_stream_server.h"
#include "data/xtream_client.h"
#include "gzip_bomb.h"
#include "support/test_support.h"
#include "trickle_server.h"
#include "xtream_test_fixture.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <QJsonDocument>

// QTest::addColumn refuses a type unknown to the meta-type system at compile time, and
// statusTable_data stores a Fault in a column. The macro has to stand outside every namespace and
// before that use.
Q_DECLARE_METATYPE(tovik::fake::Fault)

using namespace tovik;
using test::providerMessage;
using test::text;

namespace {

// A port on 127.0.0.1 that nothing listens on.
quint16 refusedPort()
{
    QTcpServer probe;
    // No port is given, so the system picks a free one. The number has to be read while the probe
    // still listens; its destructor then closes the port as the function returns.
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Lets JSON be written without escaping its quotes: j("{'a':1}") gives {"a":1}. Every single quote
// is replaced, so a text can't hold an apostrophe. A backslash before the quote survives and turns
// into an escaped double quote inside the JSON text.
QByteArray j(const char *json)
{
    return QByteArray(json).replace('\'', '"');
}

// Reads each request, answers its first bytes and drops the connection.
class DroppingServer : public QTcpServer {
public:
    // Listening starts in the constructor, on a port the system picks, so address() is usable as
    // soon as the object exists. An empty sent text means the connection closes without a single
    // byte of answer.
    explicit DroppingServer(QByteArray sent) : m_sent(std::move(sent)) { listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    int requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr handle) override
    {
        // The server is the parent, so sockets still open when a test ends are deleted with it;
        // the others delete themselves once disconnected.
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // The end of the request head is looked for in the bytes of this read alone. Counting
            // here, rather than on connecting, means a connection that carries no request doesn't
            // raise the number the tests compare.
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            ++m_requests;
            socket->write(m_sent);
            // disconnectFromHost() sends what is still waiting to be written before it closes, so
            // the client receives the whole of m_sent and then the drop.
            socket->disconnectFromHost();
        });
    }

private:
    QByteArray m_sent;
    int m_requests = 0;
};

}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// again for each row of a _data() table. Requests are asynchronous; test::await and
// test::awaitFailure turn their futures into a value or an exception that can be compared.
class XtreamClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::XtreamFixture> m_fixture;
    // Built from the fixture's settings, so it is declared after the fixture and is destroyed
    // before it.
    std::unique_ptr<XtreamClient> m_client;

    fake::FakeProviderServer &server() { return m_fixture->server(); }
    Profile profile() const { return m_fixture->profile(); }

    // Scripts the body for one API action in place of the generated one. It has to be called
    // before the request it is meant for.
    void answer(const char *action, const QByteArray &body) { server().setActionBody(action, body.toStdString()); }

    CatalogSection fetch(CatalogMode mode) { return test::await(m_client->fetchKind(profile(), mode)); }

private slots:
    // Set once for the whole run, because the language belongs to the shared Translator and not to
    // the fixture that init() rebuilds.
    void initTestCase() { Translator::instance().setLanguage("en"); }

    void init()
    {
        m_fixture = std::make_unique<test::XtreamFixture>();
        m_client = std::make_unique<XtreamClient>(m_fixture->settings());
    }

    void cleanup()
    {
        // The client goes first, while the settings and the server it was working with still
        // exist.
        m_client.reset();
        m_fixture.reset();
    }

    // The other tests compare a message with text(key). If a key had no translation and came back
    // as itself, both sides could hold the bare key and still match, so these keys are checked
    // here on their own.
    void messagesHaveEnglishTexts()
    {
        for (const char *key : {"xtream_api_server_could_not_reached_check", "xtream_api_wrong_username_password",
                                "xtream_api_provider_taking_too_many_requests"})
            QVERIFY2(text(key) != QLatin1StringView(key), key);
    }

    void checkLoginAgainstTheAccount()
    {
        const QJsonObject answer = test::await(m_client->checkLogin(profile()));
        QCOMPARE(answer.value("user_info").toObject().value("auth").toInt(), 1);

        // profile() returns a copy, so changing the password leaves the fixture's account as it
        // was.
        Profile wrong = profile();
        wrong.password = "other";
        QCOMPARE(providerMessage(test::awaitFailure(m_client->checkLogin(wrong))),
                 text("xtream_api_wrong_username_password"));
    }

    // Only a numeric zero in auth counts as a refusal, written as 0 or 0.0. The text '0', a null,
    // a missing auth and a user_info of another type all let the login pass. An answer that isn't
    // an object at the top gives the message for an unexpected answer, not the one for a wrong
    // password.
    void checkLoginAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");  // empty: passes
        QTest::newRow("auth 0") << j("{'user_info':{'auth':0}}") << text("xtream_api_wrong_username_password");
        QTest::newRow("auth 0.0") << j("{'user_info':{'auth':0.0}}") << text("xtream_api_wrong_username_password");
        QTest::newRow("auth text 0") << j("{'user_info':{'auth':'0'}}") << QString();
        QTest::newRow("auth 1") << j("{'user_info':{'auth':1}}") << QString();
        QTest::newRow("auth missing") << j("{'user_info':{'status':'Active'}}") << QString();
        QTest::newRow("auth null") << j("{'user_info':{'auth':null}}") << QString();
        QTest::newRow("user_info not an object") << j("{'user_info':[0]}") << QString();
        QTest::newRow("no user_info") << j("{'server_info':{}}") << QString();
        QTest::newRow("array answer") << j("[{'user_info':{'auth':1}}]")
                                      << text("xtream_api_server_sent_something_unexpected_make");
        QTest::newRow("number answer") << j("1") << text("xtream_api_server_sent_something_unexpected_make");
    }

    void checkLoginAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        answer("", body);
        // A login that passes hands back the whole answer unchanged, which is why the result is
        // compared with the parsed body and not just with one field.
        if (failure.isEmpty())
            QCOMPARE(test::await(m_client->checkLogin(profile())), QJsonDocument::fromJson(body).object());
        else
            QCOMPARE(providerMessage(test::awaitFailure(m_client->checkLogin(profile()))), failure);
    }

    // The user name and password are full of characters that have a meaning in a URL. Sent
    // unescaped, the & would end the parameter, the # would cut off the rest and the + would be
    // read as a space, so the server would see another account.
    void credentialsReachTheServerAsTyped()
    {
        fake::ProviderOptions options;
        options.user = "a+b&c d";
        options.password = "p/w=%ü?#";
        m_fixture = std::make_unique<test::XtreamFixture>(options);
        m_client = std::make_unique<XtreamClient>(m_fixture->settings());
        const QJsonObject answer = test::await(m_client->checkLogin(profile()));
        QCOMPARE(answer.value("user_info").toObject().value("username").toString(), QString("a+b&c d"));
    }

    void statusTable_data()
    {
        QTest::addColumn<fake::Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("rateLimit");
        auto status = [](int code) {
            fake::Fault fault;
            fault.status = code;
            return fault;
        };
        // These two rows arrive with a good status, so the failure has to come from reading the
        // body.
        fake::Fault notJson;
        notJson.invalidJson = true;
        fake::Fault notUtf8;
        notUtf8.nonUtf8 = true;
        QTest::newRow("200 not JSON") << notJson << text("xtream_api_server_sent_something_unexpected_make") << false;
        QTest::newRow("200 not UTF-8") << notUtf8 << text("xtream_api_server_sent_something_unexpected_make") << false;
        QTest::newRow("401") << status(401) << text("xtream_api_username_password_was_not_accepted") << false;
        QTest::newRow("403") << status(403) << text("xtream_api_username_password_was_not_accepted") << false;
        QTest::newRow("404") << status(404) << text("xtream_api_no_server_was_found_at") << false;
        QTest::newRow("400") << status(400) << text("xtream_api_server_could_not_answer_request") << false;
        QTest::newRow("418") << status(418) << text("xtream_api_server_could_not_answer_request") << false;
        QTest::newRow("407") << status(407) << text("xtream_api_server_could_not_answer_request") << false;
        // A redirect that names no target can't be followed, so it ends as an ordinary refusal of
        // the request.
        QTest::newRow("301 without a place")
            << status(301) << text("xtream_api_server_could_not_answer_request") << false;
        // The one row that expects the special error type as well as its own message, so that
        // callers can tell rate limiting from other failures without comparing texts.
        QTest::newRow("429") << status(429) << text("xtream_api_provider_taking_too_many_requests") << true;
        QTest::newRow("500") << status(500) << text("xtream_api_something_temporarily_wrong_at_provider") << false;
        QTest::newRow("503") << status(503) << text("xtream_api_something_temporarily_wrong_at_provider") << false;
    }

    void statusTable()
    {
        QFETCH(fake::Fault, fault);
        QFETCH(QString, message);
        QFETCH(bool, rateLimit);
        m_fixture->set("retryCount", 2);  // an HTTP status is never retried
        server().addFault(fault);
        const std::exception_ptr failure = test::awaitFailure(m_client->fetchKind(profile(), CatalogMode::live));
        QCOMPARE(providerMessage(failure), message);
        bool isRateLimit = false;
        // An exception_ptr can't be inspected directly; rethrowing it is the way to learn its
        // type. Any other exception leaves the flag false.
        try {
            std::rethrow_exception(failure);
        } catch (const ProviderRateLimitError &) {
            isRateLimit = true;
        } catch (...) {
        }
        QCOMPARE(isRateLimit, rateLimit);
        // With two retries allowed, a retried status would show up here as 3. The single request
        // also shows that fetchKind stops at the first failure and doesn't go on to its next
        // action.
        QCOMPARE(server().requestCount("/player_api.php"), 1);
    }

    void transportFailuresAreRetried()
    {
        m_fixture->set("retryCount", 2);
        fake::Fault cut;
        cut.cutBody = true;
        // The fault stays in force for every try, so the request uses up its retries: one first
        // try and two more make the 3 requests counted below.
        server().addFault(cut);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(providerMessage(test::awaitFailure(m_client->checkLogin(profile()))),
                 text("xtream_api_server_could_not_reached_check"));
        // The client waits between tries. The two waits before the second and third try have to
        // add up to at least 1200 ms.
        QVERIFY(elapsed.elapsed() >= 1200);
        QCOMPARE(server().requestCount(""), 3);

        server().clearFaults();
        fake::Fault once;
        once.match = "get_vod_categories";
        once.cutBody = true;
        server().addFault(once);
        // With no retries the first cut ends the fetch. Categories are asked for before streams,
        // so a failure there means the stream list isn't requested at all.
        m_fixture->set("retryCount", 0);
        QVERIFY(test::awaitFailure(m_client->fetchKind(profile(), CatalogMode::movies)));
        QCOMPARE(server().requestCount("get_vod_categories"), 1);
        QCOMPARE(server().requestCount("get_vod_streams"), 0);
    }

    // However far the answer came before its connection dropped, the request
    // is sent once and once more for each retry, never again behind the client's back.
    void droppedConnectionIsSentAsOftenAsTheRetriesSay_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("retries");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        // Each entry stops the answer at a later point. The sized body promises 100 bytes and
        // delivers 15; the chunk announces hexadecimal 20, that is 32 bytes, and delivers the same
        // 15. Both are therefore recognisable as incomplete, although the status line said 200.
        const QList<std::pair<const char *, QByteArray>> drops{
            {"before the answer", QByteArray()},
            {"inside the head", "HTTP/1.1 200 OK\r\nContent-"},
            {"after the head", head + "Content-Length: 100\r\n\r\n"},
            {"inside a sized body", head + "Content-Length: 100\r\n\r\n[{\"stream_id\":1"},
            {"inside a chunk", head + "Transfer-Encoding: chunked\r\n\r\n20\r\n[{\"stream_id\":1"},
        };
        // Every drop is run with 0 and with 2 retries, which makes ten rows. The test expects 1
        // and 3 requests for them.
        for (const auto &[name, sent] : drops) {
            for (const int retries : {0, 2})
                QTest::addRow("%s, %d retries", name, retries) << sent << retries;
        }
    }
    void droppedConnectionIsSentAsOftenAsTheRetriesSay()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, retries);
        m_fixture->set("retryCount", retries);
        DroppingServer dropping(sent);
        Profile account = profile();
        account.server = dropping.address();
        QCOMPARE(providerMessage(test::awaitFailure(m_client->playerApiRequest(account, "get_live_streams"))),
                 text("xtream_api_server_could_not_reached_check"));
        // Qt's network layer can resend a request by itself when a connection drops. Such a resend
        // would raise this count above 1 + retries, though the client's own retry logic had not
        // asked for it.
        QCOMPARE(dropping.requests(), 1 + retries);
    }

    void refusedPortIsTriedThreeTimes()
    {
        m_fixture->set("retryCount", 2);
        Profile unreachable = profile();
        // The address is given without a scheme, as a user might type it.
        unreachable.server = QStringLiteral("127.0.0.1:%1").arg(refusedPort());
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(providerMessage(test::awaitFailure(m_client->playerApiRequest(unreachable, "get_live_streams"))),
                 text("xtream_api_server_could_not_reached_check"));
        // Nobody is there to count the tries, so the time stands in for them: it is the same lower
        // bound as for two retries after a cut connection.
        QVERIFY(elapsed.elapsed() >= 1200);
    }

    void theDeadlineBoundsSilenceNotAListThatKeepsArriving_data()
    {
        QTest::addColumn<int>("silentAfter");
        QTest::addColumn<QString>("outcome");
        // A silentAfter of -1 lets the list run to its end; 60 stops it after half of the 120
        // entries. An empty outcome means the fetch has to succeed.
        QTest::newRow("arriving for three deadlines") << -1 << QString();
        QTest::newRow("silent half-way") << 60 << text("server_timed_out");
    }
    void theDeadlineBoundsSilenceNotAListThatKeepsArriving()
    {
        QFETCH(int, silentAfter);
        QFETCH(QString, outcome);
        m_fixture->set("requestTimeout", 1);
        // Without retries, the outcome belongs to a single try.
        m_fixture->set("retryCount", 0);
        // One entry every 25 ms: the list takes about three times the deadline.
        test::ChunkedStreamServer trickling;
        // 120 entries at 25 ms each take about 3000 ms against a deadline of one second. A limit
        // on the whole transfer would cut the list off after a third of it, while a limit on
        // silence leaves it alone, since the gaps are far shorter.
        trickling.setPlan({.entries = 120, .entriesPerTurn = 1, .turnMs = 25, .silentAfter = silentAfter});
        Profile account = profile();
        account.server = trickling.address();
        QElapsedTimer elapsed;
        elapsed.start();
        QFuture<CatalogSection> films = m_client->fetchKind(account, CatalogMode::movies);
        if (outcome.isEmpty()) {
            QCOMPARE(test::await(films).items.size(), 120);
            // Guards the test itself: if the list arrived within the deadline, the success would
            // prove nothing. The bound of 2000 ms leaves room below the nominal 3000 ms and is
            // still twice the deadline.
            QVERIFY2(elapsed.elapsed() > 2000, "the list came faster than the deadline: it shows nothing");
        } else {
            QCOMPARE(providerMessage(test::awaitFailure(films)), outcome);
        }
    }

    void silentServerMeetsTheDeadline()
    {
        m_fixture->set("requestTimeout", 1);
        fake::Fault silent;
        // Twenty seconds is far beyond the one-second deadline, and the check below allows ten. A
        // slow machine thus still passes, while waiting for the server's answer would fail.
        silent.delayMs = 20000;
        server().addFault(silent);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(providerMessage(test::awaitFailure(m_client->checkLogin(profile()))), text("server_timed_out"));
        QVERIFY2(elapsed.elapsed() < 10000, "the deadline did not end the request");
        // A request that timed out is not sent again under the fixture's own retry setting.
        QCOMPARE(server().requestCount(""), 1);
    }

    // Closing cancels the futures instead of failing them. A cancelled QFuture runs neither its
    // then() nor its onFailed() handler, so no result or error message reaches a receiver after
    // the close.
    void closingDropsRunningRequestsQuietly()
    {
        fake::Fault silent;
        silent.delayMs = 20000;
        server().addFault(silent);
        bool calledBack = false;
        QObject receiver;
        QFuture<QJsonObject> login = m_client->checkLogin(profile());
        login.then(&receiver, [&](const QJsonObject &) { calledBack = true; }).onFailed(&receiver, [&] {
            calledBack = true;
        });
        // Closing must not start before the request has reached the server; otherwise the test
        // wouldn't cover a running request.
        QTRY_COMPARE(server().requestCount(""), 1);
        m_client->closeApiClient();
        QTRY_VERIFY(login.isFinished());
        QVERIFY(login.isCanceled());
        // A call made after the close still returns a future that finishes, already cancelled, so
        // a caller waiting on it doesn't hang.
        QFuture<QJsonObject> later = m_client->vodInfo(profile(), "1");
        QTRY_VERIFY(later.isFinished());
        QVERIFY(later.isCanceled());
        // Handlers bound to a receiver are delivered through the event loop. Running it a little
        // longer gives a wrongly queued one the chance to set the flag before it is checked.
        QTest::qWait(50);
        QVERIFY(!calledBack);
    }

    // Covers the fallbacks for live entries: name, then title, then a default; stream_icon or
    // cover for the logo; rating_5based when there is no rating. Ids are accepted as numbers or as
    // texts and always come out as text.
    void streamFieldRules()
    {
        Profile account = profile();
        account.username = "u ser";
        account.password = "p/w+";
        const QString base = normalizeServerUrl(account.server);
        server().setActionBody("get_live_categories", "[]");
        answer(
            "get_live_streams",
            j("[{'stream_id':101,'name':'One','stream_icon':'http://i/1.png','epg_channel_id':'one.tr','category_id':3,"
              "'added':'1700000000','num':null},"
              "{'stream_id':'102','title':'Two','num':'7','rating_5based':4.5},"
              "{'stream_id':'103','name':null,'title':'Three','num':'x'},"
              "'not an item',"
              "{'num':4.9,'cover':'http://c'},"
              "{'stream_id':'106','num':0,'name':12}]"));
        m_fixture->set("liveFormat", QString("ts"));
        QList<CatalogItemPtr> live = test::await(m_client->fetchKind(account, CatalogMode::live)).items;
        // Six entries go in and five come out, because the plain text among them is no object and
        // is skipped.
        QCOMPARE(live.size(), 5);
        QCOMPARE(live[0]->id(), QString("live_101"));
        // User name and password are path segments here, so the slash has to become %2F; left as
        // it is, it would add a segment. The ending comes from the liveFormat setting.
        QCOMPARE(live[0]->url(), base + "/live/u%20ser/p%2Fw%2B/101.ts");
        QCOMPARE(live[0]->type(), CatalogType::live);
        QCOMPARE(live[0]->mode(), CatalogMode::live);
        QCOMPARE(live[0]->name(), QString("One"));
        QCOMPARE(live[0]->logo(), QString("http://i/1.png"));
        QCOMPARE(live[0]->epgChannelId(), QString("one.tr"));
        QCOMPARE(live[0]->categoryId(), QString("3"));
        QCOMPARE(live[0]->added(), 1700000000);
        QCOMPARE(live[0]->streamId(), QString("101"));
        QCOMPARE(live[0]->categoryName(), QString());
        QCOMPARE(live[0]->season(), std::nullopt);
        QCOMPARE(live[1]->name(), QString("Two"));
        QCOMPARE(live[1]->rating(), QString("4.5"));
        QCOMPARE(live[2]->name(), QString("Three"));
        // The default name is not translated: it stays "Kanal" although the tests run in English.
        QCOMPARE(live[3]->name(), QString("Kanal"));
        QCOMPARE(live[3]->logo(), QString("http://c"));
        // An entry without an id is kept, with just the prefix as its id.
        QCOMPARE(live[3]->id(), QString("live_"));
        QCOMPARE(live[4]->name(), QString("12"));
        const QList<qint64> numbers{live[0]->number(), live[1]->number(), live[2]->number(), live[3]->number(),
                                    live[4]->number()};
        // A usable num wins: '7' gives 7 and 4.9 is cut to 4. Null, 'x' and 0 fall back to the
        // place in the answer, counted from 1. Skipped entries count towards that place, so the
        // last item gets 6 and not 5.
        QCOMPARE(numbers, (QList<qint64>{1, 7, 3, 4, 6}));
    }

    // Pins down which of several provider fields wins. A field that is present but empty can still
    // win: the first film keeps its empty plot and ignores the description, while the second has
    // no plot and takes it.
    void movieAndSeriesRules()
    {
        server().setActionBody("get_vod_categories", "[]");
        answer("get_vod_streams",
               j("[{'stream_id':'1','container_extension':'mkv','rating':'7.2','rating_5based':3.6,"
                 "'plot':'','description':'unused','releasedate':'2020','release_date':'2019','duration_secs':5400},"
                 "{'stream_id':'2','container_extension':null,'description':'Told','release_date':'2019',"
                 "'backdrop_path':['http://b/1','http://b/2']},"
                 "{'stream_id':'3','backdrop_path':[]},"
                 "{'stream_id':'4','backdrop_path':'http://b/4'}]"));
        const QString base = normalizeServerUrl(profile().server) + "/movie/user/pass/";
        QList<CatalogItemPtr> films = fetch(CatalogMode::movies).items;
        QCOMPARE(films.size(), 4);
        // The container named by the provider becomes the file ending; a null one gives mp4.
        QCOMPARE(films[0]->url(), base + "1.mkv");
        QCOMPARE(films[1]->url(), base + "2.mp4");
        QCOMPARE(films[0]->type(), CatalogType::movie);
        QCOMPARE(films[0]->rating(), QString("7.2"));
        QCOMPARE(films[0]->plot(), QString());
        QCOMPARE(films[0]->releaseDate(), QString("2020"));
        // The seconds are passed on as text, without being turned into minutes or hours.
        QCOMPARE(films[0]->duration(), QString("5400"));
        QCOMPARE(films[1]->plot(), QString("Told"));
        QCOMPARE(films[1]->releaseDate(), QString("2019"));
        // A list of backdrops gives its first entry, an empty list gives an empty text, and a
        // plain text is taken as it is.
        QCOMPARE(films[1]->backdrop(), QString("http://b/1"));
        QCOMPARE(films[2]->backdrop(), QString());
        QCOMPARE(films[3]->backdrop(), QString("http://b/4"));
        QCOMPARE(films[0]->backdrop(), QString());

        // Once this setting names a container, it overrides the mkv that the provider sent for the
        // same film.
        m_fixture->set("movieContainer", QString("mp4"));
        QCOMPARE(fetch(CatalogMode::movies).items[0]->url(), base + "1.mp4");

        server().setActionBody("get_series_categories", "[]");
        answer("get_series",
               j("[{'series_id':55,'name':'Show','cover':'http://s','plot':'P','cast':'C','director':'D',"
                 "'genre':'G','releaseDate':'2021','episode_run_time':'40'},"
                 "{'stream_id':'9','series_id':'10'}]"));
        QList<CatalogItemPtr> series = fetch(CatalogMode::series).items;
        QCOMPARE(series[0]->id(), QString("series_55"));
        QCOMPARE(series[0]->streamId(), QString("55"));
        QCOMPARE(series[0]->url(), normalizeServerUrl(profile().server) + "/series/user/pass/55.m3u8");
        QCOMPARE(series[0]->type(), CatalogType::series);
        QCOMPARE(series[0]->mode(), CatalogMode::series);
        QCOMPARE(series[0]->logo(), QString("http://s"));
        QCOMPARE((QStringList{series[0]->plot(), series[0]->cast(), series[0]->director(), series[0]->genre(),
                              series[0]->releaseDate()}),
                 (QStringList{"P", "C", "D", "G", "2021"}));
        // When both ids are present, stream_id 9 wins over series_id 10.
        QCOMPARE(series[1]->id(), QString("series_9"));
    }

    void answersArrivingInPiecesAreReadAfterACutTry()
    {
        const QByteArray streams = j("[{'stream_id':1,'name':'Ünlü \\'Bir\\' \\u00e7','category_id':'5'},"
                                     "{'stream_id':2,'name':'İki 😀','category_id':5}]");
        // The answers are served in this order: the categories, the streams cut short, then the
        // streams in full. The one retry is spent on the cut answer, which accounts for the three
        // connections.
        test::TrickleServer trickle({{j("[{'category_id':5,'category_name':'Haber'}]")}, {streams, true}, {streams}},
                                    3);
        Profile account = profile();
        account.server = trickle.address();
        m_fixture->set("retryCount", 1);
        const CatalogSection section = test::await(m_client->fetchKind(account, CatalogMode::live));
        QCOMPARE(trickle.connections(), 3);
        // A count of 2 shows that entries already read from the cut try were thrown away; had they
        // been kept, they would be counted twice.
        QCOMPARE(section.categories, (QList<Category>{{"5", "Haber", 2}}));
        QCOMPARE(section.items.size(), 2);
        QCOMPARE(section.items[0]->name(), QString("Ünlü \"Bir\" ç"));
        QCOMPARE(section.items[1]->name(), QString("İki 😀"));
        QCOMPARE(section.items[1]->number(), 2);
    }

    void categoriesAreCounted()
    {
        answer("get_vod_categories",
               j("[{'category_id':'1','category_name':'Drama'},{'category_id':2},{'category_id':''},"
                 "{'category_name':'no id'},{'category_id':'4','category_name':'Empty'},7]"));
        answer("get_vod_streams",
               j("[{'stream_id':1,'category_id':'1'},{'stream_id':2,'category_id':2},"
                 "{'stream_id':3,'category_id':'1'},{'stream_id':4,'category_id':'9'},{'stream_id':5}]"));
        const CatalogSection section = fetch(CatalogMode::movies);
        // An entry needs a non-empty id to become a category, so '', the missing id and the bare 7
        // drop out. A missing name becomes "Kategori", and a category without films stays with 0.
        QCOMPARE(section.categories, (QList<Category>{{"1", "Drama", 2}, {"2", "Kategori", 1}, {"4", "Empty", 0}}));
        // Films with the unknown category 9 or with none are still listed, so the counts add up to
        // 3 while there are 5 items.
        QCOMPARE(section.items.size(), 5);
        QCOMPARE(server().requestCount("get_vod_categories"), 1);
        QCOMPARE(server().requestCount("get_vod_streams"), 1);
    }

    void generatedCatalogueHoldsEveryItem()
    {
        const fake::ProviderOptions &options = server().options();
        const CatalogSection live = fetch(CatalogMode::live);
        QCOMPARE(live.items.size(), options.live);
        QCOMPARE(live.categories.size(), options.categories);
        int counted = 0;
        for (const Category &category : live.categories)
            counted += category.count;
        const auto withCategory = std::count_if(live.items.begin(), live.items.end(), [](const CatalogItemPtr &item) {
            return !item->categoryId().isEmpty();
        });
        // Items without a category belong to no count, so the sum is compared with the items that
        // have one, not with the size of the list.
        QCOMPARE(counted, int(withCategory));
        QCOMPARE(fetch(CatalogMode::series).items.size(), options.series);
    }

    void oversizedAnswersFailWithOneClearMessage()
    {
        const QString tooLarge = text("answer_too_large");
        // Ten million times "{}," plus the ends makes a valid array of 30,000,004 bytes. Only its
        // size can be the reason to refuse it. The wait is raised to 60 seconds because so much
        // data has to be sent and read.
        std::string millions = "[";
        for (int i = 0; i < 10'000'000; ++i)
            millions += "{},";
        millions += "{}]";
        server().setActionBody("get_live_streams", std::move(millions));
        QCOMPARE(providerMessage(test::awaitFailure(m_client->fetchKind(profile(), CatalogMode::live), 60'000)),
                 tooLarge);

        // 9 << 20 is 9,437,184 spaces, followed by an empty object. Leading spaces are legal in
        // JSON, so this too would parse and can fail only for its length.
        std::string padded(9 << 20, ' ');
        padded += "{}";
        server().setActionBody("", std::move(padded));
        QCOMPARE(providerMessage(test::awaitFailure(m_client->checkLogin(profile()))), tooLarge);

        // A small packed answer that unpacks past the cap reads the same.
        test::TrickleServer packed({{test::gzipOfZeros(9 << 20, true), false, true, "Content-Encoding: gzip\r\n"}},
                                   4096);
        Profile account = profile();
        account.server = packed.address();
        QCOMPARE(providerMessage(test::awaitFailure(m_client->checkLogin(account))), tooLarge);
    }

    // Details of the wrong type count as no details rather than as an error, unlike a login, where
    // an array answer fails. In the last case the answer is an object with a key and the result is
    // still empty, so it reflects the list inside and not the object around it.
    void infoAnswersThatAreNoObjectGiveEmptyObjects()
    {
        answer("get_vod_info", "[]");
        QVERIFY(test::await(m_client->vodInfo(profile(), "1")).isEmpty());
        answer("get_series_info", "null");
        QVERIFY(test::await(m_client->seriesInfo(profile(), "1")).isEmpty());
        answer("get_short_epg", j("{'epg_listings':[]}"));
        QVERIFY(test::await(m_client->shortEpg(profile(), "1")).isEmpty());
    }

    void episodesOfTheFakeSeries()
    {
        const CatalogItemPtr show = fetch(CatalogMode::series).items.first();
        const QJsonObject info = test::await(m_client->seriesInfo(profile(), show->streamId()));
        // parseEpisodes is static and sends nothing: it works from the show and the info fetched
        // just before, and takes the profile for the server and credentials in the episode
        // addresses.
        const QList<CatalogItemPtr> episodes = XtreamClient::parseEpisodes(profile(), *show, info);
        QVERIFY(!episodes.isEmpty());
        int lastSeason = 0;
        for (const CatalogItemPtr &episode : episodes) {
            // Seasons may repeat but not go down. An episode without a season counts as 0, so it
            // could only come before the numbered ones.
            QVERIFY(episode->season().value_or(0) >= lastSeason);
            lastSeason = episode->season().value_or(0);
            QCOMPARE(episode->seriesId(), show->streamId());
            QVERIFY(episode->url().contains("/series/user/pass/" + episode->streamId() + "."));
        }
    }
};

// Supplies a main() with a QCoreApplication, enough for the event loop that sockets and timers
// need, without a display. The .moc include below is required because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(XtreamClientTest)
#include "tst_xtream_client.moc"
