#include "data/m3u_parser.h"

#include "core/translator.h"
#include "data/block_arena.h"
#include "data/text_caps.h"
#include "data/utf8_lines.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovik {

namespace {

constexpr std::string_view kEntryTag = "#EXTINF";
constexpr std::string_view kGroupTag = "#EXTGRP:";
// The attribute names before their `="`, in the order of EntryAttributes.
constexpr std::string_view kAttributeNames[] = {"tvg-logo", "tvg-id", "group-title"};

std::string_view viewOf(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), size_t(bytes.size()));
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// The code unit of a character of either kind of text: UTF-16 or UTF-8.
char16_t unitOf(QChar c)
{
    return c.unicode();
}
char16_t unitOf(char c)
{
    return uchar(c);
}

template <typename Text> bool isAscii(const Text &text)
{
    return std::all_of(text.begin(), text.end(), [](auto c) { return unitOf(c) < 0x80; });
}

// Whether the text equals a lower-case ASCII needle, ASCII letters matched
// without regard to case. For the needles here this is the same as Qt's
// case-insensitive comparison and toLower(): the only other characters that
// fold or lower into ASCII become "s", "k" or "i" followed by a combining dot,
// which these needles never match.
bool equalsAsciiNoCase(std::string_view text, std::string_view needle)
{
    if (text.size() != needle.size())
        return false;
    for (size_t i = 0; i < needle.size(); ++i) {
        if (asciiLower(unitOf(text[i])) != unitOf(needle[i]))
            return false;
    }
    return true;
}

bool startsWithAsciiNoCase(std::string_view text, std::string_view needle)
{
    return text.size() >= needle.size() && equalsAsciiNoCase(text.substr(0, needle.size()), needle);
}

// The catalogue of an address: "/movie/" anywhere in it makes a film, else
// "/series/" an episode, else a channel. Each "/" is tried once.
CatalogMode modeOf(std::string_view address)
{
    bool series = false;
    for (size_t at = address.find('/'); at != std::string_view::npos; at = address.find('/', at + 1)) {
        const std::string_view rest = address.substr(at);
        if (startsWithAsciiNoCase(rest, "/movie/"))
            return CatalogMode::movies;
        series = series || startsWithAsciiNoCase(rest, "/series/");
    }
    return series ? CatalogMode::series : CatalogMode::live;
}

constexpr quint32 kFnvOffsetBasis = 0x811C9DC5u;

quint32 fnv1aStep(quint32 hash, char16_t unit)
{
    return (hash ^ unit) * 16777619u;
}

quint32 fnv1a(QStringView text)
{
    quint32 hash = kFnvOffsetBasis;
    for (const QChar c : text)
        hash = fnv1aStep(hash, c.unicode());
    return hash;
}

// fnv1a of the UTF-16 form of valid UTF-8, without making that form.
quint32 fnv1aOfUtf8(std::string_view utf8)
{
    quint32 hash = kFnvOffsetBasis;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, at);
        if (QChar::requiresSurrogates(c)) {
            hash = fnv1aStep(hash, QChar::highSurrogate(c));
            hash = fnv1aStep(hash, QChar::lowSurrogate(c));
        } else {
            hash = fnv1aStep(hash, char16_t(c));
        }
    }
    return hash;
}

using AsciiText = QVarLengthArray<char, 64>;

void appendHex(AsciiText &out, quint32 value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4)
        out.append(kDigits[(value >> shift) & 15]);
}

// The slug of an ASCII text appended; false (and nothing appended) for any
// other text. Lowering ASCII needs no tables; other texts go through toLower,
// whose results may hold ASCII letters (U+212A KELVIN SIGN becomes "k").
template <typename Text> bool appendAsciiSlug(AsciiText &out, const Text &text)
{
    if (!isAscii(text))
        return false;
    const qsizetype start = out.size();
    bool gap = false;
    for (const auto c : text) {
        const char16_t unit = asciiLower(unitOf(c));
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            if (gap && out.size() > start)
                out.append('-');
            gap = false;
            out.append(char(unit));
        } else {
            gap = true;
        }
    }
    return true;
}

QString fromAscii(const AsciiText &text)
{
    return QString::fromLatin1(text.constData(), text.size());
}

QByteArrayView bytesOf(const AsciiText &text)
{
    return QByteArrayView(text.constData(), text.size());
}

// "m3u_" and the slug of the tvg-id, or the address hash when there is none.
// Only a tvg-id outside ASCII, or one the slug leaves empty, takes a QString.
void appendBaseId(AsciiText &out, std::string_view tvgId, std::string_view address)
{
    out.append("m3u_", 4);
    if (tvgId.empty()) {
        appendHex(out, fnv1aOfUtf8(address));
    } else if (!appendAsciiSlug(out, tvgId) || out.size() == 4) {
        const QByteArray slug = slugOf(QString::fromUtf8(tvgId.data(), qsizetype(tvgId.size()))).toUtf8();
        out.append(slug.constData(), slug.size());
    }
}

// Asks for the memory at `data` ahead of its use.
void prefetch(const void *data)
{
#if defined(__GNUC__)
    __builtin_prefetch(data);
#else
    Q_UNUSED(data);
#endif
}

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

    // Zeroed memory: a large table comes freshly mapped, zero without being
    // written, and its pages are put in at once rather than as slots are taken.
    static Table freeSlots(size_t count)
    {
        auto *table = static_cast<Slot *>(std::calloc(count, sizeof(Slot)));
        if (!table)
            throw std::bad_alloc();
        populatePages(table, count * sizeof(Slot));
        return Table(table);
    }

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

// Item ids of one playlist, stored in its builder: "m3u_" and the slug of the
// tvg-id, or the address hash when there is no tvg-id; a repeated id gets
// "_2", "_3", ... in turn.
class PlaylistIds {
public:
    explicit PlaylistIds(CatalogStoreBuilder &items) : m_items(items), m_given(items) {}

    // "m3u_" and the slug of the tvg-id, or the address hash when there is no
    // tvg-id, with its hash in the table of ids given.
    struct Base {
        AsciiText text;
        uint32_t hash;
    };

    // The base of an entry's id; its look-up in take() is started already.
    Base baseOf(std::string_view tvgId, std::string_view address) const
    {
        Base base;
        appendBaseId(base.text, tvgId, address);
        base.hash = m_given.hashAhead(bytesOf(base.text));
        return base;
    }

    TextRef take(const Base &base)
    {
        const auto store = [this](QByteArrayView id) { return m_items.text(viewOf(id)); };
        const auto [given, isNew] = m_given.findOrAdd(bytesOf(base.text), base.hash, store);
        if (isNew)
            return given;
        // Each base remembers its next free suffix, so many entries sharing one
        // tvg-id cost one step each instead of a walk over all earlier suffixes.
        int &suffix = m_nextSuffix[given];
        suffix = std::max(suffix, 2);
        for (;;) {
            AsciiText id = base.text;
            id.append('_');
            char digits[16];
            const char *end = std::to_chars(digits, digits + sizeof digits, suffix++).ptr;
            id.append(digits, end - digits);
            const auto [ref, added] = m_given.findOrAdd(bytesOf(id), m_given.hashAhead(bytesOf(id)), store);
            if (added)
                return ref;
        }
    }

private:
    CatalogStoreBuilder &m_items;
    StoredTextSet m_given;
    QHash<TextRef, int> m_nextSuffix;  // keyed by the base's ref
};

// The text between the quotes of the first `name="..."` of each attribute in
// the line, names matched without regard to case; "" for one that is missing
// or has no closing quote.
struct EntryAttributes {
    std::string_view values[3];

    explicit EntryAttributes(std::string_view line)
    {
        // Every occurrence of `name="` has its "=" right after the name, so
        // walking the "=" signs in order meets each name's first occurrence first.
        bool found[3] = {false, false, false};
        int missing = 3;
        for (size_t eq = line.find('='); eq != std::string_view::npos && missing > 0; eq = line.find('=', eq + 1)) {
            if (eq + 1 >= line.size() || line[eq + 1] != '"')
                continue;
            for (int k = 0; k < 3; ++k) {
                const std::string_view name = kAttributeNames[k];
                if (found[k] || eq < name.size()
                    || !equalsAsciiNoCase(line.substr(eq - name.size(), name.size()), name))
                    continue;
                found[k] = true;
                --missing;
                const size_t start = eq + 2;
                const size_t end = line.find('"', start);
                if (end != std::string_view::npos)
                    values[k] = line.substr(start, end - start);
            }
        }
    }

    std::string_view logo() const { return values[0]; }
    std::string_view tvgId() const { return values[1]; }
    std::string_view group() const { return values[2]; }
};

// The title follows the first comma outside double quotes, so a comma inside
// an attribute (group-title="Movies, 2020") does not cut it. With unbalanced
// quotes the first comma of the line is taken.
size_t titleComma(std::string_view line)
{
    // A comma stands outside quotes when an even number of quotes comes before it.
    bool quoted = false;
    size_t counted = 0;
    for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', comma + 1)) {
        quoted ^= std::count(line.begin() + counted, line.begin() + comma, '"') % 2 != 0;
        counted = comma;
        if (!quoted)
            return comma;
    }
    return line.find(',');
}

std::string_view titleOf(std::string_view line)
{
    const size_t comma = titleComma(line);
    return comma == std::string_view::npos ? std::string_view() : trimmedUtf8(line.substr(comma + 1));
}

void setKind(CatalogStore::Record &record, std::string_view address)
{
    // The type of an entry of each mode, in the order of CatalogMode.
    static constexpr CatalogType kTypeOf[] = {CatalogType::live, CatalogType::movie, CatalogType::episode};
    const CatalogMode mode = modeOf(address);
    record.type = uint8_t(kTypeOf[int(mode)]);
    record.mode = uint8_t(mode);
}

// One distinct group text of the playlist and the category its slug names.
struct Group {
    QString name;
    QString categoryId;
    uint32_t category;  // categories are numbered in first-seen order
    TextRef nameRef;
    TextRef idRef;
};

// The whole playlist; groupOf holds each item's position in groups, in blocks
// like the store's records, so it is never copied while it grows.
struct ScannedPlaylist {
    CatalogStorePtr store;
    std::vector<Group> groups;
    BlockArray<uint32_t> groupOf;
    size_t categoryCount = 0;
};

// Walks the trimmed lines one by one: "#EXTINF" starts an entry, "#EXTGRP:"
// moves it to a group, the next plain line is its address. The fields of an
// entry are copied until it is complete, since its lines may lie in chunks
// already gone; each distinct group text is pooled once.
class PlaylistScanner {
public:
    // Latin-1 bytes are turned into UTF-8 before they are scanned.
    PlaylistScanner(const PlaylistTexts &texts, bool latin1)
        : m_fallbackGroup(texts.fallbackGroup.toStdString()), m_untitled(texts.untitled.toStdString()), m_latin1(latin1)
    {
        resetEntry();
    }

    // False, with the scan given up, at the first line that is not UTF-8.
    bool feed(std::string_view bytes)
    {
        if (m_latin1) {
            m_converted.clear();
            appendLatin1AsUtf8(bytes, m_converted);
            bytes = m_converted;
        }
        return m_lines.feed(bytes, [this](std::string_view line) { scanLine(line); });
    }
    bool finish()
    {
        return m_lines.finish([this](std::string_view line) { scanLine(line); });
    }

    ScannedPlaylist take()
    {
        return ScannedPlaylist{m_items.finish(), std::move(m_groups), std::move(m_groupOf),
                               size_t(m_categories.size())};
    }

private:
    void scanLine(std::string_view line)
    {
        if (line.empty()) {
            // A line too long to read: the entry it belongs to is lost, not the list.
            resetEntry();
        } else if (line.starts_with(kEntryTag)) {
            const std::string_view title = titleOf(line);
            m_title = title.empty() ? std::string_view(m_untitled) : title;
            m_hasEntry = true;
            const EntryAttributes attributes(line);
            m_logo = attributes.logo();
            m_tvgId = attributes.tvgId();
            const std::string_view group = attributes.group();
            m_group = group.empty() ? std::string_view(m_fallbackGroup) : group;
        } else if (line.starts_with(kGroupTag)) {
            const std::string_view group = trimmedUtf8(line.substr(kGroupTag.size()));
            if (!group.empty())
                m_group = group;
        } else if (!line.starts_with('#') && m_hasEntry) {
            addEntry(line);
        }
    }

    uint32_t groupOf(std::string_view text)
    {
        text = cappedUtf8(text, kShortTextBytes);
        // Entries mostly come in runs of one group: the last one is tried first.
        if (!m_groups.empty() && viewOf(m_items.storedText(m_groups[m_lastGroup].nameRef)) == text)
            return m_lastGroup;
        m_lastGroup = findOrAddGroup(text);
        return m_lastGroup;
    }

    uint32_t findOrAddGroup(std::string_view text)
    {
        const auto found = m_groupIndex.constFind(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
        if (found != m_groupIndex.constEnd())
            return *found;
        const QString name = QString::fromUtf8(text.data(), qsizetype(text.size()));
        const QString categoryId = slugOf(name);
        auto category = m_categories.constFind(categoryId);
        if (category == m_categories.constEnd())
            category = m_categories.insert(categoryId, uint32_t(m_categories.size()));
        const auto index = uint32_t(m_groups.size());
        m_groups.push_back(
            Group{name, categoryId, *category, m_items.sharedText(text), m_items.sharedText(categoryId)});
        m_groupIndex.insert(QByteArray(text.data(), qsizetype(text.size())), index);
        return index;
    }

    void addEntry(std::string_view address)
    {
        // The id is looked up last of these: the table is large and its slot
        // arrives meanwhile.
        const PlaylistIds::Base idBase = m_ids.baseOf(m_tvgId, address);
        const uint32_t group = groupOf(m_group);
        using Slot = CatalogStore::Record::Slot;
        CatalogStore::Record item;
        item.texts[Slot::categoryId] = m_groups[group].idRef;
        setKind(item, address);
        item.texts[Slot::id] = m_ids.take(idBase);
        item.texts[Slot::name] = m_items.text(m_title);
        std::tie(item.texts[Slot::urlFolder], item.texts[Slot::urlLeaf]) = m_items.address(address);
        item.number = m_items.size() + 1;
        std::tie(item.texts[Slot::logoFolder], item.texts[Slot::logoLeaf]) = m_items.address(m_logo);
        item.texts[Slot::categoryName] = m_groups[group].nameRef;
        m_items.append(item);
        m_groupOf.push_back(group);
        resetEntry();
    }

    void resetEntry()
    {
        m_hasEntry = false;
        m_title.clear();
        m_logo.clear();
        m_tvgId.clear();
        m_group = m_fallbackGroup;
    }

    const std::string m_fallbackGroup;
    const std::string m_untitled;
    const bool m_latin1;
    std::string m_converted;  // a Latin-1 chunk as UTF-8
    Utf8Lines m_lines;
    bool m_hasEntry = false;
    std::string m_title;
    std::string m_logo;
    std::string m_tvgId;
    std::string m_group;
    CatalogStoreBuilder m_items;
    BlockArray<uint32_t> m_groupOf;
    std::vector<Group> m_groups;
    uint32_t m_lastGroup = 0;
    QHash<QByteArray, uint32_t> m_groupIndex;  // keyed by the group's UTF-8
    QHash<QString, uint32_t> m_categories;  // category number by id
    PlaylistIds m_ids{m_items};
};

// Every chunk through the scanner; false when the bytes are not UTF-8.
bool scanChunks(PlaylistBytes &bytes, PlaylistScanner &scanner)
{
    for (QByteArrayView chunk = bytes.next(); !chunk.isEmpty(); chunk = bytes.next()) {
        if (!scanner.feed(viewOf(chunk)))
            return false;
    }
    return scanner.finish();
}

ScannedPlaylist scanPlaylist(PlaylistBytes &bytes, const PlaylistTexts &texts)
{
    std::optional<PlaylistScanner> scanner(std::in_place, texts, false);
    if (!scanChunks(bytes, *scanner)) {
        // Bytes that are not UTF-8 anywhere make the whole playlist Latin-1,
        // every byte its character: what was scanned so far is dropped.
        scanner.emplace(texts, true);
        bytes.rewind();
        scanChunks(bytes, *scanner);
    }
    return scanner->take();
}

CatalogMode modeAt(const ScannedPlaylist &all, uint32_t item)
{
    return CatalogMode(all.store->record(item).mode);
}

// One section filled item by item in playlist order, its categories in
// first-seen order, each named as its last item names it and counted.
class SectionBuilder {
public:
    SectionBuilder(const ScannedPlaylist &all, qsizetype items) : m_all(all), m_slotOf(all.categoryCount, -1)
    {
        m_section.items.reserve(items);
        // The list is written through, one item after another.
        populatePages(m_section.items.constData(), size_t(items) * sizeof(CatalogItemPtr));
    }

    void add(uint32_t item)
    {
        const uint32_t group = m_all.groupOf[item];
        qsizetype &slot = m_slotOf[m_all.groups[group].category];
        if (slot < 0) {
            slot = m_section.categories.size();
            m_section.categories.append(Category{m_all.groups[group].categoryId, {}, 0});
            m_lastGroupOf.push_back(group);
        }
        m_lastGroupOf[size_t(slot)] = group;
        ++m_section.categories[slot].count;
        m_section.items.append(CatalogItemPtr(m_all.store, item));
    }

    CatalogSection finish()
    {
        for (qsizetype slot = 0; slot < m_section.categories.size(); ++slot)
            m_section.categories[slot].name = m_all.groups[m_lastGroupOf[size_t(slot)]].name;
        return std::move(m_section);
    }

private:
    const ScannedPlaylist &m_all;
    std::vector<qsizetype> m_slotOf;
    std::vector<uint32_t> m_lastGroupOf;
    CatalogSection m_section;
};

PlaylistSections splitByKind(const ScannedPlaylist &all)
{
    constexpr CatalogMode kModes[] = {CatalogMode::live, CatalogMode::movies, CatalogMode::series};
    qsizetype counts[std::size(kModes)] = {};
    for (uint32_t i = 0; i < all.store->size(); ++i)
        ++counts[int(modeAt(all, i))];
    std::vector<SectionBuilder> builders;
    for (const CatalogMode mode : kModes)
        builders.emplace_back(all, counts[int(mode)]);
    for (uint32_t i = 0; i < all.store->size(); ++i)
        builders[size_t(modeAt(all, i))].add(i);
    PlaylistSections sections;
    for (const CatalogMode mode : kModes)
        sections.insert(mode, builders[size_t(mode)].finish());
    return sections;
}

class ScanningReader final : public PlaylistReader {
public:
    ScanningReader(const PlaylistTexts &texts, bool latin1) : m_scanner(texts, latin1) {}

    bool feed(std::string_view bytes) override { return m_scanner.feed(bytes); }

    std::optional<PlaylistSections> finish() override
    {
        if (!m_scanner.finish())
            return std::nullopt;
        return splitByKind(m_scanner.take());
    }

private:
    PlaylistScanner m_scanner;
};

}  // namespace

PlaylistTexts PlaylistTexts::current()
{
    return PlaylistTexts{tr(QStringLiteral("fallback_group")), tr(QStringLiteral("single_stream_stream"))};
}

QByteArrayView PlaylistBuffer::next()
{
    const QByteArrayView chunk = m_bytes.sliced(m_at, std::min(m_chunkBytes, m_bytes.size() - m_at));
    m_at += chunk.size();
    return chunk;
}

std::unique_ptr<PlaylistReader> makePlaylistReader(const PlaylistTexts &texts, bool latin1)
{
    return std::make_unique<ScanningReader>(texts, latin1);
}

PlaylistSections parsePlaylistByKind(PlaylistBytes &bytes, const PlaylistTexts &texts)
{
    return splitByKind(scanPlaylist(bytes, texts));
}

PlaylistSections parsePlaylistByKind(QByteArrayView bytes, const PlaylistTexts &texts)
{
    PlaylistBuffer buffer(bytes);
    return parsePlaylistByKind(buffer, texts);
}

CatalogSection parseM3u(QStringView text, const PlaylistTexts &texts)
{
    const QByteArray utf8 = text.toUtf8();
    PlaylistBuffer bytes(utf8);
    const ScannedPlaylist all = scanPlaylist(bytes, texts);
    SectionBuilder section(all, all.store->size());
    for (uint32_t i = 0; i < all.store->size(); ++i)
        section.add(i);
    return section.finish();
}

CatalogSection parseM3u(QStringView text)
{
    return parseM3u(text, PlaylistTexts::current());
}

PlaylistSections parsePlaylistByKind(QStringView text, const PlaylistTexts &texts)
{
    return parsePlaylistByKind(QByteArrayView(text.toUtf8()), texts);
}

QString slugOf(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("item");
    AsciiText slug;
    if (appendAsciiSlug(slug, text)) {
        if (!slug.isEmpty())
            return fromAscii(slug);
        return fnv1aHex(text.toString().toLower());
    }
    const QString lower = text.toString().toLower();
    bool gap = false;
    bool dropped = false;
    for (const QChar c : lower) {
        const char16_t unit = c.unicode();
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            if (gap && !slug.isEmpty())
                slug.append('-');
            gap = false;
            slug.append(char(unit));
        } else {
            gap = true;
            dropped = dropped || unit > 0x7f;
        }
    }
    // Letters the slug cannot hold would make "Спорт 1" and "Новости 1" one id:
    // the text's hash keeps them apart and does not depend on playlist order.
    if (slug.isEmpty())
        return fnv1aHex(lower);
    if (dropped)
        return fromAscii(slug) + u'-' + fnv1aHex(lower);
    return fromAscii(slug);
}

QString fnv1aHex(QStringView text)
{
    AsciiText hex;
    appendHex(hex, fnv1a(text));
    return fromAscii(hex);
}

}  // namespace tovik
