#pragma once

#include "data/indexed_section.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace tovik::test {

// Builds of a section's indexes that wait until released, for a repository's `buildIndex`:
// between its showcase and its indexes, a section is seen as it is while a large one indexes.
class HeldIndexes {
public:
    std::function<QFuture<IndexedSectionPtr>(CatalogSection, CatalogMode)> builder()
    {
        return [this](CatalogSection section, CatalogMode mode) {
            auto promise = std::make_shared<QPromise<IndexedSectionPtr>>();
            promise->start();
            m_held.append({promise, std::move(section), mode});
            return promise->future();
        };
    }

    // Builds every held index, or those of `only`, now on this thread, and hands it over.
    void release(std::optional<CatalogMode> only = std::nullopt)
    {
        QList<Held> released;
        for (qsizetype i = m_held.size() - 1; i >= 0; --i) {
            if (!only || m_held[i].mode == *only)
                released.prepend(m_held.takeAt(i));
        }
        for (const Held &held : released) {
            held.promise->addResult(std::make_shared<const IndexedSection>(held.section, held.mode));
            held.promise->finish();
        }
    }

    bool holds(CatalogMode mode) const
    {
        return std::any_of(m_held.cbegin(), m_held.cend(), [mode](const Held &held) { return held.mode == mode; });
    }

private:
    struct Held {
        std::shared_ptr<QPromise<IndexedSectionPtr>> promise;
        CatalogSection section;
        CatalogMode mode;
    };
    QList<Held> m_held;
};

}  // namespace tovik::test
