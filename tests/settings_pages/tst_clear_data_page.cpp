/*
 * Opens the real ClearDataPage in a window and works it by mouse and keyboard, as a viewer would.
 * The page receives the repository of a fake account, while the history it counts and removes sits
 * in stores that the class installs once for the whole run. One test follows a card through its
 * question, first cancelled and then confirmed, and checks both the store and what the page shows.
 * The other checks that the controls have names and that Tab meets the cards in order.
 */
#include "account_fixture.h"
#include "core/preferences_store.h"
#include "core/shared_stores.h"
#include "data/user_data_store.h"
#include "settings_fixture.h"
#include "support/accessible_tree.h"
#include "support/memory_secure_store.h"

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Each line refers to a statically linked QML module's plugin, which keeps the linker from
// dropping it. Without them the page's imports would not be found.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

class ClearDataPageTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    // Declared after m_home, so it is destroyed first, while its folder still exists.
    std::unique_ptr<PreferencesStore> m_preferences;
    test::MemorySecureStore m_secure;

private slots:
    void initTestCase()
    {
        m_preferences = std::make_unique<PreferencesStore>(m_home.filePath(QStringLiteral("stores.json")));
        // Only plain pointers are handed over, which is why both stores are members that last
        // through all the tests.
        SharedStores::install(m_preferences.get(), &m_secure);
    }

    void aCardAsksFirstAndCancelChangesNothing()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        // Built over the same preferences that were installed as shared, so the page counts these
        // entries and its removals can be seen here.
        UserDataStore store(*m_preferences, m_secure, SettingsService::instance());
        store.addToContinueWatching(account.profile().id, QStringLiteral("live_1"));
        store.addToContinueWatching(account.profile().id, QStringLiteral("movie_2"));

        test::PageView view(settings, 1000, 800);
        QQuickItem *root = view.show(QStringLiteral("ClearDataPage"), account.pageArguments());
        QVERIFY(root);
        // Cards are numbered from 0. At two to a row, cards 0 and 1 share the first row and card 2
        // begins the second, one gap of 12 below this card.
        QQuickItem *channels = test::namedItem(root, QStringLiteral("clearCard1"));
        QCOMPARE(channels->property("note").toString(), trArgs(QStringLiteral("data_0_entries"), {1}));
        // Two to a row at this width.
        QCOMPARE(test::namedItem(root, QStringLiteral("clearCard2"))->y(), channels->y() + channels->height() + 12);
        QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR));
        view.view().grabWindow().save(QStringLiteral(TOVIK_ARTIFACTS_DIR "/clear_data_page.png"));

        // Looked up as a plain QObject because a Qt Quick popup is not an item, so namedItem,
        // which walks visual items, would not meet it.
        auto *dialog = root->findChild<QObject *>(QStringLiteral("clearConfirm"));
        QVERIFY(dialog);
        test::clickItem(view.view(), channels);
        // A popup counts as opened only when its opening transition has ended, so the key or click
        // that follows does not hit a moving dialog.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), tovik::tr(QStringLiteral("data_clear_channel_history_2")));
        QTest::keyClick(&view.view(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("opened").toBool());
        QCOMPARE(store.continueWatchingIds(account.profile().id).size(), 2);
        QCOMPARE(test::snackText(root), QString());

        test::clickItem(view.view(), channels);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The search starts at the dialog's own content because a popup's items are shown in the
        // window's overlay, not beneath the page's root.
        auto *confirm = dialog->property("contentItem")
                            .value<QQuickItem *>()
                            ->findChild<QQuickItem *>(QStringLiteral("confirmButton"));
        QVERIFY(confirm);
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(confirm));
        // Only the live_ entry goes; the film's entry belongs to the next card.
        QTRY_COMPARE(store.continueWatchingIds(account.profile().id), QStringList{QStringLiteral("movie_2")});
        QTRY_COMPARE(test::snackText(root),
                     trArgs(QStringLiteral("data_0_history_cleared"), {tovik::tr(QStringLiteral("data_channels"))}));
        QCOMPARE(channels->property("note").toString(), tovik::tr(QStringLiteral("data_empty")));
    }

    void cardsAreNamedAndReachedByTab()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        test::PageView view(settings, 1000, 800);
        QQuickItem *root = view.show(QStringLiteral("ClearDataPage"), account.pageArguments());
        QVERIFY(root);
        QCOMPARE(test::unnamedControls(test::accessibleNodes(&view.view())), QString());
        const QStringList order = test::tabOrder(&view.view());
        QStringList wanted;
        for (const char *key :
             {"data_clear_cache_2", "data_clear_channel_history", "data_clear_film_history",
              "data_clear_series_history", "data_clear_film_playback_history", "data_clear_episode_playback_history"})
            wanted << tovik::tr(QString::fromLatin1(key));
        // Only the relative order counts: other stops may lie between the cards, and the reading
        // starts at the back button wherever Tab began. An empty result means that the order
        // holds.
        const QString problem = test::tabOrderProblem(order, wanted);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ClearDataPageTest)
#include "tst_clear_data_page.moc"
