/*
 * Loads a catalogue of 150,000 films from the fake provider through XtreamClient and checks that
 * the list arrives whole. The sizes are compared first, then the distinct ids, because a size
 * alone can't show that one film came twice and another not at all.
 */
#include "data/xtream_client.h"
#include "support/test_support.h"
#include "xtream_test_fixture.h"

#include <QSet>
#include <QtTest>

using namespace tovik;

// The largest real providers list 150,000 films; all of them must arrive.
class XtreamLargeCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void loadsEveryFilm()
    {
        fake::ProviderOptions options;
        options.movies = 150000;
        options.categories = 40;
        test::XtreamFixture fixture(options);
        XtreamClient client(fixture.settings());

        const CatalogSection section = test::await(client.fetchKind(fixture.profile(), CatalogMode::movies), 50000);
        QCOMPARE(section.items.size(), 150000);
        QCOMPARE(section.categories.size(), 40);
        int counted = 0;
        for (const Category &category : section.categories)
            counted += category.count;
        // The sum may fall short of the total, but a sum above 150,000 would mean that some film
        // was counted more than once.
        QVERIFY(counted > 0 && counted <= 150000);

        QSet<QString> ids;
        ids.reserve(section.items.size());
        for (const CatalogItemPtr &item : section.items)
            ids.insert(item->id());
        QCOMPARE(ids.size(), 150000);
        QVERIFY(section.items.last()->url().startsWith(normalizeServerUrl(fixture.profile().server) + "/movie/"));
    }
};

QTEST_GUILESS_MAIN(XtreamLargeCatalogueTest)
#include "tst_xtream_large_catalogue.moc"
