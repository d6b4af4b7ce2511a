/*
 * Builds and reads a compact store of items whose texts sit in byte blocks, each behind its
 * length, and are named by 32-bit refs. A builder turns texts into refs first, append then copies
 * a record made of those refs, and finish trims the last blocks, hands the store over as const and
 * starts an empty one. A ref holds only for the store whose builder gave it. Ref 0 means empty
 * throughout, so readers can test for it without touching the pool. Indexes aren't range-checked:
 * callers must keep them below size().
 */
#include "data/catalog_store.h"

#include "data/text_caps.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tovik {

namespace {

constexpr size_t kFirstBlockSize = 4096;
// Tied to the ref layout: the low 20 bits are an offset in a block, the upper 12 a block number.
// This size, kOffsetMask, kMaxBlocks and the shifts by 20 have to change together.
constexpr size_t kBlockSize = size_t(1) << 20;
constexpr size_t kPopulateStep = size_t(64) << 10;
constexpr uint32_t kOffsetMask = (uint32_t(1) << 20) - 1;
constexpr size_t kMaxBlocks = size_t(1) << (32 - 20);
// Pooling stops once this many distinct texts are shared: texts that are all
// different then cost no more than storing them alone.
constexpr qsizetype kSharedCapacity = 8192;

// Lengths are written before each text as a little-endian base-128 number.
size_t lengthPrefixSize(size_t length)
{
    // Must agree with the loop in store(): lengths up to 127 take one byte, 128 takes two, and
    // zero still takes one.
    size_t bytes = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

// The slot of a record that holds a text, for texts held in one slot.
CatalogStore::Record::Slot slotOf(ItemText field)
{
    using Slot = CatalogStore::Record::Slot;
    // The url and logo take two slots each and the detail texts none, so they end at slotCount,
    // which is one past the array and no valid index.
    switch (field) {
    case ItemText::id:
        return Slot::id;
    case ItemText::name:
        return Slot::name;
    case ItemText::categoryId:
        return Slot::categoryId;
    case ItemText::categoryName:
        return Slot::categoryName;
    case ItemText::streamId:
        return Slot::streamId;
    case ItemText::epgChannelId:
        return Slot::epgChannelId;
    case ItemText::seriesId:
        return Slot::seriesId;
    case ItemText::rating:
        return Slot::rating;
    default:
        break;
    }
    return Slot::slotCount;
}

}  // namespace

const CatalogStore *CatalogStore::blankItem()
{
    static const CatalogStorePtr blank = [] {
        CatalogStoreBuilder builder;
        builder.append(Record{});
        return builder.finish();
    }();
    return blank.get();
}

const CatalogStore::Details *CatalogStore::details(uint32_t index) const
{
    const uint32_t at = m_records[index].details;
    return at == 0 ? nullptr : &m_details[at - 1];
}

QByteArrayView CatalogStore::text(TextRef ref) const
{
    // Ref 2097168 is 2 * 1048576 + 16: block 2, offset 16. If the bytes there are 0xAC 0x02, they
    // give 44 + (2 << 7) = 300, the length of the text that follows. The view points into the pool
    // and lives no longer than the store.
    const char *at = m_blocks[ref >> kBlockBits] + (ref & kOffsetMask);
    size_t length = 0;
    int shift = 0;
    for (;;) {
        const auto byte = uint8_t(*at++);
        length |= size_t(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
        shift += 7;
    }
    return QByteArrayView(at, qsizetype(length));
}

void CatalogStore::appendUtf8(uint32_t index, ItemText field, QByteArray &out) const
{
    const Record &r = m_records[index];
    switch (field) {
    case ItemText::url:
        out += text(r.texts[Record::urlFolder]);
        out += text(r.texts[Record::urlLeaf]);
        return;
    case ItemText::logo:
        out += text(r.texts[Record::logoFolder]);
        out += text(r.texts[Record::logoLeaf]);
        return;
    default:
        break;
    }
    out += utf8(index, field);
}

QByteArrayView CatalogStore::utf8(uint32_t index, ItemText field) const
{
    Q_ASSERT(field != ItemText::url && field != ItemText::logo);
    // Relies on the enum's order: from plot on, the distance to plot is the index, so cast gives
    // 11 - 10 = 1. An item without details answers with an empty view.
    if (field >= kFirstDetailText) {
        const Details *d = details(index);
        return d ? text((*d)[size_t(field) - size_t(kFirstDetailText)]) : QByteArrayView();
    }
    return text(m_records[index].texts[slotOf(field)]);
}

QString CatalogStore::itemText(uint32_t index, ItemText field) const
{
    if (field != ItemText::url && field != ItemText::logo)
        return QString::fromUtf8(utf8(index, field));
    QByteArray joined;
    appendUtf8(index, field, joined);
    return QString::fromUtf8(joined);
}

bool CatalogStore::isEmpty(uint32_t index, ItemText field) const
{
    const Record &r = m_records[index];
    switch (field) {
    case ItemText::url:
        return r.texts[Record::urlFolder] == 0 && r.texts[Record::urlLeaf] == 0;
    case ItemText::logo:
        return r.texts[Record::logoFolder] == 0 && r.texts[Record::logoLeaf] == 0;
    default:
        break;
    }
    if (field >= kFirstDetailText) {
        const Details *d = details(index);
        return !d || (*d)[size_t(field) - size_t(kFirstDetailText)] == 0;
    }
    return r.texts[slotOf(field)] == 0;
}

CatalogStoreBuilder::CatalogStoreBuilder()
{
    startStore();
}

void CatalogStoreBuilder::startStore()
{
    m_store = std::make_shared<CatalogStore>();
    m_blockUsed = 0;
    m_blockPopulated = 0;
    m_blockSize = 0;
    // These refs point into the store just handed over and would name other texts in the new one.
    m_shared.clear();
    m_recentShared = {};
    // Ref 0: the empty text, so a zeroed record holds only empty texts.
    *room(1) = 0;
}

char *CatalogStoreBuilder::room(size_t bytes)
{
    if (m_store->m_blocks.empty() || m_blockUsed + bytes > m_blockSize) {
        if (m_store->m_blocks.size() >= kMaxBlocks)
            throw std::length_error("catalogue text pool is full");
        // Blocks grow from small, so a store of a few items stays small; a
        // text longer than a block gets a block of its own.
        const size_t next = m_blockSize == 0 ? kFirstBlockSize : std::min(kBlockSize, m_blockSize * 2);
        // Blocks run 4096, 8192 and so on up to 1 MiB. A longer text starts its own block at
        // offset 0, so its ref still fits, and the min brings the next block back to 1 MiB.
        m_blockSize = std::max(next, bytes);
        m_store->m_blocks.push_back(m_store->m_pool.allocate(m_blockSize));
        m_blockUsed = 0;
        m_blockPopulated = 0;
    }
    char *block = m_store->m_blocks.back();
    char *at = block + m_blockUsed;
    m_blockUsed += uint32_t(bytes);
    // Past the first block the pool's pages are put in a step ahead of the
    // texts, a call a step rather than a fault a page, and never much more
    // than the texts need, as the last block may stay part empty. Steps end
    // on whole pages, so that none is left between two.
    if (m_blockUsed > m_blockPopulated && m_store->m_blocks.size() > 1) {
        const auto start = reinterpret_cast<uintptr_t>(block);
        // With the block on a 64 KiB boundary and 70000 bytes used, this gives 131072; the min
        // keeps it inside the block.
        const size_t populated = std::min(roundUp(start + m_blockUsed, kPopulateStep) - start, m_blockSize);
        populatePages(block + m_blockPopulated, populated - m_blockPopulated);
        m_blockPopulated = uint32_t(populated);
    }
    return at;
}

TextRef CatalogStoreBuilder::store(std::string_view utf8)
{
    const size_t prefix = lengthPrefixSize(utf8.size());
    // Comes before the ref is made, as room may add a block and so change both the block number
    // and the base the offset is counted from.
    char *at = room(prefix + utf8.size());
    const auto ref = TextRef(((m_store->m_blocks.size() - 1) << 20) | (at - m_store->m_blocks.back()));
    size_t length = utf8.size();
    while (length >= 0x80) {
        *at++ = char(uint8_t(length) | 0x80);
        length >>= 7;
    }
    *at++ = char(length);
    if (!utf8.empty())
        std::memcpy(at, utf8.data(), utf8.size());
    return ref;
}

TextRef CatalogStoreBuilder::ownText(std::string_view utf8)
{
    return utf8.empty() ? 0 : store(utf8);
}

TextRef CatalogStoreBuilder::text(std::string_view utf8)
{
    return ownText(cappedUtf8(utf8, kShortTextBytes));
}

TextRef CatalogStoreBuilder::text(QStringView text)
{
    return ownText(utf8Of(text, kShortTextBytes));
}

TextRef CatalogStoreBuilder::longText(std::string_view utf8)
{
    return ownText(cappedUtf8(utf8, kLongTextBytes));
}

TextRef CatalogStoreBuilder::longText(QStringView text)
{
    return ownText(utf8Of(text, kLongTextBytes));
}

std::string_view CatalogStoreBuilder::utf8Of(QStringView text, size_t bytes)
{
    // Each unit is at least one byte, so no more units than bytes are encoded.
    if (size_t(text.size()) > bytes) {
        // For a cap of 10 and a text of 50 units only 10 are encoded, at most 30 bytes; a
        // surrogate pair cut in half here loses its first half too.
        text.truncate(qsizetype(bytes));
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return cappedUtf8(utf8Of(text), bytes);
}

std::string_view CatalogStoreBuilder::utf8Of(QStringView text)
{
    // Texts without surrogates, nearly all of them, are encoded here without
    // an allocation; the rest as Qt encodes them.
    m_scratch.resize(text.size() * 3);
    char *out = m_scratch.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isSurrogate(u)) {
            m_scratch = text.toUtf8();
            return std::string_view(m_scratch.constData(), size_t(m_scratch.size()));
        } else {
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        }
    }
    return std::string_view(m_scratch.constData(), size_t(out - m_scratch.constData()));
}

TextRef CatalogStoreBuilder::sharedText(std::string_view utf8)
{
    return pooledText(cappedUtf8(utf8, kShortTextBytes));
}

TextRef CatalogStoreBuilder::pooledText(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    for (const TextRef recent : m_recentShared) {
        if (recent != 0 && m_store->text(recent) == QByteArrayView(utf8.data(), qsizetype(utf8.size())))
            return recent;
    }
    // A key that borrows the caller's bytes is enough for a lookup. The insert below makes a real
    // copy, because those bytes may be in m_scratch, which the next text overwrites.
    const QByteArray key = QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size()));
    const auto found = m_shared.constFind(key);
    if (found != m_shared.constEnd())
        return remember(*found);
    const TextRef ref = store(utf8);
    // Once the pool is full, new texts are stored afresh each time they come, but those already
    // pooled are still found above.
    if (m_shared.size() >= kSharedCapacity)
        return ref;
    m_shared.insert(QByteArray(utf8.data(), qsizetype(utf8.size())), ref);
    return remember(ref);
}

TextRef CatalogStoreBuilder::remember(TextRef shared)
{
    m_recentShared = {shared, m_recentShared[0]};
    return shared;
}

TextRef CatalogStoreBuilder::sharedText(QStringView text)
{
    return pooledText(utf8Of(text, kShortTextBytes));
}

std::pair<TextRef, TextRef> CatalogStoreBuilder::addressParts(std::string_view utf8)
{
    // "a/b/7.ts" splits into "a/b/" and "7.ts". An address that ends in a slash has an empty rest,
    // so ref 0.
    const size_t slash = utf8.rfind('/');
    if (slash == std::string_view::npos)
        return {0, ownText(utf8)};
    return {pooledText(utf8.substr(0, slash + 1)), ownText(utf8.substr(slash + 1))};
}

std::pair<TextRef, TextRef> CatalogStoreBuilder::address(std::string_view utf8)
{
    return addressParts(cappedUtf8(utf8, kAddressBytes));
}

std::pair<TextRef, TextRef> CatalogStoreBuilder::address(QStringView text)
{
    return addressParts(utf8Of(text, kAddressBytes));
}

uint32_t CatalogStoreBuilder::append(CatalogStore::Record record, const CatalogStore::Details *details)
{
    record.details = 0;
    if (details) {
        // Details with every ref 0 take no row, so details() answers null for them just as when
        // none are given.
        bool any = false;
        for (const TextRef ref : *details)
            any = any || ref != 0;
        if (any) {
            m_store->m_details.push_back(*details);
            record.details = uint32_t(m_store->m_details.size());
        }
    }
    m_store->m_records.push_back(record);
    return uint32_t(m_store->m_records.size() - 1);
}

CatalogStorePtr CatalogStoreBuilder::finish()
{
    // Refs hold block numbers and offsets, not pointers, so they stay good when the last block is
    // replaced here.
    m_store->m_records.fitLastBlock();
    m_store->m_details.fitLastBlock();
    // The last block keeps only the bytes it holds.
    m_store->m_blocks.back() = m_store->m_pool.fitLast(m_blockUsed);
    // The move leaves the builder without a handle to the finished store, so nothing can be
    // appended to it later; startStore must follow, as the other methods need a store.
    CatalogStorePtr built = std::move(m_store);
    startStore();
    return built;
}

}  // namespace tovik
