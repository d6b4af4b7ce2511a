#include "data/m3u_parser.h"

#include "core/translator.h"

#include <QHash>
#include <QVarLengthArray>
#include <QtConcurrent>
#include <vector>

namespace tovik {

namespace {

constexpr QLatin1StringView kEntryTag("#EXTINF");
constexpr QLatin1StringView kGroupTag("#EXTGRP:");
// The attribute names before their `="`, in the order of EntryAttributes.
constexpr QLatin1StringView kAttributeNames[] = {QLatin1StringView("tvg-logo"), QLatin1StringView("tvg-id"),
                                                 QLatin1StringView("group-title")};

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Whether the text equals a lower-case ASCII needle, ASCII letters matched
// without regard to case. For the needles here this is the same as Qt's
// case-insensitive comparison and toLower(): the only other characters that
// fold or lower into ASCII become "s", "k" or "i" followed by a combining dot,
// which these needles never match.
bool equalsAsciiNoCase(QStringView text, QLatin1StringView needle)
{
    if (text.size() != needle.size())
        return false;
    for (qsizetype i = 0; i < needle.size(); ++i) {
        if (asciiLower(text[i].unicode()) != needle[i].unicode())
            return false;
    }
    return true;
}

// Whether the address holds the needle, which starts with "/": each "/" is tried.
bool containsPath(QStringView address, QLatin1StringView needle)
{
    for (qsizetype at = address.indexOf(u'/'); at >= 0 && address.size() - at >= needle.size();
         at = address.indexOf(u'/', at + 1)) {
        if (equalsAsciiNoCase(address.sliced(at, needle.size()), needle))
            return true;
    }
    return false;
}

// The text between the quotes of the first `name="..."` of each attribute in
// the line, names matched without regard to case; "" for one that is missing
// or has no closing quote.
struct EntryAttributes {
    QStringView values[3];

    explicit EntryAttributes(QStringView line)
    {
        // Every occurrence of `name="` has its "=" right after the name, so
        // walking the "=" signs in order meets each name's first occurrence first.
        bool found[3] = {false, false, false};
        int missing = 3;
        for (qsizetype eq = line.indexOf(u'='); eq >= 0 && missing > 0; eq = line.indexOf(u'=', eq + 1)) {
            if (eq + 1 >= line.size() || line[eq + 1] != u'"')
                continue;
            for (int k = 0; k < 3; ++k) {
                const QLatin1StringView name = kAttributeNames[k];
                if (found[k] || eq < name.size() || !equalsAsciiNoCase(line.sliced(eq - name.size(), name.size()), name))
                    continue;
                found[k] = true;
                --missing;
                const qsizetype start = eq + 2;
                const qsizetype end = line.indexOf(u'"', start);
                if (end >= 0)
                    values[k] = line.sliced(start, end - start);
            }
        }
    }

    QStringView logo() const { return values[0]; }
    QStringView tvgId() const { return values[1]; }
    QStringView group() const { return values[2]; }
};

// The title follows the first comma outside double quotes, so a comma inside
// an attribute (group-title="Movies, 2020") does not cut it. With unbalanced
// quotes the first comma of the line is taken.
qsizetype titleComma(QStringView line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            return i;
    }
    return line.indexOf(u',');
}

QStringView titleOf(QStringView line)
{
    const qsizetype comma = titleComma(line);
    return comma < 0 ? QStringView() : line.sliced(comma + 1).trimmed();
}

void setKind(CatalogStore::Record &record, QStringView address)
{
    CatalogType type = CatalogType::live;
    CatalogMode mode = CatalogMode::live;
    if (containsPath(address, QLatin1StringView("/movie/"))) {
        type = CatalogType::movie;
        mode = CatalogMode::movies;
    } else if (containsPath(address, QLatin1StringView("/series/"))) {
        type = CatalogType::episode;
        mode = CatalogMode::series;
    }
    record.type = uint8_t(type);
    record.mode = uint8_t(mode);
}

// Categories keyed by id in first-seen order; a later name for a known id
// replaces the old one in place.
class CategoryList {
public:
    // The category's position.
    qsizetype note(const QString &id, const QString &name)
    {
        const auto found = m_index.constFind(id);
        if (found != m_index.constEnd()) {
            m_categories[*found].name = name;
            return *found;
        }
        m_index.insert(id, m_categories.size());
        m_categories.append(Category{id, name, 0});
        return m_categories.size() - 1;
    }

    QList<Category> take() { return std::move(m_categories); }
    const Category &at(qsizetype position) const { return m_categories.at(position); }
    void rename(qsizetype position, const QString &name) { m_categories[position].name = name; }

private:
    QList<Category> m_categories;
    QHash<QString, qsizetype> m_index;
};

// Each category with the count of the items at its position.
QList<Category> withCounts(QList<Category> categories, const std::vector<int> &counts)
{
    for (qsizetype i = 0; i < categories.size(); ++i)
        categories[i].count = counts[size_t(i)];
    return categories;
}

// The whole playlist; categoryOf holds each item's position in categories.
struct ScannedPlaylist {
    QList<CatalogItemPtr> items;
    QList<Category> categories;
    std::vector<qsizetype> categoryOf;
};

// Walks the trimmed lines one by one: "#EXTINF" starts an entry, "#EXTGRP:"
// moves it to a group, the next plain line is its address. Fields stay views
// into the text until an entry is complete; each distinct group text becomes
// one shared name and category id.
class PlaylistScanner {
public:
    explicit PlaylistScanner(const PlaylistTexts &texts) : m_texts(texts) { resetEntry(); }

    void scanLine(QStringView line)
    {
        if (line.startsWith(kEntryTag)) {
            const QStringView title = titleOf(line);
            m_title = title.isEmpty() ? QStringView(m_texts.untitled) : title;
            m_hasEntry = true;
            const EntryAttributes attributes(line);
            m_logo = attributes.logo();
            m_tvgId = attributes.tvgId();
            const QStringView group = attributes.group();
            m_group = group.isEmpty() ? QStringView(m_texts.fallbackGroup) : group;
        } else if (line.startsWith(kGroupTag)) {
            const QStringView group = line.sliced(kGroupTag.size()).trimmed();
            if (!group.isEmpty())
                m_group = group;
        } else if (!line.startsWith(u'#') && m_hasEntry) {
            addEntry(line);
        }
    }

    ScannedPlaylist finish()
    {
        return ScannedPlaylist{itemsOf(m_items.finish()), m_categories.take(), std::move(m_categoryOf)};
    }

private:
    struct Group {
        QString name;
        qsizetype category;
        TextRef nameRef;
        TextRef idRef;
    };

    const Group &groupOf(QStringView text)
    {
        auto found = m_groups.find(text);
        if (found == m_groups.end()) {
            QString name = text.toString();
            const qsizetype category = m_categories.note(slugOf(name), name);
            const TextRef nameRef = m_items.sharedText(name);
            const TextRef idRef = m_items.sharedText(m_categories.at(category).id);
            found = m_groups.insert(text, Group{std::move(name), category, nameRef, idRef});
        }
        return *found;
    }

    void addEntry(QStringView address)
    {
        const Group &group = groupOf(m_group);
        // Every entry renames its category, so the last name seen for an id wins.
        m_categories.rename(group.category, group.name);
        using Slot = CatalogStore::Record::Slot;
        CatalogStore::Record item;
        item.texts[Slot::categoryId] = group.idRef;
        setKind(item, address);
        item.texts[Slot::id] = m_items.text(m_ids.take(m_tvgId, address));
        item.texts[Slot::name] = m_items.text(m_title);
        std::tie(item.texts[Slot::urlFolder], item.texts[Slot::urlLeaf]) = m_items.address(address);
        item.number = m_items.size() + 1;
        std::tie(item.texts[Slot::logoFolder], item.texts[Slot::logoLeaf]) = m_items.address(m_logo);
        item.texts[Slot::categoryName] = group.nameRef;
        m_items.append(item);
        m_categoryOf.push_back(group.category);
        resetEntry();
    }

    void resetEntry()
    {
        m_hasEntry = false;
        m_title = {};
        m_logo = {};
        m_tvgId = {};
        m_group = m_texts.fallbackGroup;
    }

    const PlaylistTexts &m_texts;
    bool m_hasEntry = false;
    QStringView m_title;
    QStringView m_logo;
    QStringView m_tvgId;
    QStringView m_group;
    CatalogStoreBuilder m_items;
    std::vector<qsizetype> m_categoryOf;
    CategoryList m_categories;
    QHash<QStringView, Group> m_groups;
    PlaylistIds m_ids;
};

ScannedPlaylist scanPlaylist(QStringView text, const PlaylistTexts &texts)
{
    PlaylistScanner scanner(texts);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        // trimmed() also drops the '\r' of a "\r\n" break.
        const QStringView line = text.sliced(start, end - start).trimmed();
        if (!line.isEmpty())
            scanner.scanLine(line);
        start = end + 1;
    }
    return scanner.finish();
}

// The categories of the items at the given positions, in first-seen order,
// each named as its last item names it and counted.
CatalogSection sectionOf(const ScannedPlaylist &all, const std::vector<qsizetype> &positions)
{
    std::vector<qsizetype> slotOf(size_t(all.categories.size()), -1);
    QList<Category> categories;
    std::vector<int> counts;
    std::vector<qsizetype> lastItemOf;
    QList<CatalogItemPtr> items;
    items.reserve(qsizetype(positions.size()));
    for (const qsizetype position : positions) {
        const CatalogItemPtr &item = all.items.at(position);
        qsizetype &slot = slotOf[size_t(all.categoryOf[size_t(position)])];
        if (slot < 0) {
            slot = categories.size();
            categories.append(Category{item->categoryId(), {}, 0});
            counts.push_back(0);
            lastItemOf.push_back(position);
        }
        lastItemOf[size_t(slot)] = position;
        ++counts[size_t(slot)];
        items.append(item);
    }
    for (qsizetype slot = 0; slot < categories.size(); ++slot)
        categories[slot].name = all.items.at(lastItemOf[size_t(slot)])->categoryName();
    return CatalogSection{withCounts(std::move(categories), counts), std::move(items)};
}

}  // namespace

PlaylistTexts PlaylistTexts::current()
{
    return PlaylistTexts{tr(QStringLiteral("fallback_group")), tr(QStringLiteral("single_stream_stream"))};
}

CatalogSection parseM3u(QStringView text, const PlaylistTexts &texts)
{
    ScannedPlaylist all = scanPlaylist(text, texts);
    std::vector<int> counts(size_t(all.categories.size()), 0);
    for (const qsizetype category : all.categoryOf)
        ++counts[size_t(category)];
    return CatalogSection{withCounts(std::move(all.categories), counts), std::move(all.items)};
}

CatalogSection parseM3u(QStringView text)
{
    return parseM3u(text, PlaylistTexts::current());
}

PlaylistSections parsePlaylistByKind(QStringView text, const PlaylistTexts &texts)
{
    const ScannedPlaylist all = scanPlaylist(text, texts);
    std::vector<qsizetype> positions[3];
    for (qsizetype i = 0; i < all.items.size(); ++i)
        positions[int(all.items.at(i)->mode())].push_back(i);
    PlaylistSections sections;
    for (const CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series})
        sections.insert(mode, sectionOf(all, positions[int(mode)]));
    return sections;
}

QFuture<PlaylistSections> parsePlaylistInBackground(QString text)
{
    return QtConcurrent::run([text = std::move(text), texts = PlaylistTexts::current()] {
        return parsePlaylistByKind(text, texts);
    });
}

namespace {

quint32 fnv1a(QStringView text)
{
    quint32 hash = 0x811C9DC5u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

void appendHex(QVarLengthArray<char, 64> &out, quint32 value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4)
        out.append(kDigits[(value >> shift) & 15]);
}

// The slug of an ASCII text appended; false (and nothing appended) for any
// other text. Lowering ASCII needs no tables; other texts go through toLower,
// whose results may hold ASCII letters (U+212A KELVIN SIGN becomes "k").
bool appendAsciiSlug(QVarLengthArray<char, 64> &out, QStringView text)
{
    if (!isAscii(text))
        return false;
    const qsizetype start = out.size();
    bool gap = false;
    for (const QChar c : text) {
        const char16_t unit = asciiLower(c.unicode());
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

QString fromAscii(const QVarLengthArray<char, 64> &text)
{
    return QString::fromLatin1(text.constData(), text.size());
}

}  // namespace

QString PlaylistIds::take(QStringView tvgId, QStringView address)
{
    QVarLengthArray<char, 64> ascii;
    ascii.append("m3u_", 4);
    QString base;
    if (tvgId.isEmpty())
        appendHex(ascii, fnv1a(address));
    if (tvgId.isEmpty() || (appendAsciiSlug(ascii, tvgId) && ascii.size() > 4))
        base = fromAscii(ascii);
    else
        base = QLatin1StringView("m3u_") + slugOf(tvgId);
    // One hash look-up when the id is new, as it nearly always is.
    const qsizetype before = m_given.size();
    m_given.insert(base);
    if (m_given.size() != before)
        return base;
    // Each base remembers its next free suffix, so many entries sharing one
    // tvg-id cost one step each instead of a walk over all earlier suffixes.
    int &suffix = m_nextSuffix[base];
    suffix = std::max(suffix, 2);
    QString id;
    do
        id = base + u'_' + QString::number(suffix++);
    while (m_given.contains(id));
    m_given.insert(id);
    return id;
}

QString slugOf(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("item");
    QVarLengthArray<char, 64> slug;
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
    QVarLengthArray<char, 64> hex;
    appendHex(hex, fnv1a(text));
    return fromAscii(hex);
}

}  // namespace tovik
