#pragma once

#include "fake_provider_server.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tovik::fake {

enum class CatalogueMode { Live, Movies, Series };

// The generated catalogue of one account. Every item is a pure function of (seed, mode, index),
// so the list answers and the info answers agree without keeping items in memory; the large list
// answers are built once, on first use, and shared.
class FakeCatalogue {
public:
    FakeCatalogue(ProviderOptions options, std::string baseUrl);

    std::shared_ptr<const std::string> categoriesJson(CatalogueMode mode);
    std::shared_ptr<const std::string> streamsJson(CatalogueMode mode);

    std::string vodInfoJson(std::string_view vodId) const;
    std::string seriesInfoJson(std::string_view seriesId) const;
    std::string shortEpgJson(std::string_view streamId, int limit, int64_t now) const;

    // What the answers hold, so tests can state their expectations.
    int itemCount(CatalogueMode mode) const;
    int categoryCount(CatalogueMode mode) const;
    std::string categoryId(CatalogueMode mode, int category) const;
    int categoryOfItem(CatalogueMode mode, int item) const;  // index of the item's category
    int64_t streamId(CatalogueMode mode, int item) const;  // stream_id, or series_id for series

private:
    std::string buildCategories(CatalogueMode mode) const;
    std::string buildStreams(CatalogueMode mode) const;
    int itemIndex(CatalogueMode mode, std::string_view id) const;  // -1 when unknown

    const ProviderOptions options_;
    const std::string baseUrl_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const std::string>> cache_;
};

}  // namespace tovik::fake
