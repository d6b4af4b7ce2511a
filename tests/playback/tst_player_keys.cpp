// The film player by keyboard alone, over real libmpv playing an ffmpeg-made
// clip in a real window: a key wakes the hidden controls with the focus on
// play, Tab goes round every control of the bar with its ring in sight, Enter
// presses the focused button and the arrows move the sliders.
#include "core/translator.h"
#include "data/user_data_store.h"
#include "fake_player_window.h"
#include "fake_timers.h"
#include "media_fixtures.h"
#include "playback/engine_functions.h"
#include "playback/player_screen_state.h"
#include "support/focus_checks.h"
#include "view_helpers.h"

#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace tovik {

namespace {

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

}  // namespace

class PlayerKeysTest : public QObject {
    Q_OBJECT

    test::FakePlayerWindow m_window;
    test::FakeClock m_clock;
    // The controls hide only when the test lets the time pass.
    test::FakeTimers m_timers{m_clock};
    PlayerServicesHolder m_services{PlayerScreenServices::standard()};

    // Tab until the focus is on the control named `name`; at most 30 presses.
    static bool tabTo(QQuickWindow &window, const QString &name)
    {
        for (int press = 0; press < 30; ++press) {
            QTest::keyClick(&window, Qt::Key_Tab);
            if (accessibleName(window.activeFocusItem()) == name)
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(engineFunctions(), "libmpv could not be loaded");
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        PlayerScreenServices &services = m_services.services();
        services.createUserData = [] { return std::unique_ptr<UserDataStore>(); };
        services.timers = &m_timers;
        services.window = &m_window;
        services.navigation = &m_window;
    }

    void theKeysWakeAndDriveTheControls()
    {
        auto view = test::showPage(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/PlayerScreen.qml")),
                                   {{"url", test::mediaPath(QStringLiteral("long.mkv"))},
                                    {"title", "Clip"},
                                    {"services", QVariant::fromValue(&m_services)}},
                                   QSize(960, 540));
        QVERIFY(view);
        auto *screen = view->rootObject()->property("screenState").value<PlayerScreenState *>();
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying() && screen->positionMs() > 0, 10000);

        // A key keeps the controls up for their 3 s; then they go, and the next key brings them back
        // with the focus on play, whatever the key.
        QTest::keyClick(view.get(), Qt::Key_Down);
        m_timers.advance(3000);
        QVERIFY(!screen->chrome()->controlsVisible());
        QTest::keyClick(view.get(), Qt::Key_Down);
        QVERIFY(screen->chrome()->controlsVisible());
        QCOMPARE(accessibleName(view->activeFocusItem()), tovik::tr("pause"));

        // Tab goes round the bar, the back button and both sliders, each seen and named.
        QStringList visited;
        const QStringList unseen = test::unseenFocusOnTab(*view, &visited);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
        for (const QString &name : {tovik::tr("common_back"), tovik::tr("player_hud_position"),
                                    tovik::tr("player_hud_volume"), tovik::tr("fullscreen")})
            QVERIFY2(visited.join(QLatin1Char(',')).contains(name), qPrintable(visited.join(QLatin1Char(','))));
        QVERIFY(screen->chrome()->controlsVisible());
        test::saveArtifact(view->grabWindow(), QStringLiteral("player-keys-tab.png"));

        // Enter presses the focused button; Space stays the player's play and pause wherever the focus is.
        QVERIFY(tabTo(*view, tovik::tr("pause")));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_VERIFY(!screen->isPlaying());
        QVERIFY(tabTo(*view, tovik::tr("player_hud_mute")));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QTRY_VERIFY(screen->isPlaying());
        QCOMPARE(screen->volume(), 100.0);

        // The arrows move the focused slider: the seek bar by the skip, the volume by a tenth.
        QVERIFY(tabTo(*view, tovik::tr("player_hud_position")));
        const double before = screen->positionMs();
        QTest::keyClick(view.get(), Qt::Key_Right);
        QTRY_VERIFY(screen->positionMs() >= before + 9000);
        QVERIFY(tabTo(*view, tovik::tr("player_hud_volume")));
        QTest::keyClick(view.get(), Qt::Key_Left);
        QTRY_COMPARE(screen->volume(), 90.0);

        // Hidden again with the focus in the bar: a Tab only wakes them and lands on play.
        m_timers.advance(3000);
        QVERIFY(!screen->chrome()->controlsVisible());
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QVERIFY(screen->chrome()->controlsVisible());
        QCOMPARE(accessibleName(view->activeFocusItem()), tovik::tr("pause"));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::PlayerKeysTest)
#include "tst_player_keys.moc"
