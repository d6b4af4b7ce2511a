/*
 * Opens the catalogue page over a fake provider and drives it with synthetic clicks and key
 * presses. The effect is then checked twice: in the CatalogScreenState behind the page, and in the
 * position, focus and properties of the QML items. A new fixture is built for each test, and
 * openFilms returns a page only when its grid has rows and loading has ended. Items are looked up
 * by object name, type or label, so renaming one in QML breaks the lookup here. Opened pages are
 * read back from the fixture's pages() as a route with its arguments. The settings and the
 * parental lock are process-wide singletons, and cleanup locks the latter again.
 */
#include "catalog_view_fixture.h"
#include "core/parental_lock.h"
#include "screens/catalog_screen_state.h"
#include "support/accessible_tree.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// The plugins are linked statically, and nothing else in this file refers to their symbols. The
// macros make the linker keep them, so that the QML engine can resolve their modules at run time.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)

namespace tovik {

namespace {

// The tests read categories.at(1) and at(2) without a bounds check, so the section needs at least
// three categories.
fake::ProviderOptions films()
{
    fake::ProviderOptions options;
    options.movies = 400;
    options.categories = 6;
    return options;
}

}  // namespace

using test::centreOf;
using test::named;

// CatalogScreen.qml in a real window over the fake provider's films.
class CatalogScreenViewTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    // Rebuilt for every test, so a page or item pointer taken from it must not be kept beyond the
    // test. It is declared after m_home and therefore destroyed before it.
    std::unique_ptr<test::CatalogViewFixture> m_f;

    // Gives null when the page can't be opened or doesn't fill in time, because QVERIFY can't be
    // used in a function that returns a value. Callers must check the result before they use it.
    QQuickItem *openFilms(const QString &language = "en")
    {
        QQuickItem *page = m_f->open(
            "CatalogScreen",
            {{"repository", QVariant::fromValue<CatalogRepository *>(&m_f->repository())}, {"mode", "movies"}},
            language);
        if (!page)
            return nullptr;
        // Both conditions are needed: rows can appear while loading still goes on, and loading can
        // be false before it has begun.
        if (!QTest::qWaitFor([&] { return state(page)->grid()->rowCount() > 0 && !state(page)->loading(); }, 30000))
            return nullptr;
        return page;
    }

    // The cast gives null when the property is missing or has another type. Callers use the result
    // unchecked, so the QML property name and this type have to stay in step.
    static CatalogScreenState *state(QQuickItem *page)
    {
        return qvariant_cast<CatalogScreenState *>(page->property("screenState"));
    }

    // The dock's tiles, in the order of its entries.
    static QList<QQuickItem *> dockTiles(QQuickItem *page)
    {
        return test::itemsOfType(named(page, "catalogDock"), "DockItem");
    }

    // Matches the route key and not the label, so the same call works in every language. Null
    // means that no tile has the key.
    static QQuickItem *dockTile(QQuickItem *page, const QString &routeKey)
    {
        for (QQuickItem *tile : dockTiles(page)) {
            if (tile->property("entry").toMap().value("routeKey") == routeKey)
                return tile;
        }
        return nullptr;
    }

    // The sidebar's tab of a category.
    static QQuickItem *categoryTab(QQuickItem *page, const QString &name)
    {
        for (QQuickItem *item : test::itemsOfType(page, "SectionTab")) {
            if (item->property("label").toString() == name)
                return item;
        }
        return nullptr;
    }

    // Searches from the window's content item, since the dialog isn't looked for inside the page.
    // Null doubles as the sign that no PIN dialog is open, and the tests wait for it after closing
    // one. Each call searches anew, so no pointer to a closed dialog is reused.
    QQuickItem *pinField() const
    {
        const QList<QQuickItem *> fields = test::itemsOfType(m_f->view()->contentItem(), "PinField");
        return fields.isEmpty() ? nullptr : qvariant_cast<QQuickItem *>(fields.first()->property("input"));
    }

    // The keys go to the window, which hands them to the item with active focus. The PIN input
    // must have the focus before this is called, or the digits end up elsewhere.
    void typeDigits(const QString &digits)
    {
        for (const QChar digit : digits)
            QTest::keyClick(m_f->view(), digit.toLatin1());
    }

private slots:
    void init() { m_f = std::make_unique<test::CatalogViewFixture>(films()); }
    void cleanup()
    {
        // The fixture goes first, so that relocking doesn't reach a page that is still alive.
        // Without the relock, later tests would find a locked category open.
        m_f.reset();
        ParentalLock::instance().setUnlocked(false);  // a right PIN unlocks for the whole run
    }

    void theFilmGridWithPostersAndTheSidebar_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void theFilmGridWithPostersAndTheSidebar()
    {
        QFETCH(QString, language);
        QQuickItem *page = openFilms(language);
        QVERIFY(page);
        QVERIFY(m_f->picturesShown(page, 8));
        QQuickItem *grid = named(page, "catalogGrid");
        QQuickItem *sidebar = named(page, "categoryList");
        QVERIFY(grid && sidebar);
        // The sidebar sits on the start side.
        QCOMPARE(centreOf(sidebar).x() > centreOf(grid).x(), language == "ar");
        // The expected count is computed from the grid's real width, so the check holds for
        // whatever window size the fixture uses.
        QCOMPARE(grid->property("columns").toInt(),
                 CatalogScreenState::gridColumns(grid->width(), 24, state(page)->tileWidth()));
        // 14 px on the start side of the first row, 10 on its end side.
        const int columns = grid->property("columns").toInt();
        // Finds a card by its model index, which sits on the card's parent, because the order of
        // the item list need not be the order on screen. A missing card gives a null rectangle,
        // which is checked before measuring.
        const auto poster = [&](int index) {
            for (QQuickItem *card : test::itemsOfType(grid, "PosterCard")) {
                if (card->parentItem()->property("index").toInt() == index)
                    return test::sceneRect(card);
            }
            return QRectF();
        };
        const QRectF area = test::sceneRect(grid);
        const QRectF first = poster(0);
        // Indices start at 0, so with 6 columns the first row ends at index 5.
        const QRectF last = poster(columns - 1);
        QVERIFY(!first.isNull() && !last.isNull());
        const bool rightToLeft = language == "ar";
        // The start side is the left in English and the right in Arabic, so the edges swap. With
        // the grid at x = 300 the first English poster has to begin at 314. Half a pixel of slack
        // allows for fractional positions.
        QVERIFY(qAbs((rightToLeft ? area.right() - first.right() : first.left() - area.left()) - 14) < 0.5);
        QVERIFY(qAbs((rightToLeft ? last.left() - area.left() : area.right() - last.right()) - 10) < 0.5);
        // The helper returns the offending controls as text, so an empty string is a pass and
        // anything else becomes the failure message.
        const QString unnamed = test::unnamedControls(test::accessibleNodes(m_f->view()));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
#ifdef TOVIK_ARTIFACTS_DIR
        m_f->keepScreenshot(QStringLiteral("catalog_films_%1.png").arg(language));
#endif
    }

    // A provider whose films have megabyte names, pictures and plots.
    void megabyteTextsShowTheirStartInTheirCards()
    {
        // The letter takes 2 bytes in UTF-8, so the filler is 2 × 262144 = 524288 bytes. It goes
        // into three fields, which makes about 1.5 MB for each film and 39 MB for the 25 films.
        const QByteArray filler = QByteArray("ş").repeated(1 << 18);
        QByteArray films = "[";
        for (int i = 1; i <= 25; ++i) {
            const QByteArray n = QByteArray::number(i);
            // Wrapping the second literal in QByteArray turns the plus signs into concatenation,
            // where two bare literals would not add up. The comma is written before each film but
            // the first, which keeps the array valid JSON.
            films += (i > 1 ? "," : "") + QByteArray("{\"stream_id\":") + n + ",\"name\":\"Film " + n + " " + filler
                + "\",\"stream_icon\":\"http://127.0.0.1:9/" + filler + "\",\"plot\":\"" + filler
                + "\",\"category_id\":\"1\",\"container_extension\":\"mp4\"}";
        }
        // The body has to be in place before the page opens, because opening it is what loads the
        // list.
        m_f->provider().server().setActionBody("get_vod_streams", (films + "]").toStdString());
        QQuickItem *page = openFilms();
        QVERIFY(page);
        QCOMPARE(state(page)->grid()->rowCount(), 25);
        const QList<QQuickItem *> cards = test::itemsOfType(named(page, "catalogGrid"), "PosterCard");
        QVERIFY(!cards.isEmpty());
        for (QQuickItem *card : cards) {
            const QString name = card->property("itemName").toString();
            // The limit is in UTF-8 bytes, not characters: 1024 bytes hold only about 512 of the
            // filler's letters. The message is cut to 20 characters to keep a failure readable.
            QVERIFY2(name.startsWith("Film ") && name.toUtf8().size() <= 1024, qPrintable(name.left(20)));
            for (QQuickItem *title : test::itemsOfType(card, "ShadowedText"))
                QVERIFY(test::sceneRect(card).contains(test::sceneRect(title)));
        }
#ifdef TOVIK_ARTIFACTS_DIR
        m_f->keepScreenshot(QStringLiteral("catalog_megabyte_texts.png"));
#endif
    }

    void tabGoesThroughThePageInReadingOrder()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        // Gives the walk a known starting point. The stop after this button, the category search,
        // is then expected at index 0.
        named(page, "hideCategoriesButton")->forceActiveFocus();
        const QStringList order = test::tabOrder(m_f->view(), 60);
        // Gives the first position of a name, or -1 if Tab never reaches it. Since "all" is pinned
        // to 1, a missing name on the left of a later comparison fails it as well.
        const auto at = [&](const QString &name) { return order.indexOf(name); };
        QVERIFY2(at(tovik::tr("common_search_categories")) == 0, qPrintable(order.join('|')));
        QVERIFY2(at(tovik::tr("all")) == 1, qPrintable(order.join('|')));
        QVERIFY2(at(tovik::tr("common_refresh_lists")) > at(tovik::tr("all")), qPrintable(order.join('|')));
        QVERIFY2(at(tovik::tr("sort")) > at(tovik::tr("common_refresh_lists")), qPrintable(order.join('|')));
        // The search field is only required to come after "all"; its place relative to the refresh
        // and sort buttons is left open.
        QVERIFY2(at(tovik::tr("search_movies")) > at(tovik::tr("all")), qPrintable(order.join('|')));
        // The grid comes last, read as the tile it stands on.
        QVERIFY2(at(state(page)->grid()->itemAt(0)->name()) > at(tovik::tr("sort")), qPrintable(order.join('|')));
        // Then the dock, tile by tile, and its toggle.
        const QStringList dock{tovik::tr("home"),     tovik::tr("live_tv"),
                               tovik::tr("movies"),   tovik::tr("common_series"),
                               tovik::tr("settings"), tovik::tr("bottom_dock_hide_show_bar")};
        const qsizetype start = order.indexOf(dock.first());
        // Also catches a missing home tile, whose start would be -1.
        QVERIFY2(start > at(state(page)->grid()->itemAt(0)->name()), qPrintable(order.join('|')));
        // Compares six neighbouring stops, so an extra stop between two tiles fails the test just
        // as a wrong order does.
        QCOMPARE(order.mid(start, dock.size()), dock);
    }

    void arrowKeysMoveThroughTheGridAndEnterOpens()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        auto *grid = named(page, "catalogGrid");
        grid->forceActiveFocus();
        QVERIFY(grid->hasActiveFocus());
        const int columns = grid->property("columns").toInt();
        // With a single column, Right would have no neighbour in the row and the index sums below
        // would not hold.
        QVERIFY(columns > 2);
        QCOMPARE(grid->property("currentIndex").toInt(), 0);
        // Right adds 1 and Down adds a whole row. With 6 columns the index goes 0, 1, 7, and Left
        // then brings it to 6, the first tile of the second row.
        QTest::keyClick(m_f->view(), Qt::Key_Right);
        QTest::keyClick(m_f->view(), Qt::Key_Down);
        QCOMPARE(grid->property("currentIndex").toInt(), columns + 1);
        QTest::keyClick(m_f->view(), Qt::Key_Left);
        QCOMPARE(grid->property("currentIndex").toInt(), columns);
        QTest::keyClick(m_f->view(), Qt::Key_Return);
        QCOMPARE(m_f->pages().lastRoute(), QStringLiteral("detail"));
        // The detail page must receive the item the grid holds at the current index, which shows
        // that Enter acts on the moved selection and not on the first tile.
        QCOMPARE(m_f->pages().lastArguments().value("item").value<CatalogItemPtr>(),
                 state(page)->grid()->itemAt(columns));
    }

    void typingInTheSearchNarrowsTheGrid()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        CatalogScreenState *screen = state(page);
        const int all = screen->grid()->rowCount();
        // Takes the first three letters of the last word in the first film's name, so "Silent
        // Harbour" would give "Har". The text is taken from a listed film, so at least that one
        // should match.
        const QString word = screen->grid()->itemAt(0)->name().section(' ', -1).left(3);
        QQuickItem *search = named(page, "gridSearch");
        // The named item wraps the real input, and only the input can receive typed characters.
        auto *field = qvariant_cast<QQuickItem *>(search->property("field"));
        field->forceActiveFocus();
        for (const QChar c : word)
            QTest::keyClick(m_f->view(), c.toLatin1());
        // Nothing is waited for after typing, so the filter has to be applied by the time the last
        // key click returns. A delayed search would need a wait here.
        QCOMPARE(screen->query(), word);
        QVERIFY(screen->grid()->rowCount() > 0);
        QVERIFY(screen->grid()->rowCount() < all);
        // One Backspace for each typed character empties the field, and the full list has to come
        // back.
        for (int i = 0; i < word.size(); ++i)
            QTest::keyClick(m_f->view(), Qt::Key_Backspace);
        QCOMPARE(screen->grid()->rowCount(), all);
    }

    void clicksChooseACategoryAndTheSortAndOpenAPoster()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        CatalogScreenState *screen = state(page);
        // A copy, so the comparisons after the click don't depend on the repository's list staying
        // as it is.
        const Category category = m_f->repository().sectionFor(CatalogMode::movies)->categories.at(1);
        QQuickItem *tab = nullptr;
        for (QQuickItem *item : test::itemsOfType(page, "SectionTab")) {
            if (item->property("label").toString() == category.name)
                tab = item;
        }
        QVERIFY(tab);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(tab));
        QCOMPARE(screen->selectedFilter(), category.id);
        QCOMPARE(screen->title(), category.name);

        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(named(page, "sortButton")));
        QQuickItem *byName = nullptr;
        // The label can exist before it is laid out, and an item without width has no useful
        // centre to click.
        QVERIFY(QTest::qWaitFor([&] {
            byName = test::findText(m_f->view()->contentItem(), tovik::tr("catalog_by_name_z"));
            return byName && byName->isVisible() && byName->width() > 0;
        }));
        QTest::qWait(250);  // the menu has opened
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(byName));
        QCOMPARE(screen->sortIndex(), int(SortOrder::nameAsc));

        // Looked up only now, because the category and sort changes can replace or reuse the cards
        // from an earlier lookup.
        const QList<QQuickItem *> posters = test::itemsOfType(page, "PosterCard");
        QVERIFY(posters.size() > 1);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(posters.at(0)));
        QCOMPARE(m_f->pages().lastRoute(), QStringLiteral("detail"));
    }

    void theDockSwitchesTheCatalogueInPlace_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void theDockSwitchesTheCatalogueInPlace()
    {
        QFETCH(QString, language);
        QQuickItem *page = openFilms(language);
        QVERIFY(page);
        QVERIFY(m_f->picturesShown(page, 8));
        CatalogScreenState *screen = state(page);
        QQuickItem *dock = named(page, "catalogDock");
        QVERIFY(dock);
        // Centred along the bottom edge, over the grid.
        QCOMPARE(test::sceneRect(dock).bottom(), qreal(m_f->view()->height()));
        // Divides by 2.0 because an integer division would drop half a pixel: a window 1281 wide
        // has its centre at 640.5.
        QCOMPARE(test::sceneRect(dock).center().x(), m_f->view()->width() / 2.0);
        QVERIFY(test::sceneRect(dock).intersects(test::sceneRect(named(page, "catalogGrid"))));

        // Named for a screen reader; the tile of the catalogue shown is the checked one.
        const QList<test::AccessibleNode> nodes = test::accessibleNodes(m_f->view());
        // Six buttons are expected here but only five tiles below, because the toggle is a button
        // of the dock and not a DockItem.
        QList<test::AccessibleNode> wanted;
        for (const char *key : {"home", "live_tv", "movies", "common_series", "settings", "bottom_dock_hide_show_bar"})
            wanted.append({QAccessible::Button, tovik::tr(key), {}});
        const QString missing = test::missingNodes(nodes, wanted);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        const QList<QQuickItem *> tiles = dockTiles(page);
        QCOMPARE(tiles.size(), 5);
        for (QQuickItem *tile : tiles) {
            // Each tile is compared, so the test fails both when the films tile is unmarked and
            // when another one is marked too.
            const bool films = tile->property("entry").toMap().value("routeKey") == QStringLiteral("movies");
            QCOMPARE(tile->property("selected").toBool(), films);
        }
        // Left to right, or right to left for Arabic.
        for (int i = 1; i < tiles.size(); ++i)
            QCOMPARE(centreOf(tiles[i]).x() < centreOf(tiles[i - 1]).x(), language == "ar");

        // The keyboard reaches the tiles; Enter switches the catalogue and the
        // focus stays on the tile.
        QQuickItem *series = dockTile(page, "series");
        series->forceActiveFocus();
        QVERIFY(series->hasActiveFocus());
#ifdef TOVIK_ARTIFACTS_DIR
        m_f->keepScreenshot(QStringLiteral("catalog_dock_%1.png").arg(language));
#endif
        // Going backwards from series reaches movies and then live. The keys are the same in both
        // languages, so the focus order follows the entries and not the direction on screen.
        QTest::keyClick(m_f->view(), Qt::Key_Backtab);
        QQuickItem *films = dockTile(page, "movies");
        QVERIFY(films->hasActiveFocus());
        QTest::keyClick(m_f->view(), Qt::Key_Backtab);
        QQuickItem *live = dockTile(page, "live");
        QVERIFY(live->hasActiveFocus());
        // Moves the filter away from "all" first. Otherwise the check that switching resets it
        // would pass even if nothing were reset.
        screen->chooseCategory(m_f->repository().sectionFor(CatalogMode::movies)->categories.at(1).id);
        QTest::keyClick(m_f->view(), Qt::Key_Return);
        QCOMPARE(screen->mode(), QStringLiteral("live"));
        QCOMPARE(screen->selectedFilter(), QStringLiteral("all"));
        // The mode changes at once, but the rows of the new catalogue arrive later, so the cards
        // can be looked for only after this wait.
        QVERIFY(QTest::qWaitFor([&] { return !screen->loading() && screen->grid()->rowCount() > 0; }, 30000));
        QVERIFY(!test::itemsOfType(page, "ChannelLogoCard").isEmpty());
        QVERIFY(live->hasActiveFocus());
        QVERIFY(live->property("selected").toBool());
        QVERIFY(!films->property("selected").toBool());
        QVERIFY(named(page, "multiViewButton")->isVisible());

        // A click on the series tile switches again.
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(series));
        QCOMPARE(screen->mode(), QStringLiteral("series"));
        QVERIFY(series->property("selected").toBool());
        QCOMPARE(m_f->pages().pushed.size(), 0);  // in place, no page opened
    }

    void theSortMenuOpensUnderItsButtonInsideTheWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
        QTest::newRow("German") << "de";  // the longest labels
    }
    void theSortMenuOpensUnderItsButtonInsideTheWindow()
    {
        QFETCH(QString, language);
        QQuickItem *page = openFilms(language);
        QVERIFY(page);
        QQuickItem *button = named(page, "sortButton");
        // Opens the menu from the keyboard, while the category and sort test opens it with a
        // click.
        button->forceActiveFocus();
        QTest::keyClick(m_f->view(), Qt::Key_Return);
        QQuickItem *row = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            row = test::findText(m_f->view()->contentItem(), tovik::tr("catalog_release_date_oldest"));
            return row && row->width() > 0;
        }));
        QTest::qWait(250);  // the menu has opened
        // Climbs a fixed number of parents, so another wrapper item in the menu's QML would make
        // the checks below measure the wrong item.
        QQuickItem *menu = row->parentItem()->parentItem()->parentItem();  // row text, row, column, menu content
        const QRectF shown = test::sceneRect(menu);
        QVERIFY2(shown.left() >= 0 && shown.right() <= m_f->view()->width(), qPrintable(QString::number(shown.left())));
        // Below the button, its end edge lined up with the button's.
        const QRectF at = test::sceneRect(button);
        QVERIFY(shown.top() > at.bottom());
        const bool rightToLeft = language == "ar";
        // The end edge is the right one, or the left one in Arabic. Only sticking out is limited:
        // if the button ends at x = 900, the menu may reach 909 but no further.
        QVERIFY(rightToLeft ? shown.left() >= at.left() - 9 : shown.right() <= at.right() + 9);
        // Every label reads whole.
        for (QQuickItem *entry : row->parentItem()->parentItem()->childItems()) {
            // Looks at the direct children of each entry. The class is tested by its name, which
            // needs no private Qt header, and items that aren't text are passed over.
            for (QQuickItem *label : entry->childItems()) {
                if (label->inherits("QQuickText"))
                    QVERIFY2(!label->property("truncated").toBool(), qPrintable(label->property("text").toString()));
            }
        }
#ifdef TOVIK_ARTIFACTS_DIR
        m_f->keepScreenshot(QStringLiteral("catalog_sort_menu_%1.png").arg(language));
#endif
    }

    void theBrandTileGoesHomeAndTheGearOpensTheSettings()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(dockTile(page, "settings")));
        QCOMPARE(m_f->pages().lastRoute(), QStringLiteral("settings"));
        // The settings page has to work on the same repository object as the catalogue, so the
        // pointers are compared.
        QCOMPARE(m_f->pages().lastArguments().value("repository").value<QObject *>(), &m_f->repository());
        m_f->pages().closeLast();

        QQuickItem *brand = dockTile(page, "tovik");
        brand->forceActiveFocus();
        QTest::keyClick(m_f->view(), Qt::Key_Space);
        // The brand tile closes instead of pushing: Space and the click raise closed to 1 and 2,
        // while pushed stays at the 1 entry left by the settings page.
        QCOMPARE(m_f->pages().closed, 1);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(brand));
        QCOMPARE(m_f->pages().closed, 2);
        QCOMPARE(m_f->pages().pushed.size(), 1);
    }

    void withTheDockOffTheBarStartsHiddenAndTheToggleBringsItBack()
    {
        // Must come before the page opens, because the test is about the state in which the dock
        // starts.
        SettingsService::instance().setValue(setting::dockVisible, false);
        QQuickItem *page = openFilms();
        QVERIFY(page);
        CatalogScreenState *screen = state(page);
        QQuickItem *dock = named(page, "catalogDock");
        QQuickItem *bar = named(dock, "dockBar");
        QQuickItem *toggle = named(dock, "dockToggle");
        QVERIFY(dock->property("hidden").toBool());
        QVERIFY(!bar->isEnabled());
        QCOMPARE(bar->opacity(), 0.0);
        // For a toggle 30 high this is 126 - 30 - 8 = 88, and 126 - 30 - 92 = 4 once the bar is
        // shown. It is compared without waiting, so the dock must start in place and not slide
        // there; the later moves are polled.
        QCOMPARE(toggle->y(), 126 - toggle->height() - 8);  // low, pointing up
        QVERIFY(toggle->property("turned").toBool());

        // The hidden bar takes no click and no Tab; the toggle does.
        const double scale = dock->property("scale_").toDouble();
        // Works out where the live tile would be if the bar were up, taking 28 as the bar's y in
        // that position. With the bar at y = 128 and a scale of 0.5, the point lies (128 - 28) ×
        // 0.5 = 50 pixels higher.
        const QPointF shownAt = test::sceneRect(dockTile(page, "live")).center() - QPointF(0, (bar->y() - 28) * scale);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, shownAt.toPoint());
        QCOMPARE(screen->mode(), QStringLiteral("movies"));
        named(page, "hideCategoriesButton")->forceActiveFocus();
        const QStringList order = test::tabOrder(m_f->view(), 60);
        // A disabled item is skipped by Tab along with its children, so no tile of the hidden bar
        // may turn up.
        QVERIFY2(!order.contains(tovik::tr("live_tv")), qPrintable(order.join('|')));
        QVERIFY2(order.contains(tovik::tr("bottom_dock_hide_show_bar")), qPrintable(order.join('|')));

        toggle->forceActiveFocus();
        QTest::keyClick(m_f->view(), Qt::Key_Space);
        QVERIFY(!dock->property("hidden").toBool());
        // The bar fades and the toggle moves over some time, so both are polled until they reach
        // their final values.
        QTRY_COMPARE(bar->opacity(), 1.0);
        QTRY_COMPARE(toggle->y(), 126 - toggle->height() - 92);
        QVERIFY(bar->isEnabled());
        QVERIFY(!SettingsService::instance().boolValue(setting::dockVisible));  // the setting stays

        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(toggle));
        QVERIFY(dock->property("hidden").toBool());
        QTRY_COMPARE(toggle->y(), 126 - toggle->height() - 8);
    }

    void aLockedCategoryAsksForThePinInTheRealDialog()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        CatalogScreenState *screen = state(page);
        const Category locked = m_f->repository().sectionFor(CatalogMode::movies)->categories.at(2);
        // The lock is set up after the page has opened, so the click has to respect settings that
        // changed under a live page.
        SettingsService &settings = SettingsService::instance();
        settings.setValue(setting::parentalPin, QStringLiteral("4817"));
        settings.setValue(setting::parentalMode, QStringLiteral("lock"));
        settings.setValue(setting::parentalOn, true);
        settings.setBlockedCategories({locked.id});

        QQuickItem *tab = categoryTab(page, locked.name);
        QVERIFY(tab);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(tab));
        QQuickItem *field = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            field = pinField();
            return field && field->isVisible() && field->width() > 0;
        }));
        QVERIFY(test::findText(m_f->view()->contentItem(), tovik::tr("common_category_locked")));
        // The filter must not move while the question is open; it changes only after the right
        // PIN.
        QCOMPARE(screen->selectedFilter(), QStringLiteral("all"));

        // The field does not take the focus by itself: a click puts it there.
        QTest::qWait(250);  // the dialog has opened
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(field));
        QVERIFY(field->hasActiveFocus());
        typeDigits("1234");  // the fourth digit checks at once
        QVERIFY(test::findText(m_f->view()->contentItem(), tovik::tr("pin_wrong_pin")));
        // The field has to be emptied after a wrong PIN, or the next digits would be added to the
        // old ones.
        QCOMPARE(field->property("text").toString(), QString());
        QCOMPARE(screen->selectedFilter(), QStringLiteral("all"));
        QVERIFY(!ParentalLock::instance().unlocked());
#ifdef TOVIK_ARTIFACTS_DIR
        m_f->keepScreenshot(QStringLiteral("catalog_locked_category_en.png"));
#endif

        // Enter with fewer digits is wrong too; the dialog stays.
        typeDigits("48");
        QTest::keyClick(m_f->view(), Qt::Key_Return);
        QVERIFY(pinField() && pinField()->isVisible());
        QCOMPARE(screen->selectedFilter(), QStringLiteral("all"));

        // Typed without deleting the "48" first, so Enter must have cleared the field too;
        // otherwise it would hold "484817".
        typeDigits("4817");
        QVERIFY(QTest::qWaitFor([&] { return screen->selectedFilter() == locked.id; }));
        QCOMPARE(screen->title(), locked.name);
        QVERIFY(ParentalLock::instance().unlocked());
        // The dialog counts as closed once its field can no longer be found.
        QVERIFY(QTest::qWaitFor([&] { return !pinField(); }));
    }

    void cancellingThePinKeepsTheSelection()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        CatalogScreenState *screen = state(page);
        const QList<Category> categories = m_f->repository().sectionFor(CatalogMode::movies)->categories;
        SettingsService &settings = SettingsService::instance();
        settings.setValue(setting::parentalPin, QStringLiteral("4817"));
        settings.setValue(setting::parentalMode, QStringLiteral("lock"));
        settings.setValue(setting::parentalOn, true);
        settings.setBlockedCategories({categories.at(2).id});
        // Selects an unlocked category first, so that a kept selection can be told from a fall
        // back to "all".
        screen->chooseCategory(categories.at(1).id);

        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(categoryTab(page, categories.at(2).name)));
        QVERIFY(QTest::qWaitFor([&] { return pinField() && pinField()->isVisible(); }));
        QTest::qWait(250);
        // Escape has to close the dialog without unlocking, and the earlier category stays
        // selected.
        QTest::keyClick(m_f->view(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !pinField(); }));
        QCOMPARE(screen->selectedFilter(), categories.at(1).id);
        QVERIFY(!ParentalLock::instance().unlocked());
    }
};

}  // namespace tovik

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included after the
// definition. Without that the program doesn't link.
QTEST_MAIN(tovik::CatalogScreenViewTest)
#include "tst_catalog_screen_view.moc"
