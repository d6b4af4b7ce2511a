/*
 * Shows the real QML home screen in a window and checks what a user would see and reach: pictures,
 * texts, tab order, search, wheel, loading marks and the moving rails. One fixture and one
 * repository are made in initTestCase() and shared by the tests, which is why they compare against
 * earlier counts or read the last page opened. The screen takes its services from
 * HomeScreenServices::shared(), so these are replaced before any view is opened and put back at
 * the end. Each test opens its own view with openHome() and reaches the state behind it with
 * stateOf(). Timers run in real time here, so results are polled.
 */
#include "home_fixture.h"
#include "playback/view_helpers.h"
#include "support/accessible_tree.h"
#include "support/qml_warnings.h"

#include <QQuickView>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Plugins linked statically are registered only if something refers to them; without these two
// lines the imports in the scene would not be found.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)

using namespace tovik;
using namespace tovik::test;

namespace {

// The home screen as the router shows it: in the layout direction of the language.
const QByteArray kScene = R"(
import QtQuick
import Tovik.UiKit
import Tovik.Screens
Item {
    property QtObject repository
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    HomeScreen { anchors.fill: parent; repository: parent.repository }
}
)";

// Counts the images that report themselves as shown, not those merely created, so that waiting on
// it waits for pictures and not for empty frames.
int shownPictures(QQuickItem *root)
{
    const QList<QQuickItem *> images = itemsOfType(root, "RemoteImage");
    return int(std::count_if(images.begin(), images.end(),
                             [](QQuickItem *image) { return image->property("shown").toBool(); }));
}

}  // namespace

// HomeScreen.qml in a real window over the fake provider, with the real timers.
class HomeScreenViewTest : public QObject {
    Q_OBJECT

    TestHome m_home;
    // Holds the scene file that openHome() writes, and removes it with the test object.
    QTemporaryDir m_dir;
    // Declared before the repository, which is made from it and so must be destroyed first.
    std::unique_ptr<HomeFixture> m_fixture;
    std::unique_ptr<CatalogRepository> m_repository;

    std::unique_ptr<QQuickView> openHome() { return openHome(*m_repository); }
    // Loads the scene over the given repository and returns the view once its window is active. On
    // a QML error or a window that does not become active it returns null, so callers must check
    // the result before using it.
    std::unique_ptr<QQuickView> openHome(CatalogRepository &repository)
    {
        failOnQmlWarnings();
        const QString path = m_dir.filePath(QStringLiteral("home.qml"));
        writeFile(path, kScene);
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(1600, 900);
        // Has to come before setSource(): the screen binds to the root's repository while it is
        // being created and would otherwise start with null.
        view->setInitialProperties({{"repository", QVariant::fromValue<CatalogRepository *>(&repository)}});
        view->setSource(QUrl::fromLocalFile(path));
        if (view->status() != QQuickView::Ready) {
            qWarning() << view->errors();
            return nullptr;
        }
        view->show();
        // The tests send keys and follow the focus, which needs the window to be the active one
        // and not only visible.
        view->requestActivate();
        if (!QTest::qWaitForWindowActive(view.get()))
            return nullptr;
        return view;
    }

    // Finds the screen by object name and reads its state from a property. The result is null if
    // the scene has no such item.
    static HomeScreenState *stateOf(QQuickView &view)
    {
        QObject *screen = view.rootObject()->findChild<QObject *>(QStringLiteral("homeScreen"));
        return screen ? screen->property("screenState").value<HomeScreenState *>() : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HomeFixture>();
        // Fixed so that the first test can look for the text 18:30.
        m_fixture->clock.setNow(QDateTime(QDate(2026, 5, 4), QTime(18, 30)));
        m_repository = m_fixture->repository();
        // Everything comes from the fixture except the timers. Nobody advances the fixture's
        // timers here, so the debounce and the moving rails need the system's.
        HomeScreenServices services = m_fixture->services();
        services.timers = &TimerSource::system();
        HomeScreenServices::shared() = services;
    }

    // Language and shared services are global. The services in place refer to the fixture, so they
    // are replaced before it is destroyed with the test object.
    void cleanupTestCase()
    {
        Translator::instance().setLanguage(QStringLiteral("en"));
        HomeScreenServices::shared() = HomeScreenServices::standard();
    }

    // Runs the test once in a left-to-right and once in a right-to-left language, since the scene
    // mirrors its layout by language.
    void showsTheSportAndBothRailsWithPictures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic") << QStringLiteral("ar");
    }

    void showsTheSportAndBothRailsWithPictures()
    {
        QFETCH(QString, language);
        Translator::instance().setLanguage(language);
        auto view = openHome();
        QVERIFY(view);
        HomeScreenState *home = stateOf(*view);
        QVERIFY(home);
        // The state is awaited first and the items after it, because cards are created and
        // pictures fetched only once the models are filled.
        QTRY_VERIFY_WITH_TIMEOUT(!home->loading() && home->sportEvents()->count() > 0, 60000);
        QQuickItem *root = view->rootObject();
        QVERIFY(findText(root, QStringLiteral("18:30")));
        QVERIFY(findText(root, tovik::tr(QStringLiteral("matches_row"))));
        QTRY_VERIFY(!itemsOfType(root, "MatchCard").isEmpty());
        QTRY_VERIFY(itemsOfType(root, "LandscapePosterCard").size() > 4);
        QTRY_VERIFY_WITH_TIMEOUT(shownPictures(root) > 16, 30000);
        QTest::qWait(400);  // the last pictures fade in

        // In Arabic the clock sits at the right.
        QQuickItem *clock = root->findChild<QQuickItem *>(QStringLiteral("homeClock"));
        QVERIFY(clock);
        // Compares the clock's middle with half the window: at a width of 1600 a centre beyond 800
        // counts as right, which must be so in Arabic and not in English.
        const bool atRight = sceneRect(clock).center().x() > view->width() / 2;
        QCOMPARE(atRight, language == QLatin1String("ar"));
        saveArtifact(view->grabWindow(), QStringLiteral("home_%1.png").arg(language));
    }

    void tabReachesSearchAndDockAndTypingShowsResults()
    {
        Translator::instance().setLanguage(QStringLiteral("en"));
        auto view = openHome();
        QVERIFY(view);
        HomeScreenState *home = stateOf(*view);
        QTRY_VERIFY_WITH_TIMEOUT(!home->loading(), 60000);

        const QList<AccessibleNode> nodes = accessibleNodes(view.get());
        // An empty text means that no control was found without an accessible name.
        QCOMPARE(unnamedControls(nodes), QString());
        const QStringList order = tabOrder(view.get(), 80);
        for (const QString &name : {QStringLiteral("Search everything"), QStringLiteral("Downloads"),
                                    QStringLiteral("Refresh the lists"), QStringLiteral("Accounts"),
                                    QStringLiteral("Live TV"), QStringLiteral("Movies"), QStringLiteral("Settings")})
            QVERIFY2(order.contains(name), qPrintable(order.join(QStringLiteral(", "))));
        // Means something only after the loop above: a missing name would have index -1 and count
        // as coming first.
        QVERIFY(order.indexOf(QStringLiteral("Search everything")) < order.indexOf(QStringLiteral("Live TV")));

        // Typing into the search shows one list of results in place of the rows.
        QQuickItem *search = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("homeSearch"));
        QQuickItem *field = search->property("field").value<QQuickItem *>();
        field->forceActiveFocus();
        // The word comes from a film on the rail, so the search is sure to find something. Each
        // letter is sent as text with an unknown key, which works for any character and not just
        // for those with a key code.
        const QString word = home->newMovies()->itemAt(0)->name().section(u' ', 0, 0);
        for (const QChar letter : word)
            QTest::sendKeyEvent(QTest::Click, view.get(), Qt::Key_unknown, letter, Qt::NoModifier);
        QTRY_COMPARE(home->query(), word);
        QQuickItem *results = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("homeSearchResults"));
        QVERIFY(results);
        QTRY_VERIFY(results->isVisible());
        QTRY_VERIFY(!itemsOfType(results, "PosterCard").isEmpty());
        // The rails must be hidden, not covered, while results are shown.
        QVERIFY(!view->rootObject()->findChild<QQuickItem *>(QStringLiteral("moviesRail"))->isVisible());
        saveArtifact(view->grabWindow(), QStringLiteral("home_search.png"));

        // Clicking a dock tile opens its catalogue.
        QQuickItem *dock = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("homeDock"));
        QQuickItem *live = nullptr;
        // The tile is picked by its route key, which does not change with the language as its
        // label would.
        for (QQuickItem *tile : itemsOfType(dock, "DockItem")) {
            if (tile->property("entry").toMap().value("routeKey") == QStringLiteral("live"))
                live = tile;
        }
        QVERIFY(live);
        clickItem(*view, live);
        QTRY_COMPARE(m_fixture->pages.pushed.last().first, QStringLiteral("catalog"));
        QCOMPARE(m_fixture->pages.pushed.last().second.value("mode").toString(), QStringLiteral("live"));
    }

    void theWheelMovesARailAndPausesIt()
    {
        Translator::instance().setLanguage(QStringLiteral("en"));
        auto view = openHome();
        QVERIFY(view);
        HomeScreenState *home = stateOf(*view);
        QTRY_VERIFY_WITH_TIMEOUT(!home->loading(), 60000);
        // The strip is the rail's first child. value(0) gives null for a rail without children,
        // where at(0) would abort.
        QQuickItem *strip =
            view->rootObject()->findChild<QQuickItem *>(QStringLiteral("moviesRail"))->childItems().value(0);
        QVERIFY(strip);
        // The rail has to be moving first, or paused could not be told from never started.
        QTRY_VERIFY(strip->property("ticking").toBool());
        auto *list = strip->findChild<QQuickItem *>();
        QVERIFY(list && list->inherits("QQuickListView"));
        const QPointF at = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
        const double before = list->property("contentX").toDouble();

        // One notch down moves the row along by the notch's 120 px and stops its own drift.
        QWheelEvent notch(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(view.get(), &notch);
        QTRY_VERIFY(strip->property("paused").toBool());
        // The rail's own drift may add some pixels before it stops, so 120 is checked with a
        // margin of 40: a move of 130 passes, one of 165 does not.
        QVERIFY2(qAbs(list->property("contentX").toDouble() - before - 120) < 40,
                 qPrintable(QString::number(list->property("contentX").toDouble() - before)));
    }

    // The films rail shows while the series are still on their way, which their rail says.
    void railsShowAsTheirSectionsComeWithTheLoadingSignInTheOthers()
    {
        Translator::instance().setLanguage(QStringLiteral("en"));
        // A held request is received but not answered until releaseHeld(), which keeps the series
        // section loading for as long as the test needs.
        m_fixture->server->addFault({.match = "get_series", .held = true});
        const int seriesAsked = m_fixture->server->requestCount("get_series");
        Profile account = m_fixture->profile;
        account.id += QStringLiteral("-series-held");  // no cache file of its own yet
        // A repository of its own for the changed account. It is declared before the view, so the
        // view, whose scene points to it, is destroyed first.
        auto repository = m_fixture->repository(account);
        auto view = openHome(*repository);
        QVERIFY(view);
        HomeScreenState *home = stateOf(*view);
        QQuickItem *root = view->rootObject();
        QQuickItem *films = root->findChild<QQuickItem *>(QStringLiteral("moviesRail"));
        QQuickItem *series = root->findChild<QQuickItem *>(QStringLiteral("seriesRail"));
        QVERIFY(films && series);
        QTRY_VERIFY_WITH_TIMEOUT(itemsOfType(films, "LandscapePosterCard").size() > 4, 60000);
        QVERIFY(home->loading() && home->seriesLoading());
        // Counted from the number before, as the shared server has answered series requests for
        // other tests.
        QTRY_COMPARE(m_fixture->server->requestCount("get_series"), seriesAsked + 1);

        // The cards stand in the films rail; the series rail holds the mark alone, drawn.
        const QRectF filmsArea = sceneRect(films);
        // Cards scrolled out of the rail are skipped. Any card that touches the rail must have its
        // centre inside, which would fail if the cards were laid out over the neighbouring rail.
        for (QQuickItem *card : itemsOfType(films, "LandscapePosterCard")) {
            if (card->isVisible() && sceneRect(card).intersects(filmsArea))
                QVERIFY(filmsArea.contains(sceneRect(card).center()));
        }
        QVERIFY(itemsOfType(series, "LandscapePosterCard").isEmpty());
        QQuickItem *mark = series->findChild<QQuickItem *>(QStringLiteral("railLoadingMark"));
        QVERIFY(mark && mark->isVisible());
        // The films rail has a mark too, so it must be hidden there and not just visible in the
        // other.
        QVERIFY(!films->findChild<QQuickItem *>(QStringLiteral("railLoadingMark"))->isVisible());
        const QRectF markArea = sceneRect(mark);
        QVERIFY(sceneRect(series).contains(markArea));
        QVERIFY(findText(mark, tovik::tr(QStringLiteral("common_loading"))));
        QTest::qWait(300);  // the mark fades in with its spinner
        const QImage shot = view->grabWindow();
        saveArtifact(shot, QStringLiteral("home_series_loading.png"));
        // A visible item may still paint nothing, so the picture itself is read: more than 20
        // pixels in the mark's area must be brighter than a grey of 90.
        int lit = 0;
        for (int y = int(markArea.top()); y < int(markArea.bottom()); ++y) {
            for (int x = int(markArea.left()); x < int(markArea.right()); ++x)
                lit += qGray(shot.pixel(x, y)) > 90;
        }
        QVERIFY2(lit > 20, qPrintable(QString::number(lit)));

        // The series come: their cards take the mark's place.
        m_fixture->server->clearFaults();
        // Comes after clearFaults(), so that a further series request is not held again once this
        // one is let go.
        m_fixture->server->releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(itemsOfType(series, "LandscapePosterCard").size() > 4, 60000);
        QTRY_VERIFY(!home->loading());
        QVERIFY(!mark->isVisible());
        repository->disposeRepository();
    }

    // Covers two ways of being out of sight: the screen disabled under another page, and the
    // window hidden. The rail must start again when the screen is enabled, so that stopping is not
    // final.
    void tickersStopWhileTheScreenIsCovered()
    {
        auto view = openHome();
        QVERIFY(view);
        HomeScreenState *home = stateOf(*view);
        QTRY_VERIFY_WITH_TIMEOUT(!home->loading(), 60000);
        QQuickItem *rail = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("moviesRail"));
        QQuickItem *strip = rail->childItems().value(0);
        QVERIFY(strip);
        QTRY_VERIFY(strip->property("ticking").toBool());
        // The router disables its page while another lies over it.
        view->rootObject()->findChild<QQuickItem *>(QStringLiteral("homeScreen"))->setEnabled(false);
        QTRY_VERIFY(!strip->property("ticking").toBool());
        view->rootObject()->findChild<QQuickItem *>(QStringLiteral("homeScreen"))->setEnabled(true);
        QTRY_VERIFY(strip->property("ticking").toBool());
        view->hide();
        QTRY_VERIFY(!strip->property("ticking").toBool());
    }
};

QTEST_MAIN(HomeScreenViewTest)
#include "tst_home_screen_view.moc"
