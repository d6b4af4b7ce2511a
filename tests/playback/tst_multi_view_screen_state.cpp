/*
 * Drives a multi-view state over fake engines and checks, after each action, which tile holds
 * which channel, which engines were opened or disposed, and what volumes they were given. init()
 * stores a volume of 70 in a new fixture, open() builds and starts the state from that fixture's
 * services, and pick() fills a tile by way of the picker. In an engine's volumes 70 therefore
 * means that its tile has the sound, and 0 that it is silent. Tiles count from 0, and -1 stands
 * for no picking or enlarged tile.
 */
#include "live_fixture.h"
#include "playback/multi_view_screen_state.h"

#include <QQuickItem>
#include <QtTest>

namespace tovik {

// The multi-view's rules over fake engines, one per tile.
class MultiViewScreenStateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LiveFixture> m_f;
    std::unique_ptr<MultiViewScreenState> m_state;

    // Section and start channel are set before start(), which puts the start channel into tile 0;
    // an empty id leaves that tile without an engine. Channel ids count from 0, so six channels
    // end at live_5. A second call replaces the state, and the reference returned by the first one
    // dangles.
    MultiViewScreenState &open(const QString &start = QStringLiteral("live_2"), int channels = 6)
    {
        m_state = std::make_unique<MultiViewScreenState>(m_f->services());
        m_state->setSection(test::liveSection(channels));
        m_state->setStartChannelId(start);
        m_state->start();
        return *m_state;
    }

    test::FakePlaybackEngine *engine(int tile) const
    {
        // An unchecked cast: it relies on the fixture's services making fake engines. The null of
        // an empty or closed tile stays null, so tests can write !engine(1).
        return static_cast<test::FakePlaybackEngine *>(m_state->engineAt(tile));
    }

    // Picks the channel of the picker's row for the tile.
    void pick(int tile, const QString &query, int row = 0)
    {
        // The row counts within the filtered list, not among all channels: "channel 5" leaves
        // live_5 as row 0, while an empty query makes row 3 the fourth channel. Choosing the tile
        // comes first, since it opens the picker that the query and the row act on.
        m_state->chooseTileChannel(tile);
        QCOMPARE(m_state->pickingTile(), tile);
        m_state->setPickerQuery(query);
        m_state->pickChannel(row);
        QCOMPARE(m_state->pickingTile(), -1);
    }

    QString channelOf(int tile) const
    {
        // An empty tile has a null channel; it reads as an empty id here, so a comparison fails
        // with a message instead of a crash.
        const CatalogItemPtr channel = m_state->channelAt(tile);
        return channel ? channel->id() : QString();
    }

private slots:
    void init()
    {
        m_f = std::make_unique<test::LiveFixture>();
        // Must be stored before open() builds the state. Being neither 0 nor 100, it tells the
        // stored volume apart from silence and from full volume.
        m_f->settings.setValue(setting::defaultVolume, 70.0);
    }
    void cleanup()
    {
        // The state goes first because it was built on the fixture's services.
        m_state.reset();
        m_f.reset();
    }

    void theStartChannelPlaysInTheFirstTileWithSound()
    {
        MultiViewScreenState &state = open();
        QCOMPARE(channelOf(0), QStringLiteral("live_2"));
        QCOMPARE(engine(0)->opened, QStringList{"http://127.0.0.1/live/2.ts"});
        // The whole list is compared: one volume was sent, with no 0 before it.
        QCOMPARE(engine(0)->volumes, QList<double>{70.0});
        QCOMPARE(state.tileCount(), 2);
        // A tile gets its engine with its first channel, so the empty second tile has none.
        QVERIFY(!engine(1));
        QCOMPARE(state.tiles()->data(state.tiles()->index(1), MultiViewTileModel::HasChannelRole), QVariant(false));

        pick(1, QStringLiteral("channel 5"));
        QCOMPARE(channelOf(1), QStringLiteral("live_5"));
        QCOMPARE(engine(1)->volumes, QList<double>{0.0});
        QCOMPARE(state.tiles()->data(state.tiles()->index(0), MultiViewTileModel::AudioRole), QVariant(true));
        QCOMPARE(state.tiles()->data(state.tiles()->index(1), MultiViewTileModel::AudioRole), QVariant(false));
    }

    void withoutAStartChannelTheFirstPickForTileZeroHasTheSound()
    {
        open(QString());
        QVERIFY(!engine(0));
        // Tile 1 is filled first and still stays silent: the sound belongs to tile 0 even while
        // that is empty. Filling tile 0 later sends engine 1 nothing more, so its list holds the
        // single 0.
        pick(1, {}, 3);
        pick(0, {}, 1);
        QCOMPARE(engine(0)->volumes, QList<double>{70.0});
        QCOMPARE(engine(1)->volumes, QList<double>{0.0});
    }

    void anotherChannelPlaysInTheTilesOwnEngine()
    {
        open();
        test::FakePlaybackEngine *first = engine(0);
        pick(0, QStringLiteral("4"));
        // The same pointer means the engine was reopened with the new address, not replaced by
        // another one.
        QCOMPARE(engine(0), first);
        QCOMPARE(first->opened.last(), QStringLiteral("http://127.0.0.1/live/4.ts"));
        QCOMPARE(first->volumes.last(), 70.0);
    }

    void thePickerListsTheChannelsThatMatchItsSearch()
    {
        MultiViewScreenState &state = open(QStringLiteral("live_2"), 12);
        state.chooseTileChannel(1);
        QCOMPARE(state.picker()->count(), 12);
        // Outer spaces and letter case do not count in a search.
        state.setPickerQuery(QStringLiteral("  CHANNEL 1 "));
        QCOMPARE(state.picker()->count(), 3);  // 1, 10 and 11
        state.setPickerQuery(QStringLiteral("nothing like it"));
        QCOMPARE(state.picker()->count(), 0);
        state.closePicker();
        // A picker closed without a pick leaves the tile as it was, with no engine made for it.
        QVERIFY(!engine(1));

        // Opened again, it starts with every channel.
        state.chooseTileChannel(1);
        QCOMPARE(state.picker()->count(), 12);
    }

    void withNoChannelsThePickerDoesNotOpen()
    {
        MultiViewScreenState &state = open(QString(), 0);
        state.chooseTileChannel(0);
        QCOMPARE(state.pickingTile(), -1);
    }

    void aClickMovesTheSoundToAShownTile()
    {
        MultiViewScreenState &state = open();
        pick(1, QStringLiteral("channel 3"));
        state.selectAudioTile(1);
        QCOMPARE(state.audioTile(), 1);
        // Moving the sound takes two volumes: 0 for the tile that had it, then the stored 70 for
        // the new one.
        QCOMPARE(engine(0)->volumes.last(), 0.0);
        QCOMPARE(engine(1)->volumes.last(), 70.0);

        // An empty tile takes nothing.
        state.selectAudioTile(3);
        // Only two tiles exist here, so index 3 lies past the last one, and the sound stays at
        // tile 1.
        QCOMPARE(state.audioTile(), 1);
    }

    void closingTheAudioTileGivesTheSoundToNoOne()
    {
        MultiViewScreenState &state = open();
        pick(1, QStringLiteral("channel 3"));
        // Fetched before closing, because tile 0 has no engine to ask for afterwards.
        test::FakePlaybackEngine *audio = engine(0);
        state.toggleEnlarge(0);
        state.closeTile(0);
        QCOMPARE(audio->disposals, 1);
        QVERIFY(!engine(0));
        QCOMPARE(state.enlargedTile(), -1);
        // The audio index stays at 0 with no engine behind it, and tile 1 is not promoted in its
        // place.
        QCOMPARE(state.audioTile(), 0);
        QCOMPARE(engine(1)->volumes.last(), 0.0);
    }

    void fewerTilesEndTheirEngines_data()
    {
        QTest::addColumn<bool>("firstTileShown");
        QTest::addColumn<QList<double>>("firstVolumes");
        // These are the volumes after the first one: tile 0 starts at 70, drops to 0 when tile 2
        // takes the sound, and is back at 70 when tile 2 goes.
        QTest::newRow("the first tile takes the sound") << true << QList<double>{0.0, 70.0};
        QTest::newRow("an empty first tile leaves every tile silent") << false << QList<double>{};
    }
    void fewerTilesEndTheirEngines()
    {
        QFETCH(bool, firstTileShown);
        QFETCH(QList<double>, firstVolumes);
        MultiViewScreenState &state = open(firstTileShown ? QStringLiteral("live_0") : QString());
        // Starting from two tiles this adds two: the call sets the tile count and closes only what
        // lies beyond it.
        state.closeTilesFrom(4);
        QCOMPARE(state.tileCount(), 4);
        pick(2, QStringLiteral("channel 2"));
        pick(3, QStringLiteral("channel 3"));
        state.selectAudioTile(2);
        state.toggleEnlarge(3);
        test::FakePlaybackEngine *third = engine(2), *fourth = engine(3);

        // One of the two tiles that go has the sound and the other is enlarged, so a single call
        // has to settle both.
        state.closeTilesFrom(2);
        QCOMPARE(state.tileCount(), 2);
        QCOMPARE(third->disposals, 1);
        QCOMPARE(fourth->disposals, 1);
        QVERIFY(!engine(2) && !engine(3));
        QCOMPARE(state.enlargedTile(), -1);
        // With tile 0 empty the index stays at 2, past the two tiles left, so neither of them has
        // the sound.
        QCOMPARE(state.audioTile(), firstTileShown ? 0 : 2);
        if (firstTileShown)
            QCOMPARE(engine(0)->volumes.mid(1), firstVolumes);
    }

    void closeAllEndsEveryEngineAndKeepsTheTileCount()
    {
        MultiViewScreenState &state = open();
        state.closeTilesFrom(4);
        pick(1, QStringLiteral("channel 1"));
        pick(3, QStringLiteral("channel 3"));
        // Tile 2 was never filled, so closing all tiles also has to pass over a gap.
        QList<test::FakePlaybackEngine *> engines{engine(0), engine(1), engine(3)};
        state.toggleEnlarge(1);
        state.closeAllTiles();
        for (test::FakePlaybackEngine *e : engines)
            QCOMPARE(e->disposals, 1);
        QCOMPARE(state.tileCount(), 4);
        QCOMPARE(state.enlargedTile(), -1);
    }

    void escapeShrinksTheTileThenLeavesFullScreen()
    {
        MultiViewScreenState &state = open();
        QQuickItem page;
        QQuickItem other;
        state.toggleEnlarge(0);
        QCOMPARE(state.enlargedTile(), 0);
        // The second argument is the item with the focus, the third the page itself; equal items
        // mean that the page has the keys.
        QVERIFY(state.handleKey(Qt::Key_F, &page, &page));
        QVERIFY(state.fullScreen());
        QCOMPARE(m_f->window.fullScreenCalls, QList<bool>{true});

        // With the picker open, Escape still reaches the tiles; F does not.
        state.chooseTileChannel(1);
        QVERIFY(!state.handleKey(Qt::Key_F, &page, &page));
        QVERIFY(state.handleKey(Qt::Key_Escape, &page, &page));
        QCOMPARE(state.enlargedTile(), -1);
        QVERIFY(state.fullScreen());
        QVERIFY(state.handleKey(Qt::Key_Escape, &page, &page));
        QVERIFY(!state.fullScreen());
        QVERIFY(!state.handleKey(Qt::Key_Escape, &page, &page));  // left for the picker to close
        state.closePicker();

        // F is not for a page lying above this one.
        QVERIFY(!state.handleKey(Qt::Key_F, &other, &page));
        QVERIFY(!state.handleKey(Qt::Key_Space, &page, &page));
        // Two calls in all: neither shrinking the tile nor the refused keys touched the window.
        QCOMPARE(m_f->window.fullScreenCalls, (QList<bool>{true, false}));
    }

    void tilesIgnoreTheirEnginesErrors()
    {
        MultiViewScreenState &state = open();
        emit engine(0)->error(QStringLiteral("Failed to open"));
        // Ten seconds of fake time would let a waiting retry run; a list of one opened address
        // shows that there was none.
        m_f->timers.advance(10 * 1000);
        QCOMPARE(engine(0)->opened.size(), 1);
        QCOMPARE(channelOf(0), QStringLiteral("live_2"));
        QCOMPARE(state.tileCount(), 2);
    }

    void leavingEndsEveryEngineAndRestoresTheWindow()
    {
        MultiViewScreenState &state = open();
        pick(1, QStringLiteral("channel 1"));
        QList<test::FakePlaybackEngine *> engines{engine(0), engine(1)};
        state.setMultiViewFullscreen(true);
        state.leave();
        for (test::FakePlaybackEngine *e : engines)
            QCOMPARE(e->disposals, 1);
        QCOMPARE(m_f->window.fullScreenCalls, (QList<bool>{true, false}));
        // After leave() Escape is no longer taken, even with no items to compare.
        QVERIFY(!state.handleKey(Qt::Key_Escape, nullptr, nullptr));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::MultiViewScreenStateTest)
#include "tst_multi_view_screen_state.moc"
