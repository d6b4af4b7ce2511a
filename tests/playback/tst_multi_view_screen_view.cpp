/*
 * Plays generated clips in a shown window and judges the multi-view by its pixels, its state
 * object and its answers to mouse and keys. initTestCase() loads English texts and settings, puts
 * a fake in place of the window and navigation services, and fills a section with four channels;
 * openScreen() hands all this to the page. One long test then takes a single screen through
 * picking, sound, enlarging, full screen, a failing stream and four tiles. Each step starts from
 * what the one before it left, so their order matters.
 */
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "fake_player_window.h"
#include "media_fixtures.h"
#include "playback/multi_view_screen_state.h"
#include "render_checks.h"
#include "support/memory_secure_store.h"
#include "view_helpers.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// A static QML plugin is linked in only when it is imported by name; without these two the page's
// own types could not be found.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace tovik {

namespace {

CatalogItemPtr channel(const QString &id, const QString &name, const QString &file)
{
    CatalogItemFields item;
    item.id = id;
    item.name = name;
    // The address is a local media file, so playing it needs no server.
    item.url = test::mediaPath(file);
    return makeItem(item);
}

}  // namespace

// MultiViewScreen.qml in a real window, each tile on a real engine playing an
// ffmpeg-made file; only the window's modes are faked.
class MultiViewScreenViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    test::MemorySecureStore m_secure;
    test::FakePlayerWindow m_window;
    CatalogSection m_section;
    // Holds a pointer to m_window once initTestCase() has run, so it is declared after the fake
    // window and destroyed before it.
    PlayerServicesHolder m_services{PlayerScreenServices::standard()};

    // The caller owns the window, and resetting the pointer is how the test leaves the screen. The
    // start channel live_red fills the first tile and leaves the second one empty.
    std::unique_ptr<QQuickView> openScreen()
    {
        return test::showPage(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/MultiViewScreen.qml")),
                              {{"liveLists", QVariant::fromValue(m_section)},
                               {"startChannelId", "live_red"},
                               {"services", QVariant::fromValue(&m_services)}},
                              QSize(1280, 720));
    }

    // Grabs a new frame on each call, so a waiting check sees the picture change. Scene
    // coordinates are used as image pixels, which holds at a device pixel ratio of 1.
    static QColor pixelAt(QQuickView &view, QPointF at) { return view.grabWindow().pixelColor(at.toPoint()); }

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        // A file in a new temporary directory, so no settings of the person running the test come
        // in.
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json")));
        m_prefs->load();
        SettingsService::instance().loadSettings(*m_prefs, m_secure);
        PlayerScreenServices &services = m_services.services();
        services.window = &m_window;
        services.navigation = &m_window;
        // The names matter as much as the files: the test types parts of them into the search and
        // counts on each part matching one channel.
        m_section.items = {channel("live_red", "Red One", "red.mkv"),
                           channel("live_flag", "Flag Blue", "top_red_bottom_blue.mkv"),
                           channel("live_broken", "Broken", "garbage.mp4"), channel("live_bars", "Bars", "long.mkv")};
    }

    void twoTilesPlayTheirOwnStreamsAndFollowThePointerAndKeys()
    {
        auto view = openScreen();
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        auto *state = root->property("screenState").value<MultiViewScreenState *>();
        // QML class names carry a generated ending, such as MultiViewTile_QMLTYPE_3, so the search
        // uses the part that stays the same.
        const QList<QQuickItem *> tiles = test::itemsOfType(root, "MultiViewTile_");
        QCOMPARE(tiles.size(), 2);
        const QRectF first = test::sceneRect(tiles.at(0)), second = test::sceneRect(tiles.at(1));
        QTRY_VERIFY_WITH_TIMEOUT(test::isRed(pixelAt(*view, first.center())), 10000);

        // A click on the empty tile opens the picker; its search field keeps the keys, F included.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, second.center().toPoint());
        QTRY_COMPARE(state->pickingTile(), 1);
        QTest::keyClick(view.get(), 'f');
        // "Flag Blue" is the only name with an f in it, so a count of one shows that the key
        // reached the search field.
        QCOMPARE(state->picker()->count(), 1);
        QVERIFY(m_window.fullScreenCalls.isEmpty());
        QVERIFY(!state->fullScreen());
        // Takes the f out again; otherwise the query would become "fblue", which matches nothing.
        QTest::keyClick(view.get(), Qt::Key_Backspace);
        for (char c : {'b', 'l', 'u', 'e'})
            QTest::keyClick(view.get(), c);
        QCOMPARE(state->picker()->count(), 1);
        QQuickItem *row = test::findText(root, QStringLiteral("Flag Blue"));
        QVERIFY(row);
        test::clickItem(*view, row);
        QCOMPARE(state->pickingTile(), -1);

        // Both tiles draw their own pictures: red, and red above blue.
        const QPointF upper = second.center() - QPointF(0, second.height() / 8);
        // An eighth of the tile's height from the centre, 45 pixels in a tile 360 high, is clear
        // of the seam between the colours and of the tile's edges.
        const QPointF lower = second.center() + QPointF(0, second.height() / 8);
        QTRY_VERIFY_WITH_TIMEOUT(test::isBlue(pixelAt(*view, lower)), 10000);
        QVERIFY(test::isRed(pixelAt(*view, upper)));
        QVERIFY(test::isRed(pixelAt(*view, first.center())));
        QTest::mouseMove(view.get(), second.center().toPoint());
        QTest::qWait(300);
        test::saveArtifact(view->grabWindow(), QStringLiteral("multi_view.png"));

        // A click on a picture moves the sound there; a double click enlarges without moving it.
        QCOMPARE(state->audioTile(), 0);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, second.center().toPoint());
        QTRY_COMPARE(state->audioTile(), 1);
        QTest::mouseDClick(view.get(), Qt::LeftButton, {}, first.center().toPoint());
        QTRY_COMPARE(state->enlargedTile(), 0);
        // A click held back to see whether a second one follows would act within this time.
        // Without the wait the next check could pass before the sound had moved.
        QTest::qWait(qGuiApp->styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(state->audioTile(), 1);

        // Escape shrinks the tile; F goes full screen and Escape comes back.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCOMPARE(state->enlargedTile(), -1);
        QTest::keyClick(view.get(), Qt::Key_F);
        QVERIFY(state->fullScreen());
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QVERIFY(!state->fullScreen());
        QCOMPARE(m_window.fullScreenCalls, (QList<bool>{true, false}));

        // A stream that fails reports to its own engine only, and its tile keeps it.
        QSignalSpy brokenErrors(state->engineAt(0), &PlaybackEngine::error);
        // Both spies are set before the pick. They stay valid because a tile keeps its engine when
        // it gets another channel.
        QSignalSpy otherErrors(state->engineAt(1), &PlaybackEngine::error);
        state->chooseTileChannel(0);
        state->setPickerQuery(QStringLiteral("broken"));
        state->pickChannel(0);
        QTRY_VERIFY_WITH_TIMEOUT(brokenErrors.count() > 0, 10000);
        // Gives a stray error time to reach the other engine before the count of 0 is checked.
        QTest::qWait(300);
        QCOMPARE(otherErrors.count(), 0);
        QCOMPARE(state->channelAt(0)->id(), QStringLiteral("live_broken"));

        // Four tiles draw four pictures; only the audio tile has sound.
        state->closeTilesFrom(4);
        // The entry for tile 1 is only a placeholder, as the loop skips that tile. Tile 0 goes
        // from the broken file to a good one, so its engine also has to play again after a
        // failure.
        const QStringList picks{"red", "flag", "red", "flag"};
        for (int tile = 0; tile < 4; ++tile) {
            if (tile == 1)
                continue;  // keeps its channel
            state->chooseTileChannel(tile);
            state->setPickerQuery(picks.at(tile));
            state->pickChannel(0);
        }
        QList<QQuickItem *> four;
        // The search is repeated on each attempt, since new tiles may appear later; the list keeps
        // the last result for the checks below.
        QTRY_COMPARE((four = test::itemsOfType(root, "MultiViewTile_")).size(), 4);
        for (QQuickItem *tile : four) {
            const QRectF area = test::sceneRect(tile);
            // Both clips are red in their upper half, so one check serves all four tiles.
            QTRY_VERIFY_WITH_TIMEOUT(test::isRed(pixelAt(*view, area.center() - QPointF(0, area.height() / 8))), 10000);
        }
        const QRectF last = test::sceneRect(four.at(3));
        QTRY_VERIFY_WITH_TIMEOUT(test::isBlue(pixelAt(*view, last.center() + QPointF(0, last.height() / 8))), 10000);
        // The sound is still where the earlier click put it, after the failed stream and the two
        // added tiles.
        for (int tile = 0; tile < 4; ++tile) {
            QCOMPARE(state->tiles()->data(state->tiles()->index(tile), MultiViewTileModel::AudioRole),
                     QVariant(tile == 1));
        }
        test::saveArtifact(view->grabWindow(), QStringLiteral("multi_view_four.png"));

        // Leaving ends every engine.
        QList<QPointer<PlaybackEngine>> engines;
        // Collected while the state still exists. A QPointer turns null when its object is
        // destroyed, which makes the end of each engine visible from outside.
        for (int tile = 0; tile < 4; ++tile)
            engines.append(state->engineAt(tile));
        view.reset();
        // Waits, because a deletion may be left to the event loop.
        QTRY_VERIFY(std::all_of(engines.begin(), engines.end(), [](const auto &e) { return e.isNull(); }));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::MultiViewScreenViewTest)
#include "tst_multi_view_screen_view.moc"
