/*
 * Drives the player screen with mouse and key events and plays the engine's part by emitting the
 * fake's signals by hand, then checks what is drawn and which calls the fakes recorded. The
 * services object is prepared once; building a screen calls its engine factory, which leaves a
 * pointer to the new fake for the test to use. That object and the fake window are shared by the
 * tests, so a test that changes them puts them back, and counts are mostly compared with a value
 * read earlier. Because drawing, focus and popups follow a little later, many checks wait instead
 * of looking once.
 */
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/user_data_store.h"
#include "fake_playback_engine.h"
#include "fake_player_window.h"
#include "playback/player_screen_state.h"
#include "support/memory_secure_store.h"
#include "support/qml_warnings.h"
#include "view_helpers.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Refers to the statically linked QML modules by name, so that the linker keeps them. Without this
// an import of Tovik.Playback would find no plugin and the screen would not load.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace tovik {

namespace {

using namespace std::chrono_literals;
using test::findText;
using test::saveArtifact;

// Two episodes, so that the first one has a successor. The first URL is the same as the `url`
// given to the screen.
const QVariantList kEpisodes{
    QVariantMap{{"id", "episode_1"}, {"name", "The Pilot"}, {"url", "http://127.0.0.1/e1.mkv"}},
    QVariantMap{{"id", "episode_2"}, {"name", "The Return"}, {"url", "http://127.0.0.1/e2.mkv"}}};

}  // namespace

// PlayerScreen.qml in a real window over a fake engine: it builds without
// warnings, shows the state's values and passes the viewer's actions on.
class PlayerScreenViewTest : public QObject {
    Q_OBJECT

    test::FakePlayerWindow m_window;
    // Not owned: it points at the engine made last and is replaced whenever a screen is built. It
    // must not be used once the view that holds that engine is gone.
    test::FakePlaybackEngine *m_engine = nullptr;
    // Handed to QML as a plain pointer, so it has to outlive the views. As a member it does, since
    // each view is local to one test.
    PlayerServicesHolder m_services{PlayerScreenServices::standard()};

    // The screen shown in an active window of the given size; `source` may
    // wrap it, as a page of the application would.
    std::unique_ptr<QQuickView>
    openScreen(QSize size, const QUrl &source = QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/PlayerScreen.qml")),
               const QString &title = QStringLiteral("The Pilot"))
    {
        // Gives null when the page does not load or the window does not become active; callers
        // check this before touching the view or m_engine.
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
        // Initial properties are applied while the root object is being created, so they have to
        // be set before setSource. Set later, the screen would already have been built without its
        // URL and services.
        view->setInitialProperties({{"url", "http://127.0.0.1/e1.mkv"},
                                    {"title", title},
                                    {"episodes", kEpisodes},
                                    {"services", QVariant::fromValue(&m_services)}});
        view->setSource(source);
        if (view->status() != QQuickView::Ready)
            return nullptr;
        view->show();
        // Key events reach the screen's focus item only in an active window, so the tests that
        // press keys depend on this wait.
        view->requestActivate();
        if (!QTest::qWaitForWindowActive(view.get()))
            return nullptr;
        return view;
    }

    // Opens the menu of the button and gives its panel.
    static QQuickItem *openMenu(QQuickView &view, QQuickItem *menuButton)
    {
        test::clickItem(view, menuButton);
        if (!QTest::qWaitFor([&] { return menuButton->property("open").toBool(); }))
            return nullptr;
        // The search starts at the window's content item because the panel need not be a child of
        // its button. Exactly one panel is accepted: with a previous menu still on screen there
        // would be two, and the result is null.
        const QList<QQuickItem *> panels = test::itemsOfType(view.contentItem(), "HudMenuPanel");
        return panels.size() == 1 ? panels.constFirst() : nullptr;
    }

private slots:
    // QtTest runs this before each test function and each data row, so the check for warnings is
    // set up afresh every time.
    void init() { test::failOnQmlWarnings(); }

    void initTestCase()
    {
        // The assets directory comes from the environment. The language is fixed because several
        // tests look for English texts word for word.
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        PlayerScreenServices &services = m_services.services();
        services.createEngine = [this] {
            // The raw pointer is taken before ownership passes to the caller, so the tests can go
            // on emitting signals and reading the recorded calls.
            auto engine = std::make_unique<test::FakePlaybackEngine>();
            m_engine = engine.get();
            return engine;
        };
        // No profile is given below, so the store is never written.
        services.createUserData = [] { return std::unique_ptr<UserDataStore>(); };
        // One fake serves as both window and navigation, so closing, full screen and the mini
        // player are all observed on m_window.
        services.window = &m_window;
        services.navigation = &m_window;
    }

    void buildsAndBinds()
    {
        // The pattern matches any text, so a single warning from here on fails the test, whatever
        // its source.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 720);
        view.setInitialProperties(
            {{"url", "http://127.0.0.1/e1.mkv"},
             {"title", "The Pilot"},
             {"services", QVariant::fromValue(&m_services)},
             {"episodes",
              QVariantList{
                  QVariantMap{{"id", "episode_1"}, {"name", "The Pilot"}, {"url", "http://127.0.0.1/e1.mkv"}},
                  QVariantMap{{"id", "episode_2"}, {"name", "The Return"}, {"url", "http://127.0.0.1/e2.mkv"}}}}});
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/PlayerScreen.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QVERIFY(m_engine);
        // Building the screen is enough to open the URL, and it is opened once.
        QCOMPARE(m_engine->opened, QStringList({"http://127.0.0.1/e1.mkv"}));

        QQuickItem *root = view.rootObject();
        QVERIFY(root->hasActiveFocus());  // the screen takes the keys when it opens
        QVERIFY(findText(root, QStringLiteral("The Pilot")));
        QVERIFY(findText(root, QStringLiteral("0:00 / 0:00")));
        // 754 s is 12 min 34 s and 90 min is 1:30:00, which gives the text waited for below.
        emit m_engine->duration(90min);
        emit m_engine->position(754s);
        emit m_engine->playing(true);
        QTRY_VERIFY(findText(root, QStringLiteral("12:34 / 1:30:00")));

        // A click on the picture and Space both toggle; Escape closes the screen.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(640, 300));
        QCOMPARE(m_engine->toggles, 1);
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(m_engine->toggles, 2);
        // A click on the bar between its buttons stays off the picture.
        const QQuickItem *time = findText(root, QStringLiteral("12:34 / 1:30:00"));
        // The point is found from the drawn time text: 40 pixels past its right edge, at its
        // middle height. It follows the bar if the layout moves, but relies on no button being
        // that close to the text.
        const QRectF timeRect = time->mapRectToScene(time->boundingRect());
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(int(timeRect.right()) + 40, int(timeRect.center().y())));
        QCOMPARE(m_engine->toggles, 2);

        // The end of the episode shows the card with its countdown.
        emit m_engine->position(90min - 1s);
        emit m_engine->completed(true);
        QTRY_VERIFY(findText(root, QStringLiteral("Next episode in 6")));
        QVERIFY(findText(root, QStringLiteral("The Return")));

        emit m_engine->error(QStringLiteral("tcp: refused"));
        QTRY_VERIFY(findText(root, QStringLiteral("Could not play the video. Retrying (1 of 10)…")));

        QTest::qWait(400);
        // The picture is kept for people to look at; no check here reads it.
        saveArtifact(view.grabWindow(), QStringLiteral("player_controls.png"));

        QTest::keyClick(&view, Qt::Key_Escape);
        // The count is shared by the tests and is not set back, so the plain 1 holds only while no
        // earlier test closes the screen. Tests run in the order they are declared.
        QCOMPARE(m_window.closes, 1);
    }

    void keysStillActAfterEveryMenuCloses_data()
    {
        // Each row opens a fresh screen and goes through all three menus, closing them in the one
        // way it names.
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("press outside") << "outside";
        QTest::newRow("close button") << "closeButton";
        QTest::newRow("a pick") << "pick";
    }

    void keysStillActAfterEveryMenuCloses()
    {
        QFETCH(QString, closeBy);
        const auto view = openScreen(QSize(1280, 720));
        QVERIFY(view);
        const QList<QQuickItem *> menus = test::itemsOfType(view->rootObject(), "HudMenuButton");
        QCOMPARE(menus.size(), 3);  // audio, subtitles, settings
        // Taken before the loop: the Escapes pressed inside it must close a menu or leave full
        // screen, and none may close the screen itself.
        const int closes = m_window.closes;
        for (QQuickItem *menu : menus) {
            // Over the button its tooltip shows; it hides while the menu is open.
            QTest::mouseMove(view.get(), test::centreOf(menu));
            QObject *tooltip = nullptr;
            // The tooltip is sought among all QObject descendants, not just visual child items.
            // The name is compared by its beginning because a type written in QML gets a generated
            // suffix in className().
            for (QObject *child : menu->findChildren<QObject *>()) {
                if (QByteArray(child->metaObject()->className()).startsWith("HudTooltip"))
                    tooltip = child;
            }
            QVERIFY(tooltip);
            QTRY_VERIFY(tooltip->property("visible").toBool());
            // Centred over the button it belongs to.
            const auto *owner = qobject_cast<QQuickItem *>(tooltip->parent());
            QVERIFY(owner);
            // The tooltip's x is relative to its owner. For an owner 40 wide and a tooltip 100
            // wide, x must be -30, as -30 + 50 = 20, half the owner's width.
            QCOMPARE(tooltip->property("x").toReal() + tooltip->property("width").toReal() / 2, owner->width() / 2);

            QQuickItem *panel = openMenu(*view, menu);
            QVERIFY(panel);
            QTRY_VERIFY(!tooltip->property("visible").toBool());
            if (closeBy == "escape") {
                QTest::keyClick(view.get(), Qt::Key_Escape);
            } else if (closeBy == "outside") {
                QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(200, 200));
            } else if (closeBy == "closeButton") {
                test::clickItem(*view, test::itemsOfType(panel, "HudCloseButton").value(0));
            } else {
                // What the panel offers depends on the menu, so a pick is made only where there is
                // a row to click, and Escape stands in otherwise.
                const QList<QQuickItem *> rows = test::itemsOfType(panel, "HudRadioRow");
                if (rows.isEmpty()) {
                    QTest::keyClick(view.get(), Qt::Key_Escape);  // a menu without choices
                } else {
                    test::clickItem(*view, rows.constFirst());
                    if (menu->property("open").toBool())  // the settings menu stays open after a pick
                        QTest::keyClick(view.get(), Qt::Key_Escape);
                }
            }
            QTRY_VERIFY(!menu->property("open").toBool());

            // Read after the menu has closed, so the comparison below counts the Space alone and
            // not anything the closing did.
            const int toggles = m_engine->toggles;
            // Focus comes back some time after the menu closes. A Space sent too early would go to
            // another item and the toggle would be lost.
            QTRY_VERIFY(view->rootObject()->hasActiveFocus());
            QTest::keyClick(view.get(), Qt::Key_Space);
            QCOMPARE(m_engine->toggles, toggles + 1);
            QTest::keyClick(view.get(), Qt::Key_F);
            QVERIFY(m_window.fullScreen);
            QTest::keyClick(view.get(), Qt::Key_Escape);  // leaves full screen first
            QVERIFY(!m_window.fullScreen);
        }
        // After three menus the count is unchanged; only the next Escape, with no menu open and
        // full screen off, closes the screen.
        QCOMPARE(m_window.closes, closes);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCOMPARE(m_window.closes, closes + 1);
    }

    // The second press has to close the menu for good: it must neither pick a row lying under the
    // pointer nor open the menu again.
    void eachMenuOpensAboveItsButtonAndASecondPressClosesIt()
    {
        const auto view = openScreen(QSize(1280, 720));
        QVERIFY(view);
        const QList<QQuickItem *> menus = test::itemsOfType(view->rootObject(), "HudMenuButton");
        QCOMPARE(menus.size(), 3);
        for (QQuickItem *menu : menus) {
            // The first opening of each: the panel's height is not known before it is laid out.
            QQuickItem *panel = openMenu(*view, menu);
            QVERIFY(panel);
            const QRectF button = test::sceneRect(menu);
            // Waits because the panel gets its final place only after its height is known; a
            // single look could catch it lower down, over the button.
            QTRY_VERIFY2(test::sceneRect(panel).bottom() <= button.top(), "the panel covers its button");
            QVERIFY(QRectF(0, 0, view->width(), view->height()).contains(test::sceneRect(panel)));

            // What the engine holds before the second press. A press that landed on a row would
            // change the rates or add a track choice, and the comparisons below would show it.
            const QList<double> rates = m_engine->rates;
            const qsizetype audioChoices = m_engine->audioTracks.size();
            const qsizetype subtitleChoices = m_engine->subtitleTracks.size();
            test::clickItem(*view, menu);
            QTRY_VERIFY(!menu->property("open").toBool());
            // The open flag turns false first; the panel may stay in the scene a little longer, so
            // its removal is waited for separately.
            QTRY_VERIFY(test::itemsOfType(view->contentItem(), "HudMenuPanel").isEmpty());
            QCOMPARE(m_engine->rates, rates);
            QCOMPARE(m_engine->audioTracks.size(), audioChoices);
            QCOMPARE(m_engine->subtitleTracks.size(), subtitleChoices);
        }
    }

    void spaceDuringTheCountdownCancelsIt()
    {
        const auto view = openScreen(QSize(1280, 720));
        QVERIFY(view);
        // The state object is read directly, so the countdown can be checked without relying on
        // the text of the card.
        auto *state = view->rootObject()->property("screenState").value<PlayerScreenState *>();
        QVERIFY(state);
        emit m_engine->duration(360s);
        emit m_engine->position(359s);
        emit m_engine->playing(false);
        emit m_engine->completed(true);
        // No waiting here: the state must have started the countdown by the time the emit returns.
        QVERIFY(state->countdownRunning());
        QTRY_VERIFY(test::itemsOfType(view->rootObject(), "NextEpisodeCard").size() == 1);

        QTRY_VERIFY(view->rootObject()->hasActiveFocus());
        QTest::keyClick(view.get(), Qt::Key_Space);
        QVERIFY(!state->countdownRunning());
        QVERIFY(!state->nextCardShown());
        QTRY_VERIFY(test::itemsOfType(view->rootObject(), "NextEpisodeCard").isEmpty());
        // Still only the opening made when the screen was built: Space cancelled the countdown and
        // did not move on to the next episode.
        QCOMPARE(m_engine->opened.size(), 1);
    }

    void theMiniPlayersSpeedMenuFitsItsWindowAndReachesEveryRow()
    {
        // Set before the screen is built so that it starts as a mini player, and put back at the
        // end because the window is shared.
        m_window.miniPlayer = true;
        const auto view = openScreen(QSize(480, 288));
        QVERIFY(view);
        const QRectF window(0, 0, view->width(), view->height());
        // The buttons come in the order audio, subtitles, settings. value(2) gives null instead of
        // failing when there are fewer, and the check below catches that.
        QQuickItem *settings = test::itemsOfType(view->rootObject(), "HudMenuButton").value(2);
        QVERIFY(settings);
        QQuickItem *panel = openMenu(*view, settings);
        QVERIFY(panel);
        QVERIFY2(window.contains(test::sceneRect(panel)), "the menu panel leaves the window");

        // The last speed is reached by scrolling the panel.
        QQuickItem *fastest = nullptr;
        for (QQuickItem *row : test::itemsOfType(panel, "HudRadioRow")) {
            if (row->property("label").toString() == "2x")
                fastest = row;
        }
        QVERIFY(fastest);
        auto *flickable = test::itemsOfType(panel, "QQuickFlickable").value(0);
        QVERIFY(flickable);
        // Drags up the panel, a stroke at a time, as far as it goes.
        const QRectF area = test::sceneRect(flickable);
        // Each stroke starts 6 pixels above the bottom of the area and ends 6 below its top. For a
        // height of 200 that is 188 pixels in ten moves: 18, 37, 56 and so on to 188. The loop
        // ends as soon as the row is wholly inside; the limit of six keeps a panel that does not
        // scroll from looping forever.
        for (int stroke = 0; stroke < 6 && !area.contains(test::sceneRect(fastest)); ++stroke) {
            const QPoint from(int(area.center().x()), int(area.bottom()) - 6);
            QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(view.get(), from - QPoint(0, step * int(area.height() - 12) / 10), 16);
            QTest::mouseRelease(view.get(), Qt::LeftButton, {}, from - QPoint(0, int(area.height() - 12)), 16);
            // The content can glide on after the release. The row's place is compared only once it
            // rests, or the next stroke would begin from a moving panel.
            QTRY_VERIFY(!flickable->property("moving").toBool());
        }
        QVERIFY2(area.contains(test::sceneRect(fastest)), "the last speed cannot be reached");
        QTRY_VERIFY(!flickable->property("moving").toBool());
        test::clickItem(*view, fastest);
        QCOMPARE(m_engine->rates.last(), 2.0);
        m_window.miniPlayer = false;
    }

    void skipButtonsAndArrowKeysJumpBySkipSeconds()
    {
        QTemporaryDir dir;
        PreferencesStore store(QDir(dir.path()).filePath(QStringLiteral("preferences.json")));
        test::MemorySecureStore secure;
        SettingsService settings;
        // The directory is new and holds no preferences file, so nothing from an earlier run can
        // set the skip length.
        settings.loadSettings(store, secure);
        settings.setValue(setting::skipSeconds, qint64(30));
        PlayerScreenServices &services = m_services.services();
        const SettingsService *before = services.settings;
        // The replacement is needed only while the screen is built, and the shared pointer is put
        // back at once. The view is declared after the settings and so is destroyed before them.
        services.settings = &settings;
        const auto view = openScreen(QSize(1280, 720));
        services.settings = before;
        QVERIFY(view);
        emit m_engine->duration(90min);
        emit m_engine->position(754s);
        QTest::mouseMove(view.get(), QPoint(640, 300));

        QQuickItem *back = nullptr;
        QQuickItem *forward = nullptr;
        // The buttons are told apart by their tooltips, which also proves that the setting's 30
        // reaches the text.
        for (QQuickItem *button : test::itemsOfType(view->rootObject(), "HudIconButton")) {
            const QString tooltip = button->property("tooltip").toString();
            if (tooltip == QStringLiteral("Back 30 seconds"))
                back = button;
            if (tooltip == QStringLiteral("Forward 30 seconds"))
                forward = button;
        }
        QVERIFY(back && forward);
        test::clickItem(*view, back);
        test::clickItem(*view, forward);
        QTest::keyClick(view.get(), Qt::Key_Left);
        QTest::keyClick(view.get(), Qt::Key_Right);
        // Every jump counts from the last position the engine reported, 754 s: 754 - 30 = 724 and
        // 754 + 30 = 784. The fake reports no new position after a seek, so the keys give the same
        // pair as the buttons.
        QCOMPARE(m_engine->seeks, QList<MediaTime>({724s, 784s, 724s, 784s}));
        QTest::keyClick(view.get(), Qt::Key_Escape);
    }

    void rightToLeftMirrorsTheTitleAndTheMenus()
    {
        // Changes the language for the whole process, so the last line of the test sets English
        // again for whatever runs next.
        Translator::instance().setLanguage(QStringLiteral("ar"));
        QTemporaryDir dir;
        // LayoutMirroring is an attached property set from QML, so a small page wraps the screen
        // and childrenInherit carries the mirroring down to its items.
        const QString page = dir.filePath(QStringLiteral("MirroredPlayer.qml"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport Tovik.Playback\n"
                   "PlayerScreen { LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true }\n");
        // Closing writes out the buffered text; the engine reads the page from disk right
        // afterwards.
        file.close();
        const QString arabicTitle =
            QString::fromUtf8("\u0627\u0644\u062d\u0644\u0642\u0629 \u0627\u0644\u0623\u0648\u0644\u0649");
        const auto view = openScreen(QSize(1280, 720), QUrl::fromLocalFile(page), arabicTitle);
        QVERIFY(view);
        emit m_engine->duration(90min);
        emit m_engine->position(754s);
        QTest::mouseMove(view.get(), QPoint(640, 300));

        // The back button at the right, the title right beside it, whatever its own direction.
        QQuickItem *back = test::itemsOfType(view->rootObject(), "HudIconButton").value(0);
        QVERIFY(back);
        // In a mirrored layout the first button of the row stands in the right half of the window.
        QVERIFY(test::sceneRect(back).left() > view->width() / 2);
        QQuickItem *title = findText(view->rootObject(), arabicTitle);
        QVERIFY(title);
        QCOMPARE(title->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        // The title's right edge must be 8 pixels left of the button: with the button starting at
        // 1220, the title ends at 1212.
        QCOMPARE(test::sceneRect(title).right(), test::sceneRect(back).left() - 8);

        // The menu opens towards the middle and reads from the right.
        QQuickItem *settings = test::itemsOfType(view->rootObject(), "HudMenuButton").value(2);
        QQuickItem *panel = openMenu(*view, settings);
        QVERIFY(panel);
        // The panel starts 16 pixels left of its button and grows to the right. With the button at
        // 40 it starts at 24.
        QCOMPARE(test::sceneRect(panel).left(), test::sceneRect(settings).left() - 16);
        QQuickItem *close = test::itemsOfType(panel, "HudCloseButton").value(0);
        QVERIFY(close);
        QVERIFY(test::sceneRect(close).center().x() < test::sceneRect(panel).center().x());
        for (QQuickItem *row : test::itemsOfType(panel, "HudRadioRow")) {
            const QList<QQuickItem *> parts = row->childItems();  // the ring, then the label
            // Mirrored, the ring is on the right, and its label has to end where the ring begins
            // or earlier, without overlapping it.
            QVERIFY(test::sceneRect(parts.at(1)).right() <= test::sceneRect(parts.at(0)).left());
        }

        QTest::qWait(300);
        saveArtifact(view->grabWindow(), QStringLiteral("player_arabic_menu.png"));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        Translator::instance().setLanguage(QStringLiteral("en"));
    }
};

}  // namespace tovik

// Supplies the main function of this test program. The .moc file is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tovik::PlayerScreenViewTest)
#include "tst_player_screen_view.moc"
