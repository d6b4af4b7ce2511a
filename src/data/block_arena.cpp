/*
 * Hands out memory blocks that live until the arena is destroyed or assigned over; a single block
 * cannot be given back. At first each block is a malloc of its own; on Linux, once 1 MiB has been
 * handed out, new blocks share mapped runs that grow with the total so far, which keeps the runs
 * few. fitLast trims the newest block to the bytes really used. The free functions advise the
 * kernel about huge pages and early page faults.
 */
#include "data/block_arena.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tovik {

namespace {

constexpr size_t kRunsFrom = size_t(1) << 20;
constexpr size_t kHugePageBytes = size_t(2) << 20;
constexpr size_t kBlockAlignment = alignof(std::max_align_t);

#ifdef Q_OS_LINUX
size_t pageBytes()
{
    static const size_t bytes = size_t(::sysconf(_SC_PAGESIZE));
    return bytes;
}

// The advice for the whole units of `unit` bytes that lie inside the range.
void adviseWholeUnits(const void *data, size_t bytes, size_t unit, int advice)
{
    // Rounding inwards keeps neighbouring memory out of the advice: with units of 4096, the range
    // 5000 to 13000 shrinks to 8192 to 12288, and a range holding no whole unit gets none.
    const auto from = roundUp(reinterpret_cast<uintptr_t>(data), unit);
    const auto to = (reinterpret_cast<uintptr_t>(data) + bytes) / unit * unit;
    if (from < to)
        ::madvise(reinterpret_cast<void *>(from), to - from, advice);
}

// `bytes` (a multiple of kHugePageBytes) mapped at an address aligned to it.
char *mapAligned(size_t bytes)
{
    // The extra 2 MiB guarantee an aligned start inside the mapping. For 4 MiB mapped from 3 MiB
    // to 9 MiB, the part from 4 to 8 is kept and both ends are unmapped.
    void *mapped = ::mmap(nullptr, bytes + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<char *>(mapped);
    auto *aligned = reinterpret_cast<char *>(roundUp(reinterpret_cast<uintptr_t>(start), kHugePageBytes));
    if (aligned != start)
        ::munmap(start, size_t(aligned - start));
    ::munmap(aligned + bytes, size_t(start + kHugePageBytes - aligned));
    // Only advice: without huge pages the run works as well, a little slower.
    ::madvise(aligned, bytes, MADV_HUGEPAGE);
    return aligned;
}
#endif

char *allocateAlone(size_t bytes)
{
    void *block = std::malloc(std::max<size_t>(bytes, 1));
    if (!block)
        throw std::bad_alloc();
    return static_cast<char *>(block);
}

}  // namespace

void adviseHugePages(const void *data, size_t bytes)
{
#ifdef Q_OS_LINUX
    adviseWholeUnits(data, bytes, kHugePageBytes, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

void populatePages(const void *data, size_t bytes)
{
#ifdef Q_OS_LINUX
    // Only a speed-up: a kernel without it (before 5.14) faults the pages in as they are written.
    adviseWholeUnits(data, bytes, pageBytes(), MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

BlockArena::BlockArena(BlockArena &&other) noexcept
    : m_runs(std::exchange(other.m_runs, {})), m_runUsed(std::exchange(other.m_runUsed, 0)),
      m_given(std::exchange(other.m_given, 0)), m_last(std::exchange(other.m_last, nullptr))
{}

BlockArena &BlockArena::operator=(BlockArena &&other) noexcept
{
    if (this != &other) {
        release();
        m_runs = std::exchange(other.m_runs, {});
        m_runUsed = std::exchange(other.m_runUsed, 0);
        m_given = std::exchange(other.m_given, 0);
        m_last = std::exchange(other.m_last, nullptr);
    }
    return *this;
}

BlockArena::~BlockArena()
{
    release();
}

void BlockArena::release()
{
    for (const Run &run : m_runs) {
#ifdef Q_OS_LINUX
        if (run.mapped) {
            ::munmap(run.data, run.size);
            continue;
        }
#endif
        std::free(run.data);
    }
    m_runs.clear();
}

char *BlockArena::allocate(size_t bytes)
{
    bytes = roundUp(bytes, kBlockAlignment);
    // A malloc block is a run of its own, so only a mapped run can have room left.
    const bool fits = !m_runs.empty() && m_runs.back().mapped && m_runUsed + bytes <= m_runs.back().size;
    m_last = fits ? m_runs.back().data + m_runUsed : startRun(bytes);
    m_runUsed += bytes;
    m_given += bytes;
    return m_last;
}

char *BlockArena::startRun(size_t bytes)
{
    // Room for the entry comes first: if push_back had to grow the list and threw, the memory just
    // obtained would leak.
    m_runs.reserve(m_runs.size() + 1);
    m_runUsed = 0;
#ifdef Q_OS_LINUX
    if (m_given >= kRunsFrom) {
        // At least as large as everything given so far: after 5 MiB, a block of 1 MiB maps a run
        // of 6 MiB, the next multiple of 2 MiB.
        const size_t size = roundUp(std::max(bytes, m_given), kHugePageBytes);
        m_runs.push_back({mapAligned(size), size, true});
        return m_runs.back().data;
    }
#endif
    m_runs.push_back({allocateAlone(bytes), bytes, false});
    return m_runs.back().data;
}

char *BlockArena::fitLast(size_t used)
{
    if (m_runs.empty())
        return m_last;
    Run &run = m_runs.back();
    // Counts the run as full, so that the next block starts a new run.
    m_runUsed = run.size;
#ifdef Q_OS_LINUX
    if (run.mapped) {
        // Measured from the start of the run, because earlier blocks may share it and must stay
        // mapped.
        const size_t kept = roundUp(size_t(m_last - run.data) + used, pageBytes());
        if (kept < run.size) {
            ::munmap(run.data + kept, run.size - kept);
            run.size = kept;
            m_runUsed = kept;
        }
        return m_last;
    }
#endif
    // realloc may move the block, so the caller must go on with the returned pointer; if it fails,
    // the old block stays valid and is kept.
    void *fitted = std::realloc(run.data, std::max<size_t>(used, 1));
    if (fitted) {
        run.data = static_cast<char *>(fitted);
        run.size = used;
        m_runUsed = run.size;
        m_last = run.data;
    }
    return m_last;
}

void *allocateZeroed(size_t bytes)
{
    void *data = std::calloc(1, bytes);
    if (!data)
        throw std::bad_alloc();
    populatePages(data, bytes);
    return data;
}

}  // namespace tovik
