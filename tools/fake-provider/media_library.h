#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::fake {

struct MediaFile {
    std::string path;
    uint64_t size = 0;
    std::string contentType;
};

// The files behind the playback addresses. A request names a file ("123.mp4", "segment0.ts"):
// the file of that name when the folder has it, else the first file (by name) with the same
// extension. Only names found in the folder listing are ever opened.
class MediaLibrary {
public:
    explicit MediaLibrary(std::string dir) : dir_(std::move(dir)) {}

    std::optional<MediaFile> find(std::string_view requestedName) const;

    static std::string contentTypeFor(std::string_view extension);

private:
    std::string dir_;
};

}  // namespace tovik::fake
