#pragma once

#include "data/block_arena.h"
#include "data/catalog_store.h"

#include <QByteArrayView>
#include <QHashFunctions>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace tovik {

// Texts of a builder's pool found by their bytes: an open-addressed table of
// refs and their hashes, so a look-up makes nothing and growing reads no text.
class StoredTextSet {
public:
    explicit StoredTextSet(const CatalogStoreBuilder &pool)
        : m_pool(pool), m_slots(freeSlots(kFirstCapacity)), m_capacity(kFirstCapacity)
    {}

    // The hash of a text for findOrAdd, its first slot asked for meanwhile: a
    // large table lies outside the caches, and the caller has other work
    // to do before it looks the text up.
    uint32_t hashAhead(QByteArrayView text) const
    {
        const auto hash = uint32_t(hashOf(text));
        prefetch(&m_slots[hash & mask()]);
        return hash;
    }

    // The ref of the text with these bytes and this hash, and false; or, when
    // the set has no such text, the ref that `store` gives it, added to the
    // set, and true.
    template <typename Store> std::pair<TextRef, bool> findOrAdd(QByteArrayView text, uint32_t hash, Store &&store)
    {
        size_t at = hash & mask();
        for (; m_slots[at].ref != 0; at = (at + 1) & mask()) {
            if (m_slots[at].hash == hash && m_pool.storedText(m_slots[at].ref) == text)
                return {m_slots[at].ref, false};
        }
        const Slot added{hash, store(text)};
        // Kept at most three quarters full, so that a miss ends after a few slots.
        if (4 * (m_size + 1) > 3 * m_capacity) {
            grow();
            place(added);
        } else {
            m_slots[at] = added;
        }
        ++m_size;
        return {added.ref, true};
    }

private:
    static constexpr size_t kFirstCapacity = 1024;

    struct Slot {
        uint32_t hash;
        TextRef ref;  // 0, the empty text, marks a free slot
    };
    struct FreeTable {
        void operator()(Slot *table) const { std::free(table); }
    };
    using Table = std::unique_ptr<Slot[], FreeTable>;

    // Seeded per process, as QHash is, so that no playlist can be made to collide.
    static size_t hashOf(QByteArrayView text) { return qHash(text, QHashSeed::globalSeed()); }
    size_t mask() const { return m_capacity - 1; }

    static Table freeSlots(size_t count) { return Table(static_cast<Slot *>(allocateZeroed(count * sizeof(Slot)))); }

    void place(Slot slot)
    {
        size_t at = slot.hash & mask();
        while (m_slots[at].ref != 0)
            at = (at + 1) & mask();
        m_slots[at] = slot;
    }

    void grow()
    {
        const Table old = std::exchange(m_slots, freeSlots(2 * m_capacity));
        const size_t oldCapacity = std::exchange(m_capacity, 2 * m_capacity);
        for (size_t at = 0; at < oldCapacity; ++at) {
            if (old[at].ref != 0)
                place(old[at]);
        }
    }

    const CatalogStoreBuilder &m_pool;
    Table m_slots;
    size_t m_capacity;
    size_t m_size = 0;
};

}  // namespace tovik
