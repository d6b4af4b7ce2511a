#include "data/block_arena.h"

#include <QtTest>
#include <vector>

using namespace tovik;

namespace {

// The byte written at `index` of block `block`, different from its neighbours.
char patternAt(size_t block, size_t index)
{
    return char((block * 31 + index * 7) % 251);
}

}  // namespace

class BlockArenaTest : public QObject {
    Q_OBJECT

private slots:
    // Ranges that start inside a page, end inside one, lie inside a single
    // page or are empty: only whole pages are touched, and none changes.
    void populatingKeepsTheBytes_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("bytes");
        QTest::newRow("several pages, unaligned") << 123 << 5 * 4096 + 77;
        QTest::newRow("inside one page") << 10 << 100;
        QTest::newRow("empty") << 4096 << 0;
        QTest::newRow("to the end") << 0 << 8 * 4096;
    }

    void populatingKeepsTheBytes()
    {
        QFETCH(int, offset);
        QFETCH(int, bytes);
        QByteArray buffer(8 * 4096, Qt::Uninitialized);
        for (qsizetype i = 0; i < buffer.size(); ++i)
            buffer[i] = patternAt(1, size_t(i));
        const QByteArray before = buffer;

        populatePages(buffer.constData() + offset, size_t(bytes));

        QCOMPARE(buffer, before);
    }

    // Blocks small and large, past the point where they are cut from mapped
    // runs, each filled whole: none overlaps another and the last one keeps its
    // bytes when it is fitted.
    void blocksHoldTheirBytes()
    {
        BlockArena arena;
        std::vector<std::pair<char *, size_t>> blocks;
        for (size_t block = 0; block < 24; ++block) {
            const size_t bytes = block % 3 == 0 ? size_t(300) << 10 : 4096 + block;
            char *data = arena.allocate(bytes);
            for (size_t i = 0; i < bytes; ++i)
                data[i] = patternAt(block, i);
            blocks.emplace_back(data, bytes);
        }
        blocks.back().first = arena.fitLast(blocks.back().second / 2);
        blocks.back().second /= 2;

        for (size_t block = 0; block < blocks.size(); ++block) {
            const auto [data, bytes] = blocks[block];
            for (size_t i = 0; i < bytes; ++i) {
                if (data[i] != patternAt(block, i))
                    QFAIL(qPrintable(QStringLiteral("block %1 changed at byte %2").arg(block).arg(i)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(BlockArenaTest)
#include "tst_block_arena.moc"
