/*
 * Checks the sidebar's list model and account card without any QML, by setting inputs on
 * CategorySidebarState and reading its rows and text back. Each test row starts with an empty
 * preferences file, new settings and a new sidebar, so no setting carries over. The clock is
 * fixed, which makes the remaining days exact. Most tests are tables, where a _data method
 * supplies the inputs with the expected entries or texts.
 */
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "screens/category_sidebar_state.h"
#include "support/fake_clock.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

namespace tovik {

class CategorySidebarStateTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The members stand in order of dependence. They are destroyed in reverse, so the sidebar goes
    // before the clock and the settings it was built with.
    std::unique_ptr<PreferencesStore> m_prefs;
    test::MemorySecureStore m_secure;
    std::unique_ptr<SettingsService> m_settings;
    // Set to the evening of day 4, so that an expiry earlier on the same day and one early the
    // next morning can both be tried.
    test::FakeClock m_clock{QDateTime(QDate(2026, 5, 4), QTime(18, 30))};
    std::unique_ptr<CategorySidebarState> m_sidebar;

    // The last category has no items and is still expected in the lists, so a count of 0 doesn't
    // hide an entry.
    const QList<Category> m_categories{{"10", "News", 4}, {"11", "Sport Extra", 2}, {"12", "Kids", 0}};

    // Reads the ids through the model's role, as a view would, so filtering and order are checked
    // as they are shown.
    QStringList ids() const
    {
        QStringList list;
        for (int row = 0; row < m_sidebar->rowCount(); ++row)
            list.append(m_sidebar->index(row).data(CategorySidebarState::EntryIdRole).toString());
        return list;
    }

private slots:
    void init()
    {
        // The expected texts are English literals such as "All", so the tests need
        // TOVIK_ASSETS_DIR to point at the translations.
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        // The directory is shared by all tests, so the file of an earlier row has to go before the
        // preferences are loaded.
        QFile::remove(m_dir.filePath("prefs.json"));
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
        m_prefs->load();
        m_settings = std::make_unique<SettingsService>();
        m_settings->loadSettings(*m_prefs, m_secure);
        m_sidebar = std::make_unique<CategorySidebarState>(*m_settings, m_clock);
        // Checks the model's signals and indices on each change and reports a breach as a test
        // failure. The sidebar is its parent and deletes it.
        new QAbstractItemModelTester(m_sidebar.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     m_sidebar.get());
    }

    void entriesFollowTheModeAndTheSettings_data()
    {
        QTest::addColumn<CatalogMode>("mode");
        QTest::addColumn<bool>("keepWatching");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("films") << CatalogMode::movies << true << false
                               << QStringList{"all", "__recent", "__continue", "__favorites", "10", "11", "12"};
        QTest::newRow("live has no recently added")
            << CatalogMode::live << true << false << QStringList{"all", "__continue", "__favorites", "10", "11", "12"};
        QTest::newRow("live without keep watching")
            << CatalogMode::live << false << false << QStringList{"all", "__favorites", "10", "11", "12"};
        // Reversing applies to the provider's categories alone; the special entries keep their
        // order at the top.
        QTest::newRow("categories reversed, special entries first")
            << CatalogMode::series << true << true
            << QStringList{"all", "__recent", "__continue", "__favorites", "12", "11", "10"};
    }
    void entriesFollowTheModeAndTheSettings()
    {
        QFETCH(CatalogMode, mode);
        QFETCH(bool, keepWatching);
        QFETCH(bool, reverse);
        QFETCH(QStringList, entries);
        m_settings->setValue(setting::showContinueCategory, keepWatching);
        m_settings->setValue(setting::reverseCategories, reverse);
        // Both settings are written before show. The first of the four counts is the one expected
        // on the "all" row.
        m_sidebar->show(mode, m_categories, "11", {120, 30, 3, 5});
        QCOMPARE(ids(), entries);
        QCOMPARE(m_sidebar->kind(), catalogModeName(mode));
        const QModelIndex all = m_sidebar->index(0);
        QCOMPARE(all.data(CategorySidebarState::NameRole).toString(), QStringLiteral("All"));
        QCOMPARE(all.data(CategorySidebarState::CountRole).toInt(), 120);
        // The row is taken from the expected list because it moves: "11" is at 5 for films, 4 for
        // live and 3 without keep watching.
        const QModelIndex sport = m_sidebar->index(int(entries.indexOf("11")));
        QCOMPARE(sport.data(CategorySidebarState::CountRole).toInt(), 2);
        QCOMPARE(sport.data(CategorySidebarState::SelectedRole).toBool(), true);
        QCOMPARE(all.data(CategorySidebarState::SelectedRole).toBool(), false);
    }

    void searchNarrowsEveryEntryByItsFoldedName_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("entries");
        // "SPÓRT" has to find "Sport Extra", so neither case nor accents count.
        QTest::newRow("only a category matches") << "SPÓRT" << QStringList{"11"};
        QTest::newRow("a special entry matches too") << "fav" << QStringList{"__favorites"};
        QTest::newRow("cleared") << "" << QStringList{"all", "__recent", "__continue", "__favorites", "10", "11", "12"};
    }
    void searchNarrowsEveryEntryByItsFoldedName()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, entries);
        m_sidebar->show(CatalogMode::movies, m_categories, "all", {});
        // Narrows the list first, so that the "cleared" row proves the entries come back and not
        // merely that they were never removed.
        m_sidebar->setSearch("something first");
        m_sidebar->setSearch(search);
        QCOMPARE(ids(), entries);
        // The text is returned as it was typed, although matching uses the folded form.
        QCOMPARE(m_sidebar->search(), search);
    }

    void theAccountCard_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<qint64>("expiry");  // -1: none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expires");
        QTest::addColumn<QString>("left");
        const auto at = [](int day, int hour) {
            return QDateTime(QDate(2026, 5, day), QTime(hour, 0)).toSecsSinceEpoch();
        };
        // -1 is turned into an empty optional before the call. The next row passes a real 0, which
        // must read as unknown too and not as a date in 1970.
        QTest::newRow("no expiry") << "anna" << qint64(-1) << "anna"
                                   << "Unknown"
                                   << "Unknown";
        QTest::newRow("expiry 0, no name") << "" << qint64(0) << "Account"
                                           << "Unknown"
                                           << "Unknown";
        // Days are counted by calendar and not by hours: the expiry is 17.5 hours past, yet it
        // reads "Ends today".
        QTest::newRow("ends today, earlier in the day") << "anna" << at(4, 1) << "anna"
                                                        << "May 4, 2026"
                                                        << "Ends today";
        QTest::newRow("yesterday") << "anna" << at(3, 23) << "anna"
                                   << "May 3, 2026"
                                   << "Expired";
        // Only 6.5 hours ahead, but on the next calendar day, so it counts as 1 day. The last row
        // gives 31 - 4 = 27 in the same way.
        QTest::newRow("tomorrow morning") << "anna" << at(5, 1) << "anna"
                                          << "May 5, 2026"
                                          << "1 day";
        QTest::newRow("weeks ahead") << "anna" << at(31, 12) << "anna"
                                     << "May 31, 2026"
                                     << "27 days";
    }
    void theAccountCard()
    {
        QFETCH(QString, account);
        QFETCH(qint64, expiry);
        QFETCH(QString, name);
        QFETCH(QString, expires);
        QFETCH(QString, left);
        m_sidebar->setAccount(account, expiry < 0 ? std::nullopt : std::optional<qint64>(expiry));
        QCOMPARE(m_sidebar->accountValue(), name);
        // The value may carry invisible direction marks, which would make it differ from the plain
        // expected text.
        QCOMPARE(test::withoutDirectionMarks(m_sidebar->expiresValue()), expires);
        QCOMPARE(m_sidebar->timeLeftValue(), left);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::CategorySidebarStateTest)
#include "tst_category_sidebar_state.moc"
