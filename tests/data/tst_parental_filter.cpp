/*
 * Checks how parental settings decide which categories and items of a catalogue section are shown.
 * Tests write settings through SettingsService, which loads from a preferences file and an
 * in-memory secure store, then ask a ParentalFilter over those settings and a ParentalLock what
 * remains of a small sample section. init() rebuilds the stores, the settings and the filter
 * before a test, in the order in which one needs the other. The later tests cover a secure store
 * that fails to give the PIN back and the revision key that tells the filter when its blocked set
 * is out of date.
 */
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "data/parental_filter.h"
#include "support/memory_secure_store.h"

#include <QtTest>

using namespace tovik;

namespace {

CatalogItemPtr itemIn(const QString &id, const QString &categoryId)
{
    CatalogItemFields item;
    item.id = id;
    item.categoryId = categoryId;
    return makeItem(item);
}

// One item is in "news" and two are in "adult", matching the counts 1 and 2. Blocking "adult"
// therefore leaves just live_1, and blocking "news" would leave live_2 and live_3.
CatalogSection sampleSection()
{
    return CatalogSection{{{"news", "News", 1}, {"adult", "Adult", 2}},
                          {itemIn("live_1", "news"), itemIn("live_2", "adult"), itemIn("live_3", "adult")}};
}

QStringList categoryIds(const CatalogSection &section)
{
    QStringList ids;
    for (const Category &c : section.categories)
        ids << c.id;
    return ids;
}

QStringList itemIds(const QList<CatalogItemPtr> &items)
{
    QStringList ids;
    for (const CatalogItemPtr &item : items)
        ids << item->id();
    return ids;
}

// In the order of sampleSection(), because the string lists are compared position by position.
const QStringList kAllItems{"live_1", "live_2", "live_3"};

}  // namespace

class ParentalFilterTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    test::MemorySecureStore m_secure;
    std::unique_ptr<SettingsService> m_settings;
    ParentalLock m_lock;
    // Declared after the settings and the lock it is built from, so it is destroyed before them.
    std::unique_ptr<ParentalFilter> m_filter;

    // Blocks "adult" whatever the other values are, so a test varies only the switch, the PIN and
    // the mode. A failing QVERIFY returns from this helper alone; the calling test records the
    // failure but runs on.
    void configure(bool on, const QString &pin, const QString &mode)
    {
        QVERIFY(m_settings->setValue(setting::parentalOn, on));
        QVERIFY(m_settings->setValue(setting::parentalPin, pin));
        QVERIFY(m_settings->setValue(setting::parentalMode, mode));
        QVERIFY(m_settings->setBlockedCategories({"adult"}));
    }

private slots:
    void init()
    {
        // m_dir and m_lock live as long as the test object, so the old file has to go or the next
        // test would load the settings saved by the last one.
        QFile::remove(m_dir.filePath("prefs.json"));
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
        // Also turns off a `failing` flag that an earlier test may have left set.
        m_secure = {};
        m_settings = std::make_unique<SettingsService>();
        m_settings->loadSettings(*m_prefs, m_secure);
        m_filter = std::make_unique<ParentalFilter>(*m_settings, m_lock);
    }

    // "active" doubles as the expected answer for whether "adult" is blocked. The two modes differ
    // in the category list alone: "hide" drops the category, "lock" keeps it listed, and both
    // withhold its items.
    void hideOrLockBlockedCategories_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("off") << false << "1234"
                             << "hide" << false << QStringList{"news", "adult"} << kAllItems;
        // Being switched on is not enough: with an empty PIN the filter stays inactive and nothing
        // is withheld.
        QTest::newRow("on without a PIN") << true << ""
                                          << "hide" << false << QStringList{"news", "adult"} << kAllItems;
        QTest::newRow("hide") << true << "1234"
                              << "hide" << true << QStringList{"news"} << QStringList{"live_1"};
        QTest::newRow("lock") << true << "1234"
                              << "lock" << true << QStringList{"news", "adult"} << QStringList{"live_1"};
    }
    void hideOrLockBlockedCategories()
    {
        QFETCH(bool, on);
        QFETCH(QString, pin);
        QFETCH(QString, mode);
        QFETCH(bool, active);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, items);
        configure(on, pin, mode);

        QCOMPARE(m_filter->parentalFilterActive(), active);
        QCOMPARE(m_filter->isCategoryBlocked("adult"), active);
        QVERIFY(!m_filter->isCategoryBlocked("news"));
        QCOMPARE(m_filter->isLockMode(), mode == "lock");
        const CatalogSection visible = m_filter->visibleSection(sampleSection());
        QCOMPARE(categoryIds(visible), categories);
        QCOMPARE(itemIds(visible.items), items);
        // Filtering a bare item list must give the same result as filtering a whole section.
        QCOMPARE(itemIds(m_filter->visibleItems(sampleSection().items)), items);
    }

    // The unlocked flag lifts the filter while the switch, PIN and mode stay as they were. Once
    // the flag is cleared, the same settings block again.
    void aCorrectPinShowsEverythingUntilTheControlIsSwitchedOnAgain()
    {
        configure(true, "1234", "lock");
        m_filter->setParentalUnlocked(true);
        QVERIFY(!m_filter->parentalFilterActive());
        QCOMPARE(itemIds(m_filter->visibleSection(sampleSection()).items), kAllItems);

        // Off and on again from the parental page, which clears the flag.
        QVERIFY(m_settings->setValue(setting::parentalOn, false));
        QVERIFY(m_settings->setValue(setting::parentalOn, true));
        // The two writes above leave the switch as it was, so the block returns through this call.
        m_filter->setParentalUnlocked(false);
        QCOMPARE(itemIds(m_filter->visibleSection(sampleSection()).items), QStringList{"live_1"});
    }

    void anUnreadableSecureStoreKeepsBlockedCategoriesBlocked_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("categories");
        QTest::newRow("hide") << "hide" << QStringList{"news"};
        QTest::newRow("lock") << "lock" << QStringList{"news", "adult"};
    }
    // A PIN that could not be read is not the same as no PIN. With an empty PIN the filter is
    // inactive, as the row "on without a PIN" shows; with an unknown one it stays active, so a
    // storage failure does not reveal blocked items.
    void anUnreadableSecureStoreKeepsBlockedCategoriesBlocked()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, categories);
        configure(true, "1234", mode);

        // The next run cannot read the PIN back.
        m_secure.failing = true;
        // A second service over the same preferences file and secure store plays the restarted
        // program; m_settings still holds the PIN in its own state and would not show the failure.
        SettingsService settings;
        settings.loadSettings(*m_prefs, m_secure);
        const ParentalFilter filter(settings, m_lock);

        QVERIFY(settings.parentalPinUnknown());
        QVERIFY(filter.parentalFilterActive());
        QVERIFY(filter.isCategoryBlocked("adult"));
        const CatalogSection visible = filter.visibleSection(sampleSection());
        QCOMPARE(categoryIds(visible), categories);
        QCOMPARE(itemIds(visible.items), QStringList{"live_1"});

        // A store that answers again on the next load gives the PIN back.
        m_secure.failing = false;
        // Loading again into the same object has to clear the unknown state, and the filter above
        // keeps referring to that object.
        settings.loadSettings(*m_prefs, m_secure);
        QVERIFY(!settings.parentalPinUnknown());
        QCOMPARE(settings.stringValue("parentalPin"), QStringLiteral("1234"));
    }

    // An unknown PIN does not activate the filter by itself; the switch must be on as well.
    void anUnreadableSecureStoreWithTheControlOffFiltersNothing()
    {
        configure(false, "1234", "hide");
        m_secure.failing = true;
        SettingsService settings;
        settings.loadSettings(*m_prefs, m_secure);
        QVERIFY(!ParentalFilter(settings, m_lock).parentalFilterActive());
    }

    // The key is twice the settings revision, plus one while unlocked. With revision 5 it is 10,
    // unlocking makes it 11, locking again gives 10, and one changed setting gives 12. Doubling
    // leaves room for the flag, so no unlocked state shares a key with a locked one.
    void theRevisionKeyFollowsSettingsAndTheFlag()
    {
        const qint64 start = m_filter->filterRevisionKey();
        QCOMPARE(start, qint64(m_settings->revision()) * 2);
        m_filter->setParentalUnlocked(true);
        QCOMPARE(m_filter->filterRevisionKey(), start + 1);
        m_filter->setParentalUnlocked(false);
        // The poster size has no bearing on the filter, yet it moves the revision by one and so
        // the key by two.
        QVERIFY(m_settings->setValue(setting::posterSize, "large"));
        QCOMPARE(m_filter->filterRevisionKey(), start + 2);
    }

    // The filter keeps its blocked set for as long as filterRevisionKey() gives the same number.
    // The first comparison fills that set, which the later steps rely on.
    void theBlockedSetIsRebuiltOncePerKey()
    {
        configure(true, "1234", "hide");
        QCOMPARE(m_filter->blockedCategorySet(), QSet<QString>({"adult"}));

        // A change behind the settings' back is not seen while the key stays...
        m_prefs->setStringList("setting.blockedCategories", {"news"});
        QVERIFY(m_filter->isCategoryBlocked("adult"));
        // ...and any setting change (here the poster size) rebuilds the set.
        QVERIFY(m_settings->setValue(setting::posterSize, "small"));
        QCOMPARE(m_filter->blockedCategorySet(), QSet<QString>({"news"}));
        // With "news" now blocked in hide mode, "adult" is the one category left.
        QCOMPARE(categoryIds(m_filter->visibleSection(sampleSection())), QStringList{"adult"});
    }
};

QTEST_GUILESS_MAIN(ParentalFilterTest)
#include "tst_parental_filter.moc"
