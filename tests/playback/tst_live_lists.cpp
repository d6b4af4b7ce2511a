/*
 * Checks the category and channel lists of the live player as they react to the section,
 * favourites, settings, search text and the parental filter. open() attaches a model tester to
 * both lists before start(), so the first filling is watched as well as later changes. The
 * expectations are lists of ids or counts read through the models' roles. The channel list builds
 * its rows in steps, so its row count and its channel count can differ, and the later tests trace
 * those steps.
 */
#include "live_fixture.h"
#include "playback/live_player_screen_state.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace tovik {

namespace {

// The store and the screen state must be given the same profile id, or favourites saved by a test
// would not appear in the lists.
constexpr auto kProfile = "1";

// Reads any role as text, so it serves for counts as well as ids. Only rows already built are
// included, not channels still waiting to be shown.
QStringList idsOf(const QAbstractItemModel &model, int role)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row, 0), role).toString());
    return ids;
}

}  // namespace

class LiveListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LiveFixture> m_f;
    std::unique_ptr<LivePlayerScreenState> m_state;
    // Checks the model's signals and indexes whenever it changes, and reports an inconsistency as
    // a failure of the running test.
    std::unique_ptr<QAbstractItemModelTester> m_channelTester;
    std::unique_ptr<QAbstractItemModelTester> m_categoryTester;

    LivePlayerScreenState &open(const CatalogSection &section, const QString &start = QStringLiteral("live_0"),
                                const QString &category = QStringLiteral("all"))
    {
        m_state = std::make_unique<LivePlayerScreenState>(m_f->services(), *m_f->parental, m_f->guides);
        m_channelTester = std::make_unique<QAbstractItemModelTester>(
            m_state->channels(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_categoryTester = std::make_unique<QAbstractItemModelTester>(
            m_state->categories(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_state->setProfileId(QString::fromLatin1(kProfile));
        m_state->setSection(section);
        m_state->setStartChannelId(start);
        m_state->setCategoryId(category);
        m_state->start();
        return *m_state;
    }

    QStringList categoryIds() const { return idsOf(*m_state->categories(), LiveCategoryListModel::IdRole); }
    // The numbers come back as strings, in the same order as categoryIds().
    QStringList counts() const { return idsOf(*m_state->categories(), LiveCategoryListModel::CountRole); }

private slots:
    void init() { m_f = std::make_unique<test::LiveFixture>(); }
    void cleanup()
    {
        // The testers watch models that belong to the state, so they go before it.
        m_channelTester.reset();
        m_categoryTester.reset();
        m_state.reset();
        m_f.reset();
    }

    void anEmptySectionListsTheFixedEntriesWithNothingInThem()
    {
        LivePlayerScreenState &state = open(CatalogSection{});
        // These three entries do not come from the section, which has no categories here.
        QCOMPARE(categoryIds(), (QStringList{"all", "__continue", "__favorites"}));
        QCOMPARE(counts(), (QStringList{"0", "0", "0"}));
        QCOMPARE(state.channels()->rowCount(), 0);
    }

    void entriesCountTheirChannelsAndFollowTheSettings()
    {
        UserDataStore store = m_f->userData();
        store.toggleFavorite(kProfile, QStringLiteral("movie_9"));  // a film counts, but is not listed
        store.toggleFavorite(kProfile, QStringLiteral("live_4"));
        open(test::liveSection(5));
        QCOMPARE(categoryIds(), (QStringList{"all", "__continue", "__favorites", "news", "sport"}));
        // Even channels are news and odd ones sport: of live_0 to live_4 three are news and two
        // are sport. Favourites count 2 because the film is included.
        QCOMPARE(counts(), (QStringList{"5", "0", "2", "3", "2"}));

        // Changed while the state is running; the lists have to follow without being opened again.
        m_f->settings.setValue(setting::showContinueCategory, false);
        m_f->settings.setValue(setting::reverseCategories, true);
        // Spaces around the text and its case do not matter, and the fixed entries are filtered by
        // it too.
        m_state->setCategoryQuery(QStringLiteral(" SPO "));
        QCOMPARE(categoryIds(), QStringList{"sport"});
        m_state->setCategoryQuery(QString());
        // Reversing affects only the section's own categories; the fixed entries stay on top in
        // their order.
        QCOMPARE(categoryIds(), (QStringList{"all", "__favorites", "sport", "news"}));
        m_state->selectCategory(QStringLiteral("__favorites"));
        QCOMPARE(idsOf(*m_state->channels(), LiveChannelListModel::IdRole), QStringList{"live_4"});
    }

    void theParentalFilterHidesOrLocksACategory_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("hide") << "hide" << QStringList{"all", "__continue", "__favorites", "news"};
        // A locked category keeps its entry, while a hidden one loses it.
        QTest::newRow("lock") << "lock" << QStringList{"all", "__continue", "__favorites", "news", "sport"};
    }
    void theParentalFilterHidesOrLocksACategory()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, entries);
        m_f->blockCategory(QStringLiteral("sport"), mode);
        LivePlayerScreenState &state = open(test::liveSection(4));
        QCOMPARE(categoryIds(), entries);
        // In both modes the sport channels live_1 and live_3 are also kept out of the "all" list.
        QCOMPARE(idsOf(*state.channels(), LiveChannelListModel::IdRole), (QStringList{"live_0", "live_2"}));
    }

    void rowsGrowBySixtyNearTheEndAndAQueryStartsAgainAtEighty()
    {
        LivePlayerScreenState &state = open(test::liveSection(500));
        LiveChannelListModel &model = *state.channels();
        QCOMPARE(model.rowCount(), 80);
        state.growChannelList(1000, 1400);  // more than 300 px from the end
        QCOMPARE(model.rowCount(), 80);
        // Here 1400 - 1200 = 200 px are left, so each call adds 60 rows: from 80, seven steps
        // reach exactly 500. The eighth call finds nothing left to add.
        for (int expected : {140, 200, 260, 320, 380, 440, 500, 500}) {
            state.growChannelList(1200, 1400);
            QCOMPARE(model.rowCount(), expected);
        }
        QCOMPARE(model.itemAt(0).key(), m_state->liveLists().value<CatalogSection>().items.at(0).key());

        state.setChannelQuery(QStringLiteral("channel 1"));
        // The row count starts again at 80 although 500 rows had been built; channelCount() gives
        // the matches, 1 + 10 + 100 = 111.
        QCOMPARE(model.rowCount(), 80);
        QCOMPARE(model.channelCount(), 111);  // 1, 10..19, 100..199
        // Accents are ignored in the search, so this matches "Channel 42" and the ten names from
        // 420 to 429.
        state.setChannelQuery(QStringLiteral("chännel 42"));
        QCOMPARE(idsOf(model, LiveChannelListModel::IdRole),
                 (QStringList{"live_42", "live_420", "live_421", "live_422", "live_423", "live_424", "live_425",
                              "live_426", "live_427", "live_428", "live_429"}));
    }

    void startingFarDownTheListBuildsRowsUpToIt()
    {
        LivePlayerScreenState &state = open(test::liveSection(600), QStringLiteral("live_400"), QStringLiteral("news"));
        // News holds the even channels, so live_400 is at row 400 / 2 = 200.
        QCOMPARE(state.revealCurrentChannel(), 200);
        // Rows grow 80, 140, 200, 260. With 200 rows the last index is 199, so one more step is
        // needed to include row 200.
        QCOMPARE(state.channels()->rowCount(), 260);
        state.selectCategory(QStringLiteral("sport"));
        // An even channel is not in sport, so there is no row to reveal and the list keeps its
        // first 80 rows.
        QCOMPARE(state.revealCurrentChannel(), -1);
        QCOMPARE(state.channels()->rowCount(), 80);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::LiveListsTest)
#include "tst_live_lists.moc"
