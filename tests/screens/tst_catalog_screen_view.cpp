#include "catalog_view_fixture.h"
#include "screens/catalog_screen_state.h"
#include "support/accessible_tree.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)

namespace tovik {

namespace {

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
    std::unique_ptr<test::CatalogViewFixture> m_f;

    QQuickItem *openFilms(const QString &language = "en")
    {
        QQuickItem *page = m_f->open(
            "CatalogScreen", {{"repository", QVariant::fromValue<QObject *>(&m_f->repository())}, {"mode", "movies"}},
            language);
        if (!page)
            return nullptr;
        if (!QTest::qWaitFor([&] { return state(page)->grid()->rowCount() > 0 && !state(page)->loading(); }, 30000))
            return nullptr;
        return page;
    }

    static CatalogScreenState *state(QQuickItem *page)
    {
        return qvariant_cast<CatalogScreenState *>(page->property("screenState"));
    }

private slots:
    void init() { m_f = std::make_unique<test::CatalogViewFixture>(films()); }
    void cleanup() { m_f.reset(); }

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
        QCOMPARE(grid->property("columns").toInt(),
                 CatalogScreenState::gridColumns(grid->width(), 24, state(page)->tileWidth()));
        const QString unnamed = test::unnamedControls(test::accessibleNodes(m_f->view()));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
#ifdef TOVIK_ARTIFACTS_DIR
        m_f->keepScreenshot(QStringLiteral("catalog_films_%1.png").arg(language));
#endif
    }

    void tabGoesThroughThePageInReadingOrder()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        named(page, "hideCategoriesButton")->forceActiveFocus();
        const QStringList order = test::tabOrder(m_f->view(), 30);
        const auto at = [&](const QString &name) { return order.indexOf(name); };
        QVERIFY2(at(tovik::tr("common_search_categories")) == 0, qPrintable(order.join('|')));
        QVERIFY2(at(tovik::tr("all")) == 1, qPrintable(order.join('|')));
        QVERIFY2(at(tovik::tr("common_refresh_lists")) > at(tovik::tr("all")), qPrintable(order.join('|')));
        QVERIFY2(at(tovik::tr("sort")) > at(tovik::tr("common_refresh_lists")), qPrintable(order.join('|')));
        QVERIFY2(at(tovik::tr("search_movies")) > at(tovik::tr("all")), qPrintable(order.join('|')));
        // The grid comes last, read as the tile it stands on.
        QVERIFY2(at(state(page)->grid()->itemAt(0)->name) > at(tovik::tr("sort")), qPrintable(order.join('|')));
    }

    void arrowKeysMoveThroughTheGridAndEnterOpens()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        auto *grid = named(page, "catalogGrid");
        grid->forceActiveFocus();
        QVERIFY(grid->hasActiveFocus());
        const int columns = grid->property("columns").toInt();
        QVERIFY(columns > 2);
        QCOMPARE(grid->property("currentIndex").toInt(), 0);
        QTest::keyClick(m_f->view(), Qt::Key_Right);
        QTest::keyClick(m_f->view(), Qt::Key_Down);
        QCOMPARE(grid->property("currentIndex").toInt(), columns + 1);
        QTest::keyClick(m_f->view(), Qt::Key_Left);
        QCOMPARE(grid->property("currentIndex").toInt(), columns);
        QTest::keyClick(m_f->view(), Qt::Key_Return);
        QCOMPARE(m_f->pages().lastRoute(), QStringLiteral("detail"));
        QCOMPARE(m_f->pages().lastArguments().value("item").value<CatalogItemPtr>(),
                 state(page)->grid()->itemAt(columns));
    }

    void typingInTheSearchNarrowsTheGrid()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        CatalogScreenState *screen = state(page);
        const int all = screen->grid()->rowCount();
        const QString word = screen->grid()->itemAt(0)->name.section(' ', -1).left(3);
        QQuickItem *search = named(page, "gridSearch");
        auto *field = qvariant_cast<QQuickItem *>(search->property("field"));
        field->forceActiveFocus();
        for (const QChar c : word)
            QTest::keyClick(m_f->view(), c.toLatin1());
        QCOMPARE(screen->query(), word);
        QVERIFY(screen->grid()->rowCount() > 0);
        QVERIFY(screen->grid()->rowCount() < all);
        for (int i = 0; i < word.size(); ++i)
            QTest::keyClick(m_f->view(), Qt::Key_Backspace);
        QCOMPARE(screen->grid()->rowCount(), all);
    }

    void clicksChooseACategoryAndTheSortAndOpenAPoster()
    {
        QQuickItem *page = openFilms();
        QVERIFY(page);
        CatalogScreenState *screen = state(page);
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
        QVERIFY(QTest::qWaitFor([&] {
            byName = test::findText(m_f->view()->contentItem(), tovik::tr("catalog_by_name_z"));
            return byName && byName->isVisible() && byName->width() > 0;
        }));
        QTest::qWait(250);  // the menu has opened
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(byName));
        QCOMPARE(screen->sortIndex(), int(SortOrder::nameAsc));

        const QList<QQuickItem *> posters = test::itemsOfType(page, "PosterCard");
        QVERIFY(posters.size() > 1);
        QTest::mouseClick(m_f->view(), Qt::LeftButton, {}, centreOf(posters.at(0)));
        QCOMPARE(m_f->pages().lastRoute(), QStringLiteral("detail"));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::CatalogScreenViewTest)
#include "tst_catalog_screen_view.moc"
