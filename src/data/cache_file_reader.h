#pragma once

#include "data/address_mask.h"
#include "data/catalog_disk_cache.h"
#include "data/catalog_json.h"
#include "data/json_stream.h"
#include "data/json_values.h"

#include <QByteArray>
#include <QHash>
#include <optional>
#include <string_view>

namespace tovik {

// A catalogue file read as its chunks arrive: the items are cut from their
// list as it streams past and built at once; every other member of the file
// is short and kept as written until the end. Throws ParseError for a file
// that is no catalogue of this account and format.
class CacheFileReader {
public:
    explicit CacheFileReader(const CacheReadJob &job);
    CacheFileReader(const CacheFileReader &) = delete;
    CacheFileReader &operator=(const CacheFileReader &) = delete;

    void feed(std::string_view bytes);
    CachedSection finish();

private:
    enum class State { start, keyOrEnd, key, colon, value, member, items, separatorOrEnd, end };

    size_t step(std::string_view bytes, size_t at);
    void beginValue(char first);
    void takeItem(simdjson::ondemand::value value);
    // Rejects the file once its version, format or time is known to be wrong.
    void checkHeader() const;

    const CacheReadJob &m_job;
    AddressMask m_mask;
    UrlMapping m_unmask;
    State m_state = State::start;
    bool m_firstMember = true;
    bool m_itemsRead = false;
    bool m_guessedMarks = false;
    QByteArray m_key;
    QByteArray *m_value = nullptr;  // the member being kept, null for one skipped
    QHash<QByteArray, QByteArray> m_members;
    json::ValueScanner m_scanner;
    json::ArrayStream m_items;
    CatalogStoreBuilder m_store;
    CatalogSection m_section;  // its categories; the items are in m_store until the end
};

}  // namespace tovik
