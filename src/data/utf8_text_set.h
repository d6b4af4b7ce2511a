#pragma once

#include "data/catalog_model.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

namespace tovik {

// Texts (ids, category ids) in the UTF-8 form items store them in, so that a
// whole section is matched against them without making a text per item.
class Utf8TextSet {
public:
    Utf8TextSet() = default;
    template <typename Texts> explicit Utf8TextSet(const Texts &texts)
    {
        m_texts.reserve(texts.size());
        for (const QString &text : texts)
            m_texts.insert(text.toUtf8());
    }

    bool contains(QByteArrayView utf8) const { return m_texts.contains(lookupKey(utf8)); }
    bool contains(const CatalogItem &item, ItemText field) const { return contains(item.utf8(field)); }
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QSet<QByteArray> m_texts;
};

}  // namespace tovik
