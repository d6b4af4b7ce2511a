#pragma once

#include <cstddef>
#include <vector>

namespace tovik {

// `bytes` rounded up to a whole number of `step`s.
constexpr size_t roundUp(size_t bytes, size_t step)
{
    return (bytes + step - 1) / step * step;
}

// The memory of one growing list of blocks (a store's records or its text
// pool). Blocks never move while the list grows. The first blocks are
// allocations of their own, so a small store stays small; once a megabyte is
// given out, blocks are cut from runs mapped whole, each as large as all
// before it and aligned so that the kernel backs it with 2 MiB pages: filling
// a large store then faults once per 2 MiB rather than once per 4 KiB page,
// and first touches were most of the time of a large read.
class BlockArena {
public:
    BlockArena() = default;
    BlockArena(BlockArena &&other) noexcept;
    BlockArena &operator=(BlockArena &&other) noexcept;
    ~BlockArena();

    // Room for a block of `bytes`, aligned for any type.
    char *allocate(size_t bytes);
    // Gives back what the last block does not use past its first `used` bytes,
    // with every byte after it; answers where the block is now (a block of its
    // own may move). Nothing more is allocated after it.
    char *fitLast(size_t used);

private:
    struct Run {
        char *data = nullptr;
        size_t size = 0;
        bool mapped = false;
    };

    char *startRun(size_t bytes);
    void release();

    std::vector<Run> m_runs;
    size_t m_runUsed = 0;  // bytes of the last run given out
    size_t m_given = 0;  // bytes of every block given out
    char *m_last = nullptr;
};

// Asks the kernel to back the whole 2 MiB pages inside a large allocation made
// elsewhere with huge pages, for the same reason.
void adviseHugePages(const void *data, size_t bytes);

// Maps the whole pages inside a fresh allocation that is about to be written
// through, in one call: a fault per 4 KiB page as it is written costs several
// times more, most of all in a virtual machine.
void populatePages(const void *data, size_t bytes);

// Zeroed memory for a large table, given back with std::free: it comes freshly
// mapped, zero without being written, and its pages are put in at once rather
// than as the table's slots are taken. Throws std::bad_alloc.
void *allocateZeroed(size_t bytes);

// Asks for the memory at `data` ahead of its use: a look-up in a table larger
// than the caches, started while the caller has other work to do.
inline void prefetch(const void *data)
{
#if defined(__GNUC__)
    __builtin_prefetch(data);
#else
    (void)data;
#endif
}

}  // namespace tovik
