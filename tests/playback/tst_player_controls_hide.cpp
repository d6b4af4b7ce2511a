// The film player over real libmpv playing an ffmpeg-made clip, in a real
// window: the controls go away while the pointer rests on the moving picture.
#include "core/translator.h"
#include "data/user_data_store.h"
#include "fake_player_window.h"
#include "media_fixtures.h"
#include "playback/engine_functions.h"
#include "playback/player_screen_state.h"
#include "view_helpers.h"

#include <QQmlEngine>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace tovik {

class PlayerControlsHideTest : public QObject {
    Q_OBJECT

    test::FakePlayerWindow m_window;
    // Keeps a pointer to m_window after initTestCase(), so it is declared after it and goes first.
    PlayerServicesHolder m_services{PlayerScreenServices::standard()};

private slots:
    // Runs before each test function but after initTestCase(), so the rule covers the page and not
    // the set-up.
    void init() { test::failOnQmlWarnings(); }

    void initTestCase()
    {
        // A failure here skips the test, which would otherwise run into its 10 second wait with
        // nothing to show why.
        QVERIFY2(engineFunctions(), "libmpv could not be loaded");
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        PlayerScreenServices &services = m_services.services();
        // Hands out a null store, so the player has to run without user data and no saved position
        // can come in.
        services.createUserData = [] { return std::unique_ptr<UserDataStore>(); };
        services.window = &m_window;
        services.navigation = &m_window;
    }

    void aPointerRestingOnThePlayingPictureLetsTheControlsHide()
    {
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(960, 540);
        // Set before setSource(), which creates the root item; properties given later would miss
        // its creation.
        view.setInitialProperties({{"url", test::mediaPath(QStringLiteral("long.mkv"))},
                                   {"title", "Clip"},
                                   {"services", QVariant::fromValue(&m_services)}});
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/PlayerScreen.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *screen = view.rootObject()->property("screenState").value<PlayerScreenState *>();
        QVERIFY(screen);
        // A position above 0 shows that the clip really runs, which the playing state alone would
        // not.
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying() && screen->positionMs() > 0, 10000);

        QTest::mouseMove(&view, QPoint(480, 200));
        QTRY_VERIFY(screen->chrome()->controlsVisible());
        const double shownAt = screen->positionMs();
        // Each new frame re-delivers the hover at the same place; that is no movement.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->chrome()->controlsVisible(), 8000);
        // Shown at 400 ms, the clip must be past 1400 ms by now. A frozen picture would bring no
        // new frames, and the controls would hide without the case being tested.
        QVERIFY2(screen->positionMs() > shownAt + 1000, "the picture did not keep playing");

        // A real movement brings them back.
        QTest::mouseMove(&view, QPoint(490, 205));
        // Ten pixels to the right and five down: the place differs from the last one, which is
        // what counts as movement.
        QTRY_VERIFY(screen->chrome()->controlsVisible());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::PlayerControlsHideTest)
#include "tst_player_controls_hide.moc"
