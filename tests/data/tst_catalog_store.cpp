/*
 * Checks that items packed into a store read back as they went in, and that handles to them behave
 * like shared pointers. The tests either drive CatalogStoreBuilder directly, appending a record
 * and wrapping the finished store with a record index, or go through makeItem and makeItems, which
 * take plain fields. Reading goes through the handle, so packing and unpacking are tested
 * together. The sharing test looks below that, at the record slots themselves.
 */
#include "data/catalog_model.h"

#include <QtTest>

using namespace tovik;

namespace {

// The view borrows the array's bytes. A temporary array lives only to the end of the calling
// statement, so the builder has to take its copy within the call.
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

// The id goes into the name and the end of the address; the remaining texts are the same for all
// films. The sharing test relies on this split.
CatalogItemFields film(const QString &id)
{
    CatalogItemFields item;
    item.id = id;
    item.name = QStringLiteral("Film ") + id;
    item.type = CatalogType::movie;
    item.mode = CatalogMode::movies;
    item.url = QStringLiteral("http://h:8080/movie/u/p/") + id + QStringLiteral(".mkv");
    item.categoryId = QStringLiteral("7");
    item.rating = QStringLiteral("8.1");
    return item;
}

}  // namespace

class CatalogStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Lengths around the one- and two-byte prefixes, letters of several
    // scripts, and the longest text a store keeps.
    void textsReadBackAsStored_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("127 bytes") << QByteArray(127, 'a');
        // 127 is the largest length that fits in seven bits and 128 the first that does not; 16384
        // is 2 to the power 14, the first past fourteen bits.
        QTest::newRow("128 bytes") << QByteArray(128, 'b');
        QTest::newRow("16384 bytes") << QByteArray(16384, 'c');
        QTest::newRow("scripts") << QStringLiteral("İstanbul Кино العربية 한국어 𝄞").toUtf8();
    }

    void textsReadBackAsStored()
    {
        QFETCH(QByteArray, text);
        CatalogStoreBuilder builder;
        CatalogStore::Record record;
        // Short texts are stored on both sides of the tested one, so a length prefix read wrongly
        // would also spoil a neighbour.
        record.texts[CatalogStore::Record::name] = builder.text(view(QByteArray("before")));
        record.texts[CatalogStore::Record::id] = builder.longText(view(text));
        record.texts[CatalogStore::Record::streamId] = builder.text(view(QByteArray("after")));
        builder.append(record);
        // A handle is a store plus a record index; 0 is the one record appended above.
        const CatalogItemPtr item(builder.finish(), 0);
        QCOMPARE(item->utf8(ItemText::id), QByteArrayView(text));
        QCOMPARE(item->id(), QString::fromUtf8(text));
        QCOMPARE(item->name(), QStringLiteral("before"));
        QCOMPARE(item->streamId(), QStringLiteral("after"));
        QCOMPARE(item->isEmpty(ItemText::id), text.isEmpty());
    }

    void fieldsRoundTripThroughTheStore()
    {
        CatalogItemFields fields = film(QStringLiteral("42"));
        fields.logo = QStringLiteral("http://img/p/42.png");
        fields.number = -3;
        fields.added = 1700000000123;
        // Season 0 is a real value and must not come back as unset, while episodeNum, never given,
        // must stay unset.
        fields.season = 0;
        fields.details.plot = QStringLiteral("Bir gün…");
        fields.details.genre = QStringLiteral("Dram");
        const CatalogItemPtr item = makeItem(fields);
        const CatalogItemFields back = item->fields();
        QCOMPARE(back.id, fields.id);
        QCOMPARE(back.url, fields.url);
        QCOMPARE(back.logo, fields.logo);
        QCOMPARE(back.number, fields.number);
        QCOMPARE(back.added, fields.added);
        QCOMPARE(back.season, std::optional<int>(0));
        QCOMPARE(back.episodeNum, std::nullopt);
        QCOMPARE(back.details.plot, fields.details.plot);
        QCOMPARE(back.details.genre, fields.details.genre);
        QCOMPARE(item->type(), CatalogType::movie);
        QCOMPARE(item->mode(), CatalogMode::movies);
        // An address with no "/" is kept whole.
        fields.url = QStringLiteral("relative.ts");
        QCOMPARE(makeItem(fields)->url(), fields.url);
    }

    void repeatedTextsAndFoldersAreStoredOnce()
    {
        QList<CatalogItemFields> fields;
        for (int i = 0; i < 1000; ++i)
            fields.append(film(QString::number(i)));
        const QList<CatalogItemPtr> items = makeItems(fields);
        QCOMPARE(items.size(), 1000);
        const CatalogStore &store = *items[0]->store();
        // Returns what the record holds for a text, not the text itself, so equal slots mean that
        // both items point at one stored copy.
        const auto slot = [&](int i, CatalogStore::Record::Slot s) { return store.record(uint32_t(i)).texts[s]; };
        QCOMPARE(slot(0, CatalogStore::Record::categoryId), slot(999, CatalogStore::Record::categoryId));
        QCOMPARE(slot(0, CatalogStore::Record::rating), slot(999, CatalogStore::Record::rating));
        QCOMPARE(slot(0, CatalogStore::Record::urlFolder), slot(999, CatalogStore::Record::urlFolder));
        // Addresses 0 and 999 differ only in their last part, 0.mkv against 999.mkv, so the folder
        // is shared and the leaf is not.
        QVERIFY(slot(0, CatalogStore::Record::urlLeaf) != slot(999, CatalogStore::Record::urlLeaf));
        QCOMPARE(items[999]->url(), QStringLiteral("http://h:8080/movie/u/p/999.mkv"));
        // No item has details, so the side table stays empty.
        QVERIFY(store.details(0) == nullptr);
    }

    // A handle keeps its store: the list that held it, the builder that made
    // it and a newer section in its place change nothing it reads.
    void handlesStayValidWhileASectionIsReplaced()
    {
        CatalogSection section{{}, makeItems({film("1"), film("2")})};
        // A copy of the handle, taken before the assignment below destroys the list it came from.
        const CatalogItemPtr kept = section.items[1];
        const void *key = kept.key();
        section = CatalogSection{{}, makeItems({film("3")})};
        QCOMPARE(kept->id(), QStringLiteral("2"));
        QCOMPARE(kept.key(), key);
        QVERIFY(kept != section.items[0]);
    }

    void copiesOfAHandleAreOneItem()
    {
        const QList<CatalogItemPtr> items = makeItems({film("1"), film("1")});
        const CatalogItemPtr copy = items[0];
        QVERIFY(copy == items[0]);
        // Equal handles need equal hashes, or the set below would count the copy as a third item.
        QCOMPARE(qHash(copy), qHash(items[0]));
        QVERIFY(items[0] != items[1]);  // equal fields, two items
        QVERIFY(!CatalogItemPtr());
        QVERIFY(CatalogItemPtr() == nullptr);
        QSet<CatalogItemPtr> set{items[0], copy, items[1]};
        QCOMPARE(set.size(), 2);
    }

    void copyWithChangesOnlyTheGivenTexts()
    {
        const CatalogItemPtr original = makeItem(film("5"));
        // Members left out of the argument keep the original's text. Designated initialisers must
        // follow the order of declaration, so plot comes before rating.
        const CatalogItemPtr changed =
            original->copyWith({.plot = QStringLiteral("new"), .rating = QStringLiteral("9")});
        QCOMPARE(changed->plot(), QStringLiteral("new"));
        QCOMPARE(changed->rating(), QStringLiteral("9"));
        QCOMPARE(changed->url(), original->url());
        QCOMPARE(original->plot(), QString());
        QVERIFY(changed != original);
    }
};

QTEST_GUILESS_MAIN(CatalogStoreTest)
#include "tst_catalog_store.moc"
