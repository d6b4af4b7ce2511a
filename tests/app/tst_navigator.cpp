/*
 * Checks how the navigator opens pages on a StackView, hands them their arguments and returns
 * their results, first with a small page written to a temporary folder and then with the
 * application's own routes. Before each test function or data row, init() builds a new engine,
 * stack and navigator, and cleanup() takes them down in reverse. A push puts a page on the stack
 * and gives a future, which a close finishes with a value or, when everything is closed at once,
 * with an invalid one. The tests of the application's routes pass in their own services and watch
 * that the pages use those.
 */
#include "app/navigator.h"
#include "app/root_app.h"
#include "app_test_support.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "data/user_data_store.h"
#include "playback/fake_playback_engine.h"
#include "playback/live_player_screen_state.h"
#include "playback/multi_view_screen_state.h"
#include "settings_pages/settings_rows.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

using namespace tovik;

namespace {

// With all four transitions null, a push or pop is complete when the call returns, so the tests
// read the depth and the current item without waiting. `lastResult` starts as a text, so that both
// a number and an undefined value written by a callback can be told from the start value.
const QByteArray kStack = R"(
import QtQuick
import QtQuick.Controls
StackView {
    property var lastResult: "none yet"
    pushEnter: null; pushExit: null; popEnter: null; popExit: null
    initialItem: Item { objectName: "first" }
}
)";

// The property types match the ones detailRoute() declares. Only the route says which of them an
// opener must give; the page itself has a default for each.
const QByteArray kDetailPage = R"(
import QtQuick
Item {
    objectName: "detail"
    property string itemId
    property int season
    property var episodes: []
}
)";

// A page stack that records what the settings pages ask of it.
class RecordingSettingsNavigation : public SettingsNavigation {
public:
    // Records the route and drops the arguments. Nothing is opened, so a page that asks to leave
    // stays where it is and can still be examined.
    void open(const QString &route, const QVariantMap &) override { opened.append(route); }
    void back() override { ++backs; }
    QStringList opened;
    int backs = 0;
};

// Depth-first search over the visual tree, the root included. A property that an item lacks reads
// as an invalid variant, which does not equal the valid values searched for here, so such items
// are passed over.
QQuickItem *childWith(QQuickItem *root, const char *property, const QVariant &value)
{
    if (root->property(property) == value)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = childWith(child, property, value))
            return found;
    return nullptr;
}

// The route of kDetailPage: `itemId` is required, the other two are optional. The order matters to
// the test that removes the last argument to take out "episodes".
Route detailRoute(const QUrl &page)
{
    return {QStringLiteral("detail"),
            page,
            {{QStringLiteral("itemId"), QMetaType::fromType<QString>(), true},
             {QStringLiteral("season"), QMetaType::fromType<int>()},
             {QStringLiteral("episodes"), QMetaType::fromType<QVariantList>()}}};
}

}  // namespace

// The file-wide engine, stack and navigator are rebuilt for every row; only the temporary folder
// and the page file in it last for the whole run.
class NavigatorTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QUrl m_detailPage;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickItem> m_stack;
    std::unique_ptr<Navigator> m_navigator;

    QQuickItem *current() const { return m_stack->property("currentItem").value<QQuickItem *>(); }
    // Gives only the required argument, for tests that care about the wait and not about the
    // page's data.
    QFuture<QVariant> openDetail() { return m_navigator->push("detail", {{"itemId", "movie_1"}}); }

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath("DetailPage.qml");
        // A route names its page by URL, so the QML has to exist as a file before any route to it
        // is opened.
        test::writeFile(path, kDetailPage);
        m_detailPage = QUrl::fromLocalFile(path);
    }

    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        test::addAppImportPath(*m_engine);
        QQmlComponent component(m_engine.get());
        // The URL is only the base address and the name shown in errors; the QML itself comes from
        // the byte array.
        component.setData(kStack, QUrl("qrc:/navigator-test.qml"));
        m_stack.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_stack, qPrintable(component.errorString()));
        m_navigator = std::make_unique<Navigator>();
        // The route is known before the stack is attached, so every test can push "detail"
        // straight away.
        m_navigator->addRoute(detailRoute(m_detailPage));
        m_navigator->attach(m_stack.get());
    }

    void cleanup()
    {
        // The navigator goes first because it works on the stack, and the engine last because the
        // stack's QML objects must not outlive it.
        m_navigator.reset();
        m_stack.reset();
        m_engine.reset();
    }

    void aRouteOpensItsPageWithTheArgumentsAndGivesItsResult()
    {
        QFuture<QVariant> result = m_navigator->push("detail", {{"itemId", "series_7"}, {"season", 2}});
        // The depth counts the first page, so one open page makes 2.
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(current()->objectName(), QString("detail"));
        QCOMPARE(current()->property("itemId").toString(), QString("series_7"));
        QCOMPARE(current()->property("season").toInt(), 2);
        QVERIFY(m_navigator->isCurrent(current()));
        // The result belongs to the closing of the page: opening alone must leave the future
        // unfinished.
        QVERIFY(!result.isFinished());

        m_navigator->close(QString("chosen"));
        QCOMPARE(test::await(result), QVariant(QString("chosen")));
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(current()->objectName(), QString("first"));
    }

    void argumentProblems_data()
    {
        // An empty problem means the arguments are accepted. Each other row breaks exactly one
        // rule, so the expected message can name one argument.
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("all given") << QVariantMap{{"itemId", "movie_1"}, {"season", 1}, {"episodes", QVariantList{}}}
                                   << "";
        QTest::newRow("optional left out") << QVariantMap{{"itemId", "movie_1"}} << "";
        // Script numbers can arrive as doubles, so 2.0 has to pass for an int.
        QTest::newRow("a whole double for an int") << QVariantMap{{"itemId", "movie_1"}, {"season", 2.0}} << "";
        QTest::newRow("required missing") << QVariantMap{{"season", 1}} << "detail: missing \"itemId\"";
        QTest::newRow("unknown") << QVariantMap{{"itemId", "movie_1"}, {"seasn", 1}}
                                 << "detail: unknown argument \"seasn\"";
        // QVariant could convert "2" to 2, but the check goes by type and refuses it, which shows
        // a mistaken opener early.
        QTest::newRow("text for a number")
            << QVariantMap{{"itemId", "movie_1"}, {"season", "2"}} << "detail: \"season\" is a QString, not a int";
        QTest::newRow("number for a text")
            << QVariantMap{{"itemId", 1}} << "detail: \"itemId\" is a int, not a QString";
    }
    void argumentProblems()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, problem);
        QCOMPARE(routeArgumentProblem(detailRoute(m_detailPage), arguments), problem);
    }

    void closingBackToTheFirstPageEndsEveryWaitWithoutAResult()
    {
        // The same route is opened twice, which gives two separate pages and two waits, at depths
        // 2 and 3.
        QFuture<QVariant> lower = openDetail();
        QQuickItem *lowerPage = current();
        QFuture<QVariant> upper = openDetail();
        QVERIFY(!m_navigator->isCurrent(lowerPage));
        m_navigator->closeToFirst();
        QCOMPARE(m_navigator->depth(), 1);
        // Both futures finish, with an invalid variant as the sign that no result was given; a
        // caller waiting on the lower page is not left hanging.
        QVERIFY(!test::await(lower).isValid());
        QVERIFY(!test::await(upper).isValid());
    }

    // The composition root gives a route's pages what no opener has; an
    // opener cannot name it, and the page gets both.
    void aRouteGivesItsPagesItsOwnPropertiesBesideTheOpeners()
    {
        Route route = detailRoute(m_detailPage);
        // Taken out of the arguments, "episodes" can no longer be named by an opener; the `given`
        // list supplies it instead.
        route.arguments.removeLast();  // "episodes"
        route.given = {
            {QStringLiteral("episodes"), QVariantList{QStringLiteral("episode_1"), QStringLiteral("episode_2")}}};
        // This route has the same name as the one from init(), and the push below must open the
        // new one, with its two episodes.
        m_navigator->addRoute(route);
        QCOMPARE(routeArgumentProblem(route, {{"itemId", "series_7"}, {"episodes", QVariantList{}}}),
                 QString("detail: unknown argument \"episodes\""));

        m_navigator->push("detail", {{"itemId", "series_7"}});
        QCOMPARE(current()->property("itemId").toString(), QString("series_7"));
        QCOMPARE(current()->property("episodes").toList().size(), 2);
    }

    // Each player page of the application is given the composition root's
    // services by its route, and its state plays through them.
    void theApplicationsPlayerPagesPlayThroughTheRootsServices_data()
    {
        // One channel serves both live rows. They name it by id, and the expected address is the
        // channel's URL, so the page has to look the channel up in the lists.
        CatalogItemFields channel;
        channel.id = QStringLiteral("live_1");
        channel.name = QStringLiteral("One");
        channel.url = QStringLiteral("http://127.0.0.1/live_1.ts");
        CatalogSection section;
        section.items = {makeItem(channel)};
        const QVariant lists = QVariant::fromValue(section);
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("address");
        QTest::newRow("player") << QString(route::player)
                                << QVariantMap{{"url", "http://127.0.0.1/film.mkv"}, {"title", "Film"}}
                                << "http://127.0.0.1/film.mkv";
        QTest::newRow("livePlayer") << QString(
            route::livePlayer) << QVariantMap{{"profileId", ""}, {"liveLists", lists}, {"startChannelId", "live_1"}}
                                    << channel.url;
        QTest::newRow("multiView") << QString(route::multiView)
                                   << QVariantMap{{"liveLists", lists}, {"startChannelId", "live_1"}} << channel.url;
    }
    void theApplicationsPlayerPagesPlayThroughTheRootsServices()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, address);
        // Each row gets its own preferences file, since the folder is shared by all rows.
        PreferencesStore prefs(m_dir.filePath(QStringLiteral("prefs-%1.json").arg(name)));
        test::MemorySecureStore secure;
        SettingsService settings;
        settings.loadSettings(prefs, secure);
        // QPointers turn null when an engine is deleted, which lets the end of the test see that
        // the page gave it up.
        QList<QPointer<test::FakePlaybackEngine>> engines;
        PlayerScreenServices services = PlayerScreenServices::standard();
        services.createEngine = [&engines] {
            auto engine = std::make_unique<test::FakePlaybackEngine>();
            // The pointer is noted before ownership moves to the caller; afterwards the list only
            // observes the engine.
            engines.append(engine.get());
            return engine;
        };
        services.createUserData = [&] { return std::make_unique<UserDataStore>(prefs, secure, settings); };
        services.settings = &settings;
        PlayerServicesHolder players(services);
        // Only the player services are named; the other members of the structure keep their
        // defaults.
        addAppRoutes(*m_navigator, {.players = &players});

        m_navigator->push(name, arguments);
        QCOMPARE(m_navigator->depth(), 2);
        const auto *state = current()->property("screenState").value<QObject *>();
        QVERIFY(state);
        // Compares addresses: the page must hold this very holder, not one made from the standard
        // services.
        QCOMPARE(state->property("services").value<PlayerServicesHolder *>(), &players);
        QCOMPARE(engines.size(), 1);
        // The whole list is compared, so opening a second address or the same one twice would fail
        // as well.
        QCOMPARE(engines.constFirst()->opened, QStringList{address});
        m_navigator->close();
        // The wait also keeps the services and stores above alive until the page is gone, as they
        // are locals of this function.
        QTRY_VERIFY(!engines.constFirst());  // the page took its engine with it
    }

    void theFirstPageNeverCloses()
    {
        QQuickItem *first = current();
        // A close with a value must be as harmless here as closeToFirst(), because the first page
        // has no opener to answer.
        m_navigator->close(1);
        m_navigator->closeToFirst();
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(m_navigator->isCurrent(first));
    }

    // A QML opener passes a script object; its numbers and arrays must pass
    // the argument check as they arrive.
    void aQmlOpenerPassesTypedArgumentsAndGetsTheResultInItsCallback()
    {
        m_engine->globalObject().setProperty("navigator", m_engine->newQObject(m_navigator.get()));
        // newQObject() lets the script engine's garbage collector delete an object without a
        // parent unless its ownership is set. Both objects here belong to unique_ptrs, so they are
        // marked as owned by C++.
        QJSEngine::setObjectOwnership(m_navigator.get(), QJSEngine::CppOwnership);
        m_engine->globalObject().setProperty("stack", m_engine->newQObject(m_stack.get()));
        QJSEngine::setObjectOwnership(m_stack.get(), QJSEngine::CppOwnership);
        const QJSValue opened = m_engine->evaluate(
            "navigator.open('detail', { itemId: 'series_3', season: 4, episodes: [{ id: 'episode_1' }] },"
            "               function (r) { stack.lastResult = r })");
        QVERIFY2(!opened.isError(), qPrintable(opened.toString()));
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(current()->property("season").toInt(), 4);
        QCOMPARE(current()->property("episodes").toList().size(), 1);
        m_navigator->close(42);
        // The callback may run after close() returns, so the result is waited for.
        QTRY_COMPARE(m_stack->property("lastResult").toInt(), 42);

        m_engine->evaluate("navigator.open('detail', { itemId: 'series_3' }, function (r) { stack.lastResult = r })");
        m_navigator->closeToFirst();
        // `lastResult` still holds 42 from the first round, so becoming invalid proves that the
        // second callback ran, with undefined.
        QTRY_VERIFY(!m_stack->property("lastResult").isValid());
    }

    // Every page of the application's route table is a QML file that
    // compiles; the pages are made by their own tests.
    // The settings pages are given the root's set: their rows read and write
    // its settings, not the application's, and leave through its page stack.
    void theApplicationsSettingsPagesWorkThroughTheRootsServices()
    {
        PreferencesStore prefs(m_dir.filePath(QStringLiteral("prefs-settings.json")));
        test::MemorySecureStore secure;
        SettingsService settings;
        settings.loadSettings(prefs, secure);
        // The value goes from true to false by the settings and back to true by the tap, so both
        // directions between row and settings are seen.
        QVERIFY(settings.setValue(setting::fullscreenOnStart, true));
        RecordingSettingsNavigation navigation;
        SettingsPageServices given = SettingsPageServices::standard();
        given.settings = &settings;
        given.navigation = &navigation;
        SettingsPageServicesHolder services(given);
        addAppRoutes(*m_navigator, {.settings = &services});

        m_navigator->push(route::settingsGeneral);
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(current()->property("services").value<SettingsPageServicesHolder *>(), &services);
        QQuickItem *row = childWith(current(), "settingKey", QString(setting::fullscreenOnStart));
        QVERIFY(row);
        QVERIFY(row->property("value").toBool());
        QVERIFY(settings.setValue(setting::fullscreenOnStart, false));
        QTRY_VERIFY(!row->property("value").toBool());
        // Invoked by name, so the test needs neither a window nor a mouse position.
        QVERIFY(QMetaObject::invokeMethod(row, "tap"));
        QVERIFY(settings.boolValue(setting::fullscreenOnStart));

        QQuickItem *back = childWith(current(), "objectName", QStringLiteral("settingsBack"));
        QVERIFY(back);
        QVERIFY(QMetaObject::invokeMethod(back, "tap"));
        QCOMPARE(navigation.backs, 1);
        // Had the page left through the navigator instead of the given navigation, the depth would
        // be 1.
        QCOMPARE(m_navigator->depth(), 2);  // the recording stack went nowhere
    }

    void theApplicationsRoutePagesCompile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("accounts") << QString(route::accounts);
        QTest::newRow("player") << QString(route::player);
        QTest::newRow("livePlayer") << QString(route::livePlayer);
    }
    void theApplicationsRoutePagesCompile()
    {
        QFETCH(QString, name);
        // No services are passed, which is enough here: the pages are compiled but not created.
        addAppRoutes(*m_navigator);
        const Route *found = m_navigator->route(name);
        QVERIFY(found);
        // A component with a local URL is compiled before the constructor returns, so isReady()
        // can be asked at once.
        QQmlComponent page(m_engine.get(), found->page);
        QVERIFY2(page.isReady(), qPrintable(page.errorString()));
    }
};

QTEST_MAIN(NavigatorTest)
#include "tst_navigator.moc"
