// The list models the player's screens show: episodes and menu choices.
#include "playback/episode_queue.h"
#include "playback/option_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace tovik {

namespace {

QList<Episode> threeEpisodes()
{
    return {{"e1", "One", "http://127.0.0.1/1"},
            {"e2", "Two", "http://127.0.0.1/2"},
            {"e3", "Three", "http://127.0.0.1/3"}};
}

}  // namespace

class PlayerListsTest : public QObject {
    Q_OBJECT

private slots:
    void theEpisodeQueueListsItsEpisodesAndMarksTheCurrentOne()
    {
        EpisodeQueue queue;
        // The tester watches the model's signals, indexes and row counts and turns a breach into a
        // test failure, so it is attached before the first change.
        QAbstractItemModelTester tester(&queue, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!queue.hasNext() && !queue.hasPrevious());
        queue.setEpisodes(threeEpisodes());
        QCOMPARE(queue.rowCount(), 3);
        QCOMPARE(queue.data(queue.index(1), EpisodeQueue::NameRole).toString(), QStringLiteral("Two"));
        QCOMPARE(queue.data(queue.index(2), EpisodeQueue::UrlRole).toString(), QStringLiteral("http://127.0.0.1/3"));
        // Nothing has called setCurrent yet: filling the queue makes row 0 the current one.
        QVERIFY(queue.data(queue.index(0), EpisodeQueue::CurrentRole).toBool());

        QSignalSpy changed(&queue, &QAbstractItemModel::dataChanged);
        queue.setCurrent(2);
        QCOMPARE(changed.size(), 2);  // the rows that were and are current
        QVERIFY(queue.data(queue.index(2), EpisodeQueue::CurrentRole).toBool());
        QVERIFY(!queue.hasNext());
        // Steps count from the current row, here 2: a step of -2 reaches row 0, "e1", while -3
        // would be row -1 and gives an empty result.
        QCOMPARE(queue.step(-2)->id, QStringLiteral("e1"));
        QVERIFY(!queue.step(-3));
    }

    void episodesRoundTripThroughTheFormQmlGives()
    {
        const QList<Episode> episodes = threeEpisodes();
        const QList<Episode> back = EpisodeQueue::fromVariant(EpisodeQueue::toVariant(episodes));
        QCOMPARE(back.size(), 3);
        QCOMPARE(back[1].id, QStringLiteral("e2"));
        QCOMPARE(back[2].url, QStringLiteral("http://127.0.0.1/3"));
    }

    void aNewChoiceChangesOnlyTheRowsItMarks()
    {
        OptionListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<OptionItem> speeds{{"1.0", "1x"}, {"1.5", "1.5x"}, {"2.0", "2x"}};
        model.setOptionSet({speeds, "1.0"});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(2), OptionListModel::LabelRole).toString(), QStringLiteral("2x"));
        QVERIFY(model.data(model.index(0), OptionListModel::SelectedRole).toBool());

        // Both spies start after the first fill, so its signals are not in the counts below.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setOptionSet({speeds, "2.0"});
        QCOMPARE(resets.size(), 0);
        // Going from "1.0" to "2.0" unmarks row 0 and marks row 2, which makes two changes. Row 1
        // is left alone, and the same choices with another selection must not reset the model.
        QCOMPARE(changed.size(), 2);
        QVERIFY(!model.data(model.index(0), OptionListModel::SelectedRole).toBool());
        QVERIFY(model.data(model.index(2), OptionListModel::SelectedRole).toBool());
        QCOMPARE(model.selected(), QStringLiteral("2.0"));

        model.setOptionSet({speeds, "2.0"});
        // The same choices with the same selection emit nothing, so the count stays at 2.
        QCOMPARE(changed.size(), 2);
        model.setOptionSet({{{"auto", "Auto"}}, "auto"});  // other tracks: a new list
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.rowCount(), 1);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::PlayerListsTest)
#include "tst_player_lists.moc"
