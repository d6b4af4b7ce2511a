#pragma once

#include "data/ascii_text.h"
#include "data/catalog_store.h"
#include "data/stored_text_set.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <string_view>

namespace tovik {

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
    Base baseOf(std::string_view tvgId, std::string_view address) const;
    // The entry's id: the base, or the base with the next free suffix.
    TextRef take(const Base &base);

private:
    CatalogStoreBuilder &m_items;
    StoredTextSet m_given;
    QHash<TextRef, int> m_nextSuffix;  // keyed by the base's ref
};

// Lower case, every run outside a-z and 0-9 made one "-", no "-" at either end;
// "item" for an empty text. A text with letters outside ASCII that the slug
// drops gets the hash of its lower case after the slug ("hd-<hash>" for
// "Кино HD"), or alone when nothing is left, so different names keep
// different ids whatever their order. ASCII texts keep their plain slug.
QString slugOf(QStringView text);

// 32-bit FNV-1a over the UTF-16 code units, 8 lower-case hexadecimal digits.
QString fnv1aHex(QStringView text);

}  // namespace tovik
