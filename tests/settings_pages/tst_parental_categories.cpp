/*
 * Checks the plain functions behind the parental category list, with no window or settings: which
 * names count as adult, how a list is ordered and searched, and how adult categories are added to
 * a blocked set. Two helpers turn names into category rows and back, so the expected results can
 * be written as names. The rows' ids are built from the names, which lets the last test tell which
 * rows were added.
 */
#include "settings_pages/parental_categories.h"

#include <QtTest>

namespace tovik {

namespace {

// Makes live categories in the order given. The id is the name after "id-", so "XXX" gets "id-XXX"
// and equal names would share an id.
QList<CategoryRow> rows(const QStringList &names)
{
    QList<CategoryRow> list;
    for (const QString &name : names)
        list.append({0, QStringLiteral("id-") + name, CatalogMode::live, name});
    return list;
}

// Keeps the order of the rows, so a comparison checks sorting as well as content.
QStringList names(const QList<CategoryRow> &list)
{
    QStringList out;
    for (const CategoryRow &row : list)
        out.append(row.name);
    return out;
}

}  // namespace

class ParentalCategoriesTest : public QObject {
    Q_OBJECT

private slots:
    void adultKeywordsIgnoreCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("adult");
        QTest::newRow("capital xxx") << QStringLiteral("Night XXX") << true;
        QTest::newRow("18+") << QStringLiteral("Films 18+") << true;
        QTest::newRow("+18") << QStringLiteral("+18 Kanal") << true;
        QTest::newRow("yetişkin") << QStringLiteral("Yetişkin") << true;
        QTest::newRow("Erotik") << QStringLiteral("Erotik") << true;
        // The number alone is not enough: "18" needs its plus sign, before or after it, to count
        // as adult.
        QTest::newRow("plain") << QStringLiteral("News 18") << false;
    }
    void adultKeywordsIgnoreCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, adult);
        QCOMPARE(looksAdult(name), adult);
    }

    void adultNamesComeFirstThenByFoldedName()
    {
        // The two adult names come first, sorted among themselves. In the rest, "Ärzte" is
        // compared as if it began with a plain A, so it precedes "Belgesel"; by character code it
        // would come after "Zdf".
        const QList<CategoryRow> listed =
            listedCategories(rows({QStringLiteral("Zdf"), QStringLiteral("Ärzte"), QStringLiteral("XXX Gece"),
                                   QStringLiteral("Belgesel"), QStringLiteral("Adult 18+")}),
                             QString());
        QCOMPARE(names(listed),
                 (QStringList{QStringLiteral("Adult 18+"), QStringLiteral("XXX Gece"), QStringLiteral("Ärzte"),
                              QStringLiteral("Belgesel"), QStringLiteral("Zdf")}));
    }

    void searchMatchesFoldedNames_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("listed");
        // This is the sorted order. The test passes the names in reverse, so the result is sorted
        // even when nothing is filtered out.
        const QStringList all = {QStringLiteral("Brasil"), QStringLiteral("Çocuk"), QStringLiteral("Haber")};
        QTest::newRow("bra") << QStringLiteral("bra") << QStringList{QStringLiteral("Brasil")};
        // Outer blanks, capitals and the cedilla are all evened out before the comparison.
        QTest::newRow("accents and capitals") << QStringLiteral("  ÇOCUK ") << QStringList{QStringLiteral("Çocuk")};
        QTest::newRow("without accents") << QStringLiteral("cocuk") << QStringList{QStringLiteral("Çocuk")};
        QTest::newRow("blanks only filter nothing") << QStringLiteral("   ") << all;
        QTest::newRow("no match") << QStringLiteral("zzz") << QStringList{};
    }
    void searchMatchesFoldedNames()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, listed);
        QCOMPARE(names(listedCategories(
                     rows({QStringLiteral("Haber"), QStringLiteral("Çocuk"), QStringLiteral("Brasil")}), search)),
                 listed);
    }

    void tickAdultAddsAndKeeps()
    {
        // "kept" matches none of the rows and still stays, so ticks from categories outside the
        // given list are not lost. "News" is not added.
        const QSet<QString> blocked =
            withAdultCategories({QStringLiteral("kept")},
                                rows({QStringLiteral("XXX"), QStringLiteral("News"), QStringLiteral("18+ Cinema")}));
        QCOMPARE(blocked,
                 (QSet<QString>{QStringLiteral("kept"), QStringLiteral("id-XXX"), QStringLiteral("id-18+ Cinema")}));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ParentalCategoriesTest)
#include "tst_parental_categories.moc"
