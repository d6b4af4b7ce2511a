#include "data/title_dedupe.h"

#include "data/catalog_keys.h"
#include "data/text_folding.h"

#include <QHash>
#include <numeric>

namespace tovik {

namespace {

QString dedupeKey(const CatalogItem &item, const QString &foldedName)
{
    QString key = titleKeyOfFolded(foldedName);
    if (key.isEmpty())
        key = item.logo() + u'_' + (item.isEmpty(ItemText::streamId) ? item.id() : item.streamId());
    return key;
}

}  // namespace

TitleGroups::TitleGroups(const QList<CatalogItemPtr> &items, const QList<QString> &foldedNames)
{
    QHash<QString, int> groups;
    groups.reserve(items.size());
    m_group.reserve(items.size());
    m_score.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CatalogItem &item = *items[i];
        const QString key = dedupeKey(item, foldedNames[i]);
        auto group = groups.constFind(key);
        if (group == groups.cend())
            group = groups.insert(key, m_groupCount++);
        m_group.append(*group);
        m_score.append(copyScore(item));
    }
}

QList<int> TitleGroups::pick(QList<int> positions) const
{
    positions.resize(pickInPlace(positions.data(), positions.size()));
    return positions;
}

qsizetype TitleGroups::pickInPlace(int *positions, qsizetype count) const
{
    if (m_slotOfGroup.size() != std::size_t(m_groupCount))
        m_slotOfGroup.assign(std::size_t(m_groupCount), -1);
    // Kept copies are written over positions already read.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int position = positions[i];
        int &slot = m_slotOfGroup[m_group[position]];
        if (slot < 0) {
            slot = int(kept);
            positions[kept++] = position;
        } else if (m_score[position] > m_score[positions[slot]]) {
            positions[slot] = position;
        }
    }
    for (qsizetype i = 0; i < kept; ++i)
        m_slotOfGroup[m_group[positions[i]]] = -1;
    return kept;
}

QList<CatalogItemPtr> dedupeByTitle(const QList<CatalogItemPtr> &items)
{
    QList<QString> folded;
    folded.reserve(items.size());
    for (const CatalogItemPtr &item : items)
        folded.append(normalizeForSearch(item->name()));
    QList<int> all(items.size());
    std::iota(all.begin(), all.end(), 0);
    QList<CatalogItemPtr> kept;
    for (const int position : TitleGroups(items, folded).pick(all))
        kept.append(items[position]);
    return kept;
}

}  // namespace tovik
