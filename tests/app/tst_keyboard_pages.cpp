// Every page by keyboard, in the real window over an account of the fake
// provider with 150,000 channels: every page of the route table gives the
// keys to a control of its own on opening; after each Tab the focused item
// lies in the window and the picture changes around it, the page's controls
// come first and the title bar's last; a pointer press hides the mark; the
// home rails, the catalogue grid and its category list are one Tab stop each
// and move by keys.
#include "app_pages_fixture.h"
#include "screens/home_item_list_model.h"
#include "screens/home_screen_state.h"
#include "support/focus_checks.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

using namespace tovik;

namespace {

// Channels: the films' "All" shows each title once, and the fake's titles repeat.
constexpr int kChannels = 150000;

fake::ProviderOptions manyChannels()
{
    fake::ProviderOptions options;
    options.live = kChannels;
    options.mediaDir = WALK_MEDIA_DIR;
    return options;
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Name) : QString();
}

bool isOfType(const QQuickItem *item, const char *type)
{
    return item && QByteArray(item->metaObject()->className()).startsWith(QByteArray(type) + '_');
}

// The visible list, grid or rail under `root` that screen readers know as `name`.
QQuickItem *viewNamed(QQuickItem *root, const QString &name)
{
    if (!root->isVisible())
        return nullptr;
    if (root->inherits("QQuickItemView") && accessibleName(root) == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = viewNamed(child, name))
            return found;
    }
    return nullptr;
}

// The shown item under `root` called `objectName` (a page left behind keeps its own).
QQuickItem *shownItem(QQuickItem *root, const QString &objectName)
{
    if (!root->isVisible())
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = shownItem(child, objectName))
            return found;
    }
    return nullptr;
}

// A view's focus lies on its current item, inside it.
auto within(QQuickItem *view)
{
    return [view](QQuickItem *) { return view->hasActiveFocus(); };
}

// Tab until `accept` takes the focused item (at most 60 presses); every item
// passed on the way goes to `passed`.
QQuickItem *tabUntil(QQuickWindow &window, const std::function<bool(QQuickItem *)> &accept,
                     QList<QQuickItem *> *passed = nullptr)
{
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(&window, Qt::Key_Tab);
        QQuickItem *focused = window.activeFocusItem();
        if (focused && accept(focused))
            return focused;
        if (passed)
            passed->append(focused);
    }
    return nullptr;
}

// The view's current item lies whole in the part of the view the dock leaves free.
bool currentInSight(QQuickItem *view, qreal coveredEnd = 0)
{
    auto *current = view->property("currentItem").value<QQuickItem *>();
    if (!current)
        return false;
    const QRectF sight = test::sceneRectOf(view).adjusted(0, 0, 0, -coveredEnd).adjusted(-1, -1, 1, 1);
    // The grid's cells carry their gap on their end sides.
    return sight.contains(test::sceneRectOf(current).adjusted(0, 0, -12, -12));
}

// What is wrong with where the keys start on `page` and where Tab takes them:
// the page gives its first focus on opening (a player keeps it itself, the
// picture taking the keys until one wakes its controls), the title bar's buttons come
// last in the round, after every control of the page, before Tab goes back to
// the page's first control, and the first Tab stays in the page unless the
// keys started on its last control (a page of one choice group).
QString focusOrderProblem(QQuickItem *page, bool player, QQuickItem *opening, QQuickItem *titleBar,
                          const QList<QQuickItem *> &stops)
{
    const auto inPage = [page](QQuickItem *item) { return item && page->isAncestorOf(item); };
    const auto inTitleBar = [titleBar](QQuickItem *item) { return titleBar->isAncestorOf(item); };
    if (!inPage(opening) && !(player && opening == page))
        return QStringLiteral("the keys start on %1, not on a control of the page")
            .arg(opening ? test::focusName(opening) : QStringLiteral("nothing"));
    QQuickItem *first = page->nextItemInFocusChain(true);
    const qsizetype start = stops.indexOf(first);
    if (!inPage(first) || start < 0)
        return QStringLiteral("Tab does not come round to the page's first control");
    const QList<QQuickItem *> round = stops.mid(start) + stops.mid(0, start);
    const auto bar = std::find_if(round.begin(), round.end(), inTitleBar);
    if (bar == round.end() || bar == round.begin())
        return QStringLiteral("Tab does not reach the title bar after the page");
    const auto after = std::find_if_not(bar, round.end(), inTitleBar);
    if (after != round.end())
        return QStringLiteral("%1 comes after the title bar").arg(test::focusName(*after));
    if (!inPage(stops.first()) && opening != *(bar - 1))
        return QStringLiteral("the first Tab leaves the page");
    return {};
}

}  // namespace

class KeyboardPagesTest : public QObject {
    Q_OBJECT

    test::AppPages m_app{manyChannels()};
    QQuickWindow *m_window = nullptr;
    CatalogRepository *m_repository = nullptr;

    void settle() { QVERIFY(m_app.settle()); }
    QObject *pageState(const char *className) const { return m_app.pageState(className); }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        const QString fault = m_app.start();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        m_window = m_app.window();
        m_repository = m_app.repository();
    }

    void cleanupTestCase() { m_app.stop(); }

    void everyTabIsSeenOnEveryPage()
    {
        QStringList faults;
        for (const auto &[name, arguments] : m_app.pages()) {
            QVERIFY(m_app.open(name, arguments));
            QQuickItem *page = m_app.currentPage();
            const bool player = name == route::player || name == route::livePlayer || name == route::multiView;
            // The page hands its focus on once it is shown; where it does not, the check below says so.
            static_cast<void>(QTest::qWaitFor([&] {
                QQuickItem *focused = m_window->activeFocusItem();
                return page->isAncestorOf(focused) || (player && focused == page);
            }));
            QQuickItem *opening = m_window->activeFocusItem();
            QStringList visited;
            QList<QQuickItem *> stops;
            const QStringList unseen = test::unseenFocusOnTab(*m_window, &visited, 200, &stops);
            if (visited.isEmpty())
                faults << name + QStringLiteral(": Tab reaches nothing");
            for (const QString &fault : unseen)
                faults << name + QStringLiteral(": ") + fault;
            if (const QString fault =
                    focusOrderProblem(page, player, opening, m_window->findChild<QQuickItem *>("titleBar"), stops);
                !fault.isEmpty())
                faults << name + QStringLiteral(": ") + fault + QStringLiteral(" in ")
                        + visited.join(QLatin1String(" | "));
            Navigator::instance().closeToFirst();
            settle();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void theHomeRailsAreOneTabStopEachAndOpenByKey()
    {
        QQuickItem *home = m_window->findChild<QQuickItem *>("homeScreen");
        auto *state = home->property("screenState").value<HomeScreenState *>();
        QVERIFY(state->newMovies()->rowCount() > 2);
        const QString films = tovik::tr("new_movies");
        QQuickItem *rail = viewNamed(home, films);
        QVERIFY(rail);
        QList<QQuickItem *> passed;
        QVERIFY(tabUntil(*m_window, within(rail), &passed));
        for (QQuickItem *item : passed)
            QVERIFY2(!isOfType(item, "LandscapePosterCard") && !isOfType(item, "CardFrame"),
                     qPrintable(test::focusName(item)));
        QVERIFY(currentInSight(rail));
        const int first = rail->property("currentIndex").toInt();
        QTest::keyClick(m_window, Qt::Key_Right);
        QCOMPARE(rail->property("currentIndex").toInt(), first + 1);
        QVERIFY(currentInSight(rail));
        const CatalogItemPtr film = state->newMovies()->itemAt((first + 1) % state->newMovies()->rowCount());
        QTest::keyClick(m_window, Qt::Key_Return);
        QObject *detail = nullptr;
        QTRY_VERIFY((detail = pageState("tovik::DetailScreenState")));
        QCOMPARE(detail->property("item").value<CatalogItemPtr>()->id(), film->id());
        Navigator::instance().closeToFirst();
        settle();
    }

    void theLongCatalogueMovesByKeys()
    {
        Navigator::instance().push(
            route::catalog, {{"repository", QVariant::fromValue<CatalogRepository *>(m_repository)}, {"mode", "live"}});
        settle();
        QQuickItem *grid = nullptr;
        QTRY_VERIFY((grid = shownItem(m_window->contentItem(), "catalogGrid")));
        QTRY_COMPARE_WITH_TIMEOUT(grid->property("count").toInt(), kChannels, 30000);
        const qreal dock = grid->property("bottomMargin").toReal();

        // One Tab stop: no heart of a tile is passed on the way in.
        QList<QQuickItem *> passed;
        QVERIFY(tabUntil(*m_window, within(grid), &passed));
        for (QQuickItem *item : passed)
            QVERIFY2(!isOfType(item, "FavoriteButton"), qPrintable(test::focusName(item)));
        QVERIFY(currentInSight(grid, dock));

        QTest::keyClick(m_window, Qt::Key_End);
        QCOMPARE(grid->property("currentIndex").toInt(), kChannels - 1);
        QTRY_VERIFY(currentInSight(grid, dock));
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "keyboard-catalogue-end"));
        QTest::keyClick(m_window, Qt::Key_Home);
        QCOMPARE(grid->property("currentIndex").toInt(), 0);
        QTRY_VERIFY(currentInSight(grid, dock));

        // Page Down moves by the rows in sight and keeps the tile clear of the dock.
        QTest::keyClick(m_window, Qt::Key_PageDown);
        const int page = grid->property("currentIndex").toInt();
        QVERIFY(page > 1);
        QTRY_VERIFY(currentInSight(grid, dock));
        QTest::keyClick(m_window, Qt::Key_Down);
        QVERIFY(grid->property("currentIndex").toInt() > page);
        QTRY_VERIFY(currentInSight(grid, dock));
        QTest::keyClick(m_window, Qt::Key_PageUp);
        QTest::keyClick(m_window, Qt::Key_PageUp);
        QCOMPARE(grid->property("currentIndex").toInt(), 0);

        // F toggles the current channel's heart.
        auto *tile = grid->property("currentItem").value<QQuickItem *>();
        const bool favourite = tile->property("favorite").toBool();
        QTest::keyClick(m_window, Qt::Key_F);
        QTRY_COMPARE(tile->property("favorite").toBool(), !favourite);
        QTest::keyClick(m_window, Qt::Key_F);
        QTRY_COMPARE(tile->property("favorite").toBool(), favourite);

        // The wheel scrolls the view and the current tile with it; a scroll bar shows where.
        const QPoint middle = test::sceneRectOf(grid).center().toPoint();
        for (int notch = 0; notch < 12; ++notch) {
            QWheelEvent wheel(middle, m_window->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // A wheel's notches come apart in time; the view takes those of one instant as one.
            wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()) + 100 * notch);
            QCoreApplication::sendEvent(m_window, &wheel);
        }
        QTRY_VERIFY(!grid->property("moving").toBool());
        QVERIFY(grid->property("contentY").toReal() > grid->property("cellHeight").toReal());
        QVERIFY(grid->property("currentIndex").toInt() > 0);
        QVERIFY(currentInSight(grid));
        const QList<QQuickItem *> bars = grid->findChildren<QQuickItem *>();
        QVERIFY(std::any_of(bars.begin(), bars.end(), [](QQuickItem *item) {
            return item->inherits("QQuickScrollBar") && item->isVisible() && item->property("size").toReal() < 0.01;
        }));
        Navigator::instance().closeToFirst();
        settle();
    }

    void theCategoryListIsOneTabStop()
    {
        Navigator::instance().push(
            route::catalog,
            {{"repository", QVariant::fromValue<CatalogRepository *>(m_repository)}, {"mode", "movies"}});
        settle();
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = shownItem(m_window->contentItem(), "categoryList")) && list->property("count").toInt() > 3);
        QList<QQuickItem *> passed;
        QVERIFY(tabUntil(*m_window, within(list), &passed));
        for (QQuickItem *item : passed)
            QVERIFY2(!isOfType(item, "SectionTab"), qPrintable(test::focusName(item)));
        QObject *state = pageState("tovik::CatalogScreenState");
        QVERIFY(state);
        QTest::keyClick(m_window, Qt::Key_End);
        QCOMPARE(list->property("currentIndex").toInt(), list->property("count").toInt() - 1);
        QTRY_VERIFY(currentInSight(list, list->property("dockRoom").toReal()));
        const QString before = state->property("selectedFilter").toString();
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(state->property("selectedFilter").toString() != before);
        Navigator::instance().closeToFirst();
        settle();
    }

    void aPageToReadScrollsByKeysFromWhereTheyStart()
    {
        Navigator::instance().push(settings_route::licenceTexts, {});
        settle();
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = shownItem(m_window->contentItem(), "settingsList")));
        QTRY_COMPARE(m_window->activeFocusItem()->objectName(), QStringLiteral("settingsBack"));
        QTest::keyClick(m_window, Qt::Key_PageDown);
        QVERIFY(list->property("contentY").toReal() > list->height() / 2);
        QTest::keyClick(m_window, Qt::Key_End);
        QVERIFY(list->property("atYEnd").toBool());
        QTest::keyClick(m_window, Qt::Key_Home);
        QVERIFY(list->property("atYBeginning").toBool());
        // The text is a Tab stop of its own, read as the page.
        QTest::keyClick(m_window, Qt::Key_Tab);
        QCOMPARE(m_window->activeFocusItem(), list);
        QCOMPARE(accessibleName(list), tovik::tr("licenses_show_every_licence_text"));
        QTest::keyClick(m_window, Qt::Key_Down);
        QVERIFY(list->property("contentY").toReal() > 0);
        Navigator::instance().closeToFirst();
        settle();
    }

    void aPointerPressHidesTheMark()
    {
        Navigator::instance().push(route::addAccount, {});
        settle();
        QTest::keyClick(m_window, Qt::Key_Tab);
        QQuickItem *focused = m_window->activeFocusItem();
        QVERIFY(focused);
        const QImage ringed = m_window->grabWindow();
        // A press on the window's empty title bar leaves the focus where it was.
        QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(m_window->width() / 2, 20));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(m_window->width() / 2, 20));
        QCOMPARE(m_window->activeFocusItem(), focused);
        const QImage plain = m_window->grabWindow();
        QVERIFY(test::changedAround(ringed, plain, test::sceneRectOf(focused)) >= focused->width());
        Navigator::instance().closeToFirst();
        settle();
    }
};

QTEST_MAIN(KeyboardPagesTest)
#include "tst_keyboard_pages.moc"
