#pragma once

#include "data/block_arena.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tovik {

// The texts an item can hold, in the order of a record's text slots.
enum class ItemText : uint8_t {
    id,
    name,
    url,
    logo,
    categoryId,
    categoryName,
    streamId,
    epgChannelId,
    seriesId,
    rating,
    plot,
    cast,
    director,
    genre,
    releaseDate,
    duration,
    backdrop,
};
constexpr size_t kItemTextCount = size_t(ItemText::backdrop) + 1;
// The first of the long descriptive texts, which live in a side table.
constexpr ItemText kFirstDetailText = ItemText::plot;
constexpr size_t kDetailTextCount = kItemTextCount - size_t(kFirstDetailText);

// A text of the pool: where its length prefix starts. Ref 0 is the empty text.
using TextRef = uint32_t;

// An array that grows by blocks, so a large one is never copied while it
// grows nor held twice; the last block is cut to size at the end. For plain
// values only: they are copied in and never destroyed.
template <typename T> class BlockArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    uint32_t size() const { return m_size; }
    const T &operator[](uint32_t index) const { return m_blocks[index >> kBlockBits][index & kBlockMask]; }

    void push_back(const T &value)
    {
        if ((m_size & kBlockMask) == 0) {
            m_blocks.push_back(reinterpret_cast<T *>(m_arena.allocate(kBlockSize * sizeof(T))));
            // A block after the first is filled before the next is asked for;
            // the first may stay nearly empty in a store of a few items.
            if (m_blocks.size() > 1)
                populatePages(m_blocks.back(), kBlockSize * sizeof(T));
        }
        new (m_blocks.back() + (m_size & kBlockMask)) T(value);
        ++m_size;
    }

    void fitLastBlock()
    {
        if (!m_blocks.empty())
            m_blocks.back() = reinterpret_cast<T *>(m_arena.fitLast((((m_size - 1) & kBlockMask) + 1) * sizeof(T)));
    }

private:
    static constexpr uint32_t kBlockBits = 10;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;
    static constexpr uint32_t kBlockMask = kBlockSize - 1;
    std::vector<T *> m_blocks;
    BlockArena m_arena;
    uint32_t m_size = 0;
};

// The items of one catalogue (or one batch of them) in a compact form: every
// text once in a UTF-8 pool, each item a fixed-size record of text refs and
// numbers. Texts that repeat (categories, ratings, address folders) are pooled
// once by the builder. Never changed once built, so any thread may read it.
class CatalogStore {
public:
    struct Record {
        // The address and the logo are stored as their folder (shared by many
        // items) and the rest after it.
        enum Slot : uint8_t {
            id,
            name,
            urlFolder,
            urlLeaf,
            logoFolder,
            logoLeaf,
            categoryId,
            categoryName,
            streamId,
            epgChannelId,
            seriesId,
            rating,
            slotCount
        };
        static constexpr int32_t kAbsent = INT32_MIN;

        std::array<TextRef, slotCount> texts{};
        uint32_t details = 0;  // 1 + index into the side table, 0 for none
        int64_t number = 0;
        int64_t added = 0;
        int32_t season = kAbsent;
        int32_t episodeNum = kAbsent;
        uint8_t type = 0;
        uint8_t mode = 0;
    };
    using Details = std::array<TextRef, kDetailTextCount>;

    // A store of one item with nothing set, for views of no item.
    static const CatalogStore *blankItem();

    uint32_t size() const { return m_records.size(); }
    const Record &record(uint32_t index) const { return m_records[index]; }
    const Details *details(uint32_t index) const;

    // UTF-8 bytes of a stored text; the address and logo as two parts.
    QByteArrayView text(TextRef ref) const;
    // The UTF-8 bytes of an item's text held in one piece (not the address or logo).
    QByteArrayView utf8(uint32_t index, ItemText field) const;
    // The text of an item, the address and the logo joined from their parts.
    QString itemText(uint32_t index, ItemText field) const;
    // Appends the UTF-8 of an item's text to `out`.
    void appendUtf8(uint32_t index, ItemText field, QByteArray &out) const;
    bool isEmpty(uint32_t index, ItemText field) const;

private:
    friend class CatalogStoreBuilder;
    static constexpr uint32_t kBlockBits = 20;  // texts never span a 1 MiB block
    std::vector<char *> m_blocks;
    BlockArena m_pool;
    BlockArray<Record> m_records;
    BlockArray<Details> m_details;
};

using CatalogStorePtr = std::shared_ptr<const CatalogStore>;

// Fills a store item by item. Texts passed as UTF-8 views are copied into the
// pool at once, so the views may point into a reader's scratch buffers. Every
// text is cut to its kind's length (text_caps.h) on a character boundary.
class CatalogStoreBuilder {
public:
    CatalogStoreBuilder();

    // A short text stored for this item alone.
    TextRef text(std::string_view utf8);
    TextRef text(QStringView text);
    // A plot, cast, director or backdrop address.
    TextRef longText(std::string_view utf8);
    TextRef longText(QStringView text);
    // A short text that many items repeat, stored once.
    TextRef sharedText(std::string_view utf8);
    // Splits an address after its last "/": the folder shared, the rest alone.
    std::pair<TextRef, TextRef> address(std::string_view utf8);
    std::pair<TextRef, TextRef> address(QStringView text);
    TextRef sharedText(QStringView text);

    // Appends the record (its details given as refs, or none) and returns its index.
    uint32_t append(CatalogStore::Record record, const CatalogStore::Details *details = nullptr);
    uint32_t size() const { return m_store->m_records.size(); }
    // The UTF-8 bytes of a text stored so far; valid until finish().
    QByteArrayView storedText(TextRef ref) const { return m_store->text(ref); }

    // The built store; the builder starts over empty.
    CatalogStorePtr finish();

private:
    char *room(size_t bytes);
    // The UTF-8 of a text, in m_scratch: valid until the next call.
    std::string_view utf8Of(QStringView text);
    // The same, of at most `bytes` bytes.
    std::string_view utf8Of(QStringView text, size_t bytes);
    TextRef ownText(std::string_view utf8);
    TextRef pooledText(std::string_view utf8);
    std::pair<TextRef, TextRef> addressParts(std::string_view utf8);
    TextRef store(std::string_view utf8);
    // Makes a pooled text the most recent one; answers it.
    TextRef remember(TextRef shared);
    void startStore();

    std::shared_ptr<CatalogStore> m_store;
    uint32_t m_blockUsed = 0;
    uint32_t m_blockPopulated = 0;  // bytes of the last block whose pages are put in
    size_t m_blockSize = 0;
    QHash<QByteArray, TextRef> m_shared;
    // The two pooled texts looked up last, most recent first: an item mostly
    // repeats those of the item before it (its address folder, its logo's).
    std::array<TextRef, 2> m_recentShared{};
    QByteArray m_scratch;
};

}  // namespace tovik
