#include "data/m3u_parser.h"

#include "core/translator.h"

#include <QHash>
#include <QtConcurrent>
#include <optional>

namespace tovik {

namespace {

constexpr QLatin1StringView kEntryTag("#EXTINF");
constexpr QLatin1StringView kGroupTag("#EXTGRP:");
constexpr QLatin1StringView kLogoAttribute("tvg-logo=\"");
constexpr QLatin1StringView kIdAttribute("tvg-id=\"");
constexpr QLatin1StringView kGroupAttribute("group-title=\"");

// The text between the quotes of the first `name="..."` in the line, matched
// without regard to case; "" when there is none.
QStringView quotedAttribute(QStringView line, QLatin1StringView opening)
{
    const qsizetype at = line.indexOf(opening, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype start = at + opening.size();
    const qsizetype end = line.indexOf(u'"', start);
    if (end < 0)
        return {};
    return line.sliced(start, end - start);
}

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

QString titleOf(QStringView line)
{
    const qsizetype comma = titleComma(line);
    return comma < 0 ? QString() : line.sliced(comma + 1).trimmed().toString();
}

void setKind(CatalogItem &item, QStringView address)
{
    const QString lower = address.toString().toLower();
    if (lower.contains(QLatin1StringView("/movie/"))) {
        item.type = CatalogType::movie;
        item.mode = CatalogMode::movies;
    } else if (lower.contains(QLatin1StringView("/series/"))) {
        item.type = CatalogType::episode;
        item.mode = CatalogMode::series;
    } else {
        item.type = CatalogType::live;
        item.mode = CatalogMode::live;
    }
}

// Categories keyed by id in first-seen order; a later name for a known id
// replaces the old one in place.
class CategoryList {
public:
    void note(const QString &id, const QString &name)
    {
        const auto found = m_index.constFind(id);
        if (found != m_index.constEnd()) {
            m_categories[*found].name = name;
            return;
        }
        m_index.insert(id, m_categories.size());
        m_categories.append(Category{id, name, 0});
    }

    QList<Category> counted(const QList<CatalogItemPtr> &items) const { return countedCategories(m_categories, items); }

private:
    QList<Category> m_categories;
    QHash<QString, qsizetype> m_index;
};

// Walks the trimmed lines one by one: "#EXTINF" starts an entry, "#EXTGRP:"
// moves it to a group, the next plain line is its address.
class PlaylistScanner {
public:
    explicit PlaylistScanner(const PlaylistTexts &texts) : m_texts(texts) { resetEntry(); }

    void scanLine(QStringView line)
    {
        if (line.startsWith(kEntryTag)) {
            const QString title = titleOf(line);
            m_title = title.isEmpty() ? m_texts.untitled : title;
            m_logo = quotedAttribute(line, kLogoAttribute).toString();
            m_tvgId = quotedAttribute(line, kIdAttribute).toString();
            const QStringView group = quotedAttribute(line, kGroupAttribute);
            m_group = group.isEmpty() ? m_texts.fallbackGroup : group.toString();
        } else if (line.startsWith(kGroupTag)) {
            const QStringView group = line.sliced(kGroupTag.size()).trimmed();
            if (!group.isEmpty())
                m_group = group.toString();
        } else if (!line.startsWith(u'#') && m_title) {
            addEntry(line);
        }
    }

    CatalogSection finish() const { return CatalogSection{m_categories.counted(m_items), m_items}; }

private:
    void addEntry(QStringView address)
    {
        CatalogItem item;
        item.categoryId = slugOf(m_group);
        m_categories.note(item.categoryId, m_group);
        setKind(item, address);
        item.id = playlistItemId(m_tvgId, address, m_givenIds);
        item.name = *m_title;
        item.url = address.toString();
        item.number = m_items.size() + 1;
        item.logo = m_logo;
        item.categoryName = m_group;
        m_items.append(makeItem(std::move(item)));
        resetEntry();
    }

    void resetEntry()
    {
        m_title.reset();
        m_logo.clear();
        m_tvgId.clear();
        m_group = m_texts.fallbackGroup;
    }

    const PlaylistTexts &m_texts;
    std::optional<QString> m_title;
    QString m_logo;
    QString m_tvgId;
    QString m_group;
    QList<CatalogItemPtr> m_items;
    CategoryList m_categories;
    QSet<QString> m_givenIds;
};

}  // namespace

PlaylistTexts PlaylistTexts::current()
{
    return PlaylistTexts{tr(QStringLiteral("fallback_group")), tr(QStringLiteral("single_stream_stream"))};
}

CatalogSection parseM3u(QStringView text, const PlaylistTexts &texts)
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

CatalogSection parseM3u(QStringView text)
{
    return parseM3u(text, PlaylistTexts::current());
}

PlaylistSections parsePlaylistByKind(QStringView text, const PlaylistTexts &texts)
{
    const CatalogSection all = parseM3u(text, texts);
    PlaylistSections sections;
    for (const CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series}) {
        QList<CatalogItemPtr> items;
        CategoryList categories;
        for (const CatalogItemPtr &item : all.items) {
            if (item->mode != mode)
                continue;
            items.append(item);
            categories.note(item->categoryId, item->categoryName);
        }
        sections.insert(mode, CatalogSection{categories.counted(items), items});
    }
    return sections;
}

QFuture<PlaylistSections> parsePlaylistInBackground(QString text)
{
    return QtConcurrent::run([text = std::move(text), texts = PlaylistTexts::current()] {
        return parsePlaylistByKind(text, texts);
    });
}

QString playlistItemId(QStringView tvgId, QStringView address, QSet<QString> &given)
{
    const QString base = QLatin1StringView("m3u_") + (tvgId.isEmpty() ? fnv1aHex(address) : slugOf(tvgId));
    QString id = base;
    for (int suffix = 2; given.contains(id); ++suffix)
        id = base + u'_' + QString::number(suffix);
    given.insert(id);
    return id;
}

QString slugOf(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("item");
    const QString lower = text.toString().toLower();
    QString slug;
    slug.reserve(lower.size());
    bool gap = false;
    for (const QChar c : lower) {
        const char16_t unit = c.unicode();
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            if (gap && !slug.isEmpty())
                slug += u'-';
            gap = false;
            slug += c;
        } else {
            gap = true;
        }
    }
    // Names written only in other letters would all become "": their hash keeps
    // them apart and does not depend on where they stand in the playlist.
    return slug.isEmpty() ? fnv1aHex(lower) : slug;
}

QString fnv1aHex(QStringView text)
{
    quint32 hash = 0x811C9DC5u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0'));
}

}  // namespace tovik
