// What a screen reader finds in the real application window, and where Tab
// takes the keyboard: the consent screen under the title bar, then the player
// pushed over it on a real engine.
#include "app/consent_screen.h"
#include "app/navigator.h"
#include "app/player_services.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "core/translator.h"
#include "fake_window_backend.h"
#include "playback/player_screen_state.h"
#include "support/accessible_tree.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Pulls the statically linked playback plugin into this program; without the reference the linker
// may drop it, and its QML types with it.
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

using namespace tovik;
using test::AccessibleNode;

// One window serves the whole run, and the tests lean on their declared order. The accept button
// must still be disabled in the first two, the third accepts the consent, and the fourth pushes
// the player that the last two look up without pushing it again. A test moved or run alone may
// find another screen.
class AccessibilityTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    test::TestSettings m_settings;
    test::FakeWindowBackend m_backend;
    test::FakeProfileSource m_profiles;
    test::FakeRepositories m_repositories;
    std::unique_ptr<WindowModesPlayerControl> m_playerWindow;
    std::unique_ptr<NavigatorPlayerNavigation> m_playerNavigation;
    // Built from the two adapters above, so it is declared after them: members are destroyed in
    // reverse order, which lets the holder go first.
    std::unique_ptr<PlayerServicesHolder> m_players;
    std::unique_ptr<StartRouterState> m_router;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // A plain pointer that this class never deletes; it is not to be used once the engine is
    // reset.
    QQuickWindow *m_window = nullptr;

    // Looks the labels up when called, so the language has to be set before.
    static QList<AccessibleNode> titleBarNodes()
    {
        return {{QAccessible::StaticText, QStringLiteral("Tovik Player"), {}},
                {QAccessible::Button, tovik::tr("title_bar_minimise"), {}},
                {QAccessible::Button, tovik::tr("title_bar_maximise_restore"), {}},
                {QAccessible::Button, tovik::tr("close"), {}}};
    }

private slots:
    void initTestCase()
    {
        // A skip here skips every test, but cleanupTestCase still runs, then with all its pointers
        // null.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        // Set before the window is made, so that the page and the expected labels come from the
        // same language.
        Translator::instance().setLanguage(QStringLiteral("en"));
        // A stored version of 0 stands for no consent given, which makes the router begin on the
        // consent screen.
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(0));
        WindowModes::instance().setBackend(&m_backend);
        m_playerWindow = std::make_unique<WindowModesPlayerControl>(WindowModes::instance());
        m_playerNavigation = std::make_unique<NavigatorPlayerNavigation>(Navigator::instance());
        m_players =
            std::make_unique<PlayerServicesHolder>(applicationPlayerServices(*m_playerWindow, *m_playerNavigation));

        // Registers the player route with this test's own services, before the router and the
        // window can navigate anywhere.
        addAppRoutes(Navigator::instance(), {.players = m_players.get()});
        m_router = std::make_unique<StartRouterState>(m_profiles, m_repositories, Navigator::instance());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = test::showMainWindow(*m_engine, *m_router, QSize(1280, 800));
        QVERIFY(m_window);
        // Activation is only a request to the window system. Keyboard focus depends on it, so the
        // tests must not start before it is granted.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_VERIFY(m_window->findChild<ConsentScreenState *>());
    }

    void cleanupTestCase()
    {
        // The order matters: the engine goes first because its window was shown over the router.
        // The navigator outlives this object, so the routes are registered again without the
        // player services before the holder they point to is destroyed.
        m_engine.reset();
        m_router.reset();
        addAppRoutes(Navigator::instance());
        m_players.reset();
        WindowModes::instance().setBackend(nullptr);
    }

    void theConsentScreenReadsAsItsTextsAndButtons()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tovik Player"));
        QVERIFY(window->childCount() > 0);

        const ConsentScreenState *consent = m_window->findChild<ConsentScreenState *>();
        QList<AccessibleNode> wanted = titleBarNodes();
        wanted += {{QAccessible::Heading, consent->title(), {}},
                   {QAccessible::StaticText, consent->shownOnce(), {}},
                   {QAccessible::StaticText, consent->hint(), {}},
                   {QAccessible::Button, consent->acceptLabel(), {}}};
        // The body is taken block by block from the screen state, so a changed consent text needs
        // no change here.
        for (const QVariant &block : consent->blocks())
            wanted.append({QAccessible::StaticText, block.toMap().value("text").toString(), {}});

        const QList<AccessibleNode> nodes = test::accessibleNodes(m_window);
        const QString missing = test::missingNodes(nodes, wanted);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // Covers controls outside the wanted list too: any control without a name fails here.
        const QString unnamed = test::unnamedControls(nodes);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
        // The accept button reads as disabled until the text was read.
        QAccessibleInterface *accept =
            QAccessible::queryAccessibleInterface(m_window->findChild<QQuickItem *>("consentAccept"));
        QVERIFY(accept && accept->state().disabled);
        QCOMPARE(test::misreadControls(m_window), QStringList());
    }

    void theKeysStartOnTheConsentTextThenTabGoesToTheTitleBar()
    {
        QQuickItem *text = m_window->findChild<QQuickItem *>("consentText");
        // Focus may arrive a little after the screen does, hence the retry.
        QTRY_COMPARE(m_window->activeFocusItem(), text);
        // The accept button stays out of the way until the text was read.
        const ConsentScreenState *consent = m_window->findChild<ConsentScreenState *>();
        // Starting from the text, Tab passes the three title bar buttons and comes back into the
        // page, where the stop bears the consent title. A disabled button is no Tab stop, so
        // accept is absent.
        QCOMPARE(test::tabOrder(m_window),
                 (QStringList{tovik::tr("title_bar_minimise"), tovik::tr("title_bar_maximise_restore"),
                              tovik::tr("close"), consent->title()}));
    }

    void theKeysReadTheConsentToItsEndAndAcceptIt()
    {
        const ConsentScreenState *consent = m_window->findChild<ConsentScreenState *>();
        QQuickItem *text = m_window->findChild<QQuickItem *>("consentText");
        // The previous test moved the focus with Tab; Page Down scrolls the text only while the
        // text holds the focus.
        text->forceActiveFocus(Qt::TabFocusReason);
        // The limit of 60 presses ends the loop when the end is never reached, and the check after
        // it then fails.
        for (int i = 0; i < 60 && !consent->reachedEnd(); ++i)
            QTest::keyClick(m_window, Qt::Key_PageDown);
        QVERIFY(consent->reachedEnd());
        QVERIFY(!QAccessible::queryAccessibleInterface(m_window->findChild<QQuickItem *>("consentAccept"))
                     ->state()
                     .disabled);
        // With the button enabled, the same Tab that led to the title bar before now stops at
        // accept.
        QTest::keyClick(m_window, Qt::Key_Tab);
        QCOMPARE(m_window->activeFocusItem(), m_window->findChild<QQuickItem *>("consentAccept"));
        // The spy must exist before the key press, or the signal would go uncounted. The count of
        // 1 also rules out a press that accepts twice.
        QSignalSpy accepted(consent, &ConsentScreenState::accepted);
        QTest::keyClick(m_window, Qt::Key_Space);
        QCOMPARE(accepted.count(), 1);
    }

    void thePlayerReadsAsItsControls()
    {
        const QString media = QStringLiteral(TOVIK_TEST_MEDIA_DIR "/red.mkv");
        // Goes through the route registered in initTestCase, and the page stays open for the tests
        // that follow.
        Navigator::instance().push(route::player, {{"url", media}, {"title", "The Pilot"}});
        QTRY_VERIFY(m_window->findChild<PlayerScreenState *>());
        PlayerScreenState *player = m_window->findChild<PlayerScreenState *>();
        // The controls hide again after a while, so each player test shows them anew before it
        // reads or walks them.
        player->chrome()->showControlsAndArmHide();
        QTRY_VERIFY(player->chrome()->controlsVisible());

        const QList<AccessibleNode> nodes = test::accessibleNodes(m_window);
        // The play button and the volume slider are not listed here; the Tab test below names
        // both. The play button's name changes with playback, so a fixed entry could miss it.
        const QList<AccessibleNode> wanted = {
            {QAccessible::Button, tovik::tr("common_back"), {}},
            {QAccessible::StaticText, QStringLiteral("The Pilot"), {}},
            {QAccessible::Slider, tovik::tr("player_hud_position"), {}},
            {QAccessible::Button, tovik::trCount("player_hud_back_0_seconds", 10), {}},
            {QAccessible::Button, tovik::trCount("player_hud_forward_0_seconds", 10), {}},
            {QAccessible::Button, tovik::tr("player_hud_mute"), {}},
            {QAccessible::Button, tovik::tr("common_audio"), {}},
            {QAccessible::Button, tovik::tr("common_subtitles"), {}},
            {QAccessible::Button, tovik::tr("settings"), {}},
            {QAccessible::Button, tovik::tr("stay_on_top"), {}},
            {QAccessible::Button, tovik::tr("mini_player"), {}},
            {QAccessible::Button, tovik::tr("fullscreen"), {}},
        };
        const QString missing = test::missingNodes(nodes, wanted);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        const QString unnamed = test::unnamedControls(nodes);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
    }

    void tabGoesThroughThePlayerControlsInReadingOrderThenTheTitleBar()
    {
        // The screen holds the focus itself, so the first Tab starts at the page's first control.
        PlayerScreenState *player = m_window->findChild<PlayerScreenState *>();
        player->chrome()->showControlsAndArmHide();
        // The file plays meanwhile: the play button is named by what it would do.
        QStringList order = test::tabOrder(m_window);
        // Guards the index below: the play button is the fourth stop, after back, the seek bar and
        // skip back.
        QVERIFY(order.size() > 3);
        QVERIFY(order[3] == tovik::tr("pause") || order[3] == tovik::tr("common_play"));
        // Either name is accepted above, then replaced by one fixed name, so the whole list can be
        // compared whether the file is playing or paused.
        order[3] = tovik::tr("common_play");
        // The seek bar and the volume slider are Tab stops too.
        QCOMPARE(order,
                 (QStringList{tovik::tr("common_back"), tovik::tr("player_hud_position"),
                              tovik::trCount("player_hud_back_0_seconds", 10), tovik::tr("common_play"),
                              tovik::trCount("player_hud_forward_0_seconds", 10), tovik::tr("player_hud_mute"),
                              tovik::tr("player_hud_volume"), tovik::tr("common_audio"), tovik::tr("common_subtitles"),
                              tovik::tr("settings"), tovik::tr("stay_on_top"), tovik::tr("mini_player"),
                              tovik::tr("fullscreen"), tovik::tr("title_bar_minimise"),
                              tovik::tr("title_bar_maximise_restore"), tovik::tr("close")}));
    }

    void aMenuReadsAsItsChoices()
    {
        PlayerScreenState *player = m_window->findChild<PlayerScreenState *>();
        player->chrome()->showControlsAndArmHide();
        QAccessibleInterface *settings = nullptr;
        QQuickItem *focused = nullptr;
        // The test above lists 16 Tab stops, so 20 presses go more than once round the window and
        // meet the settings button wherever the focus stood at the start.
        for (int i = 0; i < 20 && !settings; ++i) {
            QTest::keyClick(m_window, Qt::Key_Tab);
            focused = m_window->activeFocusItem();
            // The focus item can be null between stops; the query then gives null, and the check
            // below passes over it.
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(focused);
            if (node && node->text(QAccessible::Name) == tovik::tr("settings"))
                settings = node;
        }
        QVERIFY(settings);
        QVERIFY(settings->actionInterface());
        // Presses the button through the accessibility interface, as a screen reader would, rather
        // than with a key or the mouse.
        settings->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        QList<AccessibleNode> wanted = {{QAccessible::StaticText, tovik::tr("common_settings"), {}},
                                        {QAccessible::Button, tovik::tr("close"), {}},
                                        {QAccessible::StaticText, tovik::tr("fit"), {}},
                                        {QAccessible::StaticText, tovik::tr("speed"), {}}};
        // One radio button is expected for each row of the model, so a new fit choice is covered
        // without a change here.
        const OptionListModel &fits = *player->fitOptions();
        for (int row = 0; row < fits.rowCount(); ++row)
            wanted.append(
                {QAccessible::RadioButton, fits.data(fits.index(row), OptionListModel::LabelRole).toString(), {}});
        // The menu may take a moment to open, so the tree is read afresh on each try.
        QTRY_VERIFY(test::missingNodes(test::accessibleNodes(m_window), wanted).isEmpty());
        const QString missing = test::missingNodes(test::accessibleNodes(m_window), wanted);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // Closes the menu, so it is not left open over the player when the window is torn down.
        QTest::keyClick(m_window, Qt::Key_Escape);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
