#include "data/m3u_parser.h"

#include "core/translator.h"
#include "data/ascii_text.h"
#include "data/block_arena.h"
#include "data/playlist_ids.h"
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

}  // namespace tovik
