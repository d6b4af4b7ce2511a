// Every page by keyboard, in the real window over an account of the fake
// provider with 150,000 channels: after each Tab on every page of the route
// table the focused item lies in the window and the picture changes around
// it, and a pointer press hides the mark; the home rails, the catalogue grid
// and its category list are one Tab stop each and move by keys.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "fake_provider_server.h"
#include "fake_window_backend.h"
#include "provider_account.h"
#include "screens/home_item_list_model.h"
#include "screens/home_screen_state.h"
#include "settings_pages/settings_routes.h"
#include "support/focus_checks.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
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

}  // namespace

class KeyboardPagesTest : public QObject {
    Q_OBJECT

    test::ProviderApp m_app{manyChannels()};
    QQuickWindow *m_window = nullptr;
    CatalogRepository *m_repository = nullptr;

    void settle()
    {
        auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("pages"));
        QTRY_VERIFY(stack && !stack->property("busy").toBool());
    }

    // The state of the shown page whose state is a `className`.
    QObject *pageState(const char *className) const
    {
        const std::function<QObject *(QQuickItem *)> search = [&](QQuickItem *item) -> QObject * {
            if (!item->isVisible())
                return nullptr;
            auto *state = item->property("screenState").value<QObject *>();
            if (state && state->inherits(className))
                return state;
            for (QQuickItem *child : item->childItems()) {
                if (QObject *found = search(child))
                    return found;
            }
            return nullptr;
        };
        return search(m_window->contentItem());
    }

    // The pages of the route table a viewer reaches with an account, with the arguments they need; the
    // detail and downloads pages need the download views the application installs at start-up, and the
    // keyboard walk goes through them.
    QList<std::pair<QString, QVariantMap>> pages() const
    {
        const QVariantMap account{{"repository", QVariant::fromValue<QObject *>(m_repository)}};
        QVariantMap films = account, channels = account, series = account;
        films.insert("mode", "movies");
        channels.insert("mode", "live");
        series.insert("mode", "series");
        QList<std::pair<QString, QVariantMap>> table = {
            {QStringLiteral("home"), {}},    {route::catalog, films},         {route::catalog, channels},
            {route::catalog, series},        {route::accounts, {}},           {route::addAccount, {}},
            {route::subscription, account},  {route::xtreamSignIn, {}},       {route::m3uSignIn, {}},
            {route::providerCodeSignIn, {}}, {route::singleStreamSignIn, {}}, {route::deviceIdSignIn, {}},
            {route::settings, account},
        };
        for (QLatin1StringView page :
             {settings_route::general, settings_route::appearance, settings_route::streamFormat, settings_route::player,
              settings_route::language, settings_route::clock, settings_route::automation, settings_route::guideCountry,
              settings_route::about, settings_route::openSourceComponents, settings_route::licenceTexts,
              settings_route::privacy, settings_route::terms})
            table.append({page, {}});
        for (QLatin1StringView page : {settings_route::connection, settings_route::parentalControl,
                                       settings_route::clearData, settings_route::feedback})
            table.append({page, account});
        return table;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        QVERIFY(m_app.open());
        m_window = m_app.window;
        m_repository = m_app.repository;
    }

    void cleanupTestCase() { m_app.close(); }

    void everyTabIsSeenOnEveryPage()
    {
        QStringList faults;
        for (const auto &[name, arguments] : pages()) {
            if (name != QLatin1String("home"))
                Navigator::instance().push(name, arguments);
            settle();
            QStringList visited;
            const QStringList unseen = test::unseenFocusOnTab(*m_window, &visited);
            if (visited.isEmpty())
                faults << name + QStringLiteral(": Tab reaches nothing");
            for (const QString &fault : unseen)
                faults << name + QStringLiteral(": ") + fault;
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
        Navigator::instance().push(route::catalog,
                                   {{"repository", QVariant::fromValue<QObject *>(m_repository)}, {"mode", "live"}});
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
        Navigator::instance().push(route::catalog,
                                   {{"repository", QVariant::fromValue<QObject *>(m_repository)}, {"mode", "movies"}});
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
