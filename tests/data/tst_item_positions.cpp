/*
 * Checks an index that is built once from a list of items and then tells at which place an item
 * stands. Each data row gives a list and the items to ask for; the test builds the index, collects
 * its answers and compares them with a plain search of the same list, so the rows need no expected
 * numbers. They vary order, gaps, repeats, null handles and items from several stores. The last
 * test uses a large list and fixed numbers instead.
 */
#include "data/item_positions.h"

#include <QtTest>

using namespace tovik;

namespace {

QList<CatalogItemPtr> films(int count)
{
    QList<CatalogItemFields> fields;
    for (int i = 0; i < count; ++i) {
        CatalogItemFields item;
        item.id = QString::number(i);
        item.name = QStringLiteral("Film %1").arg(i);
        fields.append(item);
    }
    return makeItems(fields);
}

// Each item's position as the list itself gives it, the last place of an item listed twice.
QList<int> expectedPositions(const QList<CatalogItemPtr> &list, const QList<CatalogItemPtr> &asked)
{
    // lastIndexOf gives -1 for an item the list lacks, so the index has to answer -1 for it as
    // well.
    QList<int> positions;
    for (const CatalogItemPtr &item : asked)
        positions.append(int(list.lastIndexOf(item)));
    return positions;
}

}  // namespace

class ItemPositionsTest : public QObject {
    Q_OBJECT

private slots:
    void eachItemIsFoundAtItsPlace_data()
    {
        QTest::addColumn<QList<CatalogItemPtr>>("list");
        QTest::addColumn<QList<CatalogItemPtr>>("asked");
        const QList<CatalogItemPtr> store = films(6);
        // These repeat the ids and names of the first three items in store, "0" to "2", so an
        // answer found by id instead of by item would be wrong.
        const QList<CatalogItemPtr> other = films(3);
        const CatalogItemPtr alone = makeItem({});
        QTest::newRow("an empty list") << QList<CatalogItemPtr>() << QList<CatalogItemPtr>{store[0], alone};
        QTest::newRow("one item") << QList<CatalogItemPtr>{store[2]} << store;
        QTest::newRow("a whole store in its order") << store << (store + other);
        QTest::newRow("a store in its order after another's item")
            << QList<CatalogItemPtr>{other[1], store[0], store[1], store[2]} << (store + other);
        QTest::newRow("a part of a store, with gaps")
            << QList<CatalogItemPtr>{store[1], store[3], store[4]} << (store + other);
        QTest::newRow("a store backwards") << QList<CatalogItemPtr>{store[5], store[4], store[3], store[2]} << store;
        QTest::newRow("two stores interleaved")
            << QList<CatalogItemPtr>{store[0], other[0], store[1], other[1], store[2], other[2]} << (store + other);
        // Asked for the six items of store, the index must answer 2, 1, 3, -1, -1, -1.
        QTest::newRow("an item listed twice") << QList<CatalogItemPtr>{store[0], store[1], store[0], store[2]} << store;
        QTest::newRow("items of their own stores")
            << QList<CatalogItemPtr>{makeItem({}), alone, makeItem({})} << QList<CatalogItemPtr>{alone, store[0]};
        QTest::newRow("a null handle among items")
            << QList<CatalogItemPtr>{store[0], CatalogItemPtr(), store[1]} << QList<CatalogItemPtr>{store[1], store[2]};
    }
    void eachItemIsFoundAtItsPlace()
    {
        QFETCH(QList<CatalogItemPtr>, list);
        QFETCH(QList<CatalogItemPtr>, asked);
        const ItemPositions positions(list);
        QList<int> found;
        for (const CatalogItemPtr &item : asked)
            found.append(positions.of(*item));
        QCOMPARE(found, expectedPositions(list, asked));
    }

    // The store's order holds through a large list, and one item out of place changes nothing else.
    void aLargeStoreWithOneItemMoved()
    {
        QList<CatalogItemPtr> list = films(5000);
        const ItemPositions inOrder(list);
        QCOMPARE(inOrder.of(*list[0]), 0);
        QCOMPARE(inOrder.of(*list[4999]), 4999);
        // The item at 10 goes to 4000 and those at 11 to 4000 each move down one, so list[10] is
        // now the former item 11, while the last item keeps its place.
        list.move(10, 4000);
        const ItemPositions moved(list);
        QCOMPARE(moved.of(*list[4000]), 4000);
        QCOMPARE(moved.of(*list[10]), 10);
        QCOMPARE(moved.of(*list[4999]), 4999);
    }
};

QTEST_GUILESS_MAIN(ItemPositionsTest)
#include "tst_item_positions.moc"
