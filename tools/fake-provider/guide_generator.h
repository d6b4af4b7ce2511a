#pragma once

#include "answer.h"
#include "fake_provider_server.h"

#include <cstdint>
#include <string>
#include <vector>

namespace httplib {
struct Request;
}

// XMLTV guides of the fake services, the same text for the same shape.
namespace tovik::fake {

struct GuideShape {
    uint32_t seed = 1;
    int channels = 20;
    int programmesPerChannel = 24;
    int64_t startUnix = 0;  // first programme; 0 = the start of the current UTC day
    uint64_t minBytes = 0;  // descriptions and a closing comment fill the guide to this size
    std::vector<std::string> channelIds;  // ids of the first channels; the others get "g<seed>.<n>"
};

// A guide in the forms real guides mix: zone offsets, CDATA and escaped titles, attributes
// in the usual order, display names in several scripts.
std::string generateXmltv(const GuideShape &shape);

inline constexpr uint64_t kBenchmarkGuideBytes = 40ull * 1024 * 1024;
// 1,000 channels with 100 programmes each (100,000 programmes), exactly 40 MiB.
std::string benchmarkGuide(uint32_t seed = 1);

// "/xmltv.php?username=..&password=..": the guide of the account's live channels (their
// epg_channel_id values); other credentials get 401.
Answer accountGuideAnswer(const ProviderOptions &options, const httplib::Request &request);
// "/files/<name>": a small guide seeded by the file name.
Answer guideFileAnswer(const httplib::Request &request);

}  // namespace tovik::fake
