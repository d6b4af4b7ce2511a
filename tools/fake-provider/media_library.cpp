/*
 * Turns a requested file name into a file of the media folder, with its size and content type. The
 * folder is listed anew on each lookup, so files added while the server runs are found. The
 * requested text is only compared with listed names and never joined to the folder path.
 */
#include "media_library.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tovik::fake {

namespace fs = std::filesystem;

namespace {

// Text after the last dot: "a.b.ts" gives "ts". Without a dot, or with a dot at the end, the
// result is empty, and find then accepts an exact name only.
std::string_view extensionOf(std::string_view name)
{
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace

std::string MediaLibrary::contentTypeFor(std::string_view extension)
{
    if (extension == "mp4" || extension == "m4v")
        return "video/mp4";
    if (extension == "mkv")
        return "video/x-matroska";
    if (extension == "ts")
        return "video/mp2t";
    if (extension == "m3u8")
        return "application/vnd.apple.mpegurl";
    if (extension == "avi")
        return "video/x-msvideo";
    return "application/octet-stream";
}

std::optional<MediaFile> MediaLibrary::find(std::string_view requestedName) const
{
    if (dir_.empty() || requestedName.empty())
        return std::nullopt;
    const std::string_view extension = extensionOf(requestedName);
    std::vector<fs::path> sameExtension;
    std::optional<fs::path> exact;
    std::error_code error;
    // With the error argument, a folder that cannot be opened gives an empty listing instead of an
    // exception, so the lookup ends in nullopt.
    for (const auto &entry : fs::directory_iterator(dir_, error)) {
        if (!entry.is_regular_file(error))
            continue;
        const std::string name = entry.path().filename().string();
        if (name == requestedName)
            exact = entry.path();
        else if (!extension.empty() && extensionOf(name) == extension)
            sameExtension.push_back(entry.path());
    }
    if (!exact && sameExtension.empty())
        return std::nullopt;
    const fs::path chosen = exact ? *exact : *std::min_element(sameExtension.begin(), sameExtension.end());
    const auto size = fs::file_size(chosen, error);
    if (error)
        return std::nullopt;
    return MediaFile{chosen.string(), static_cast<uint64_t>(size), contentTypeFor(extension)};
}

}  // namespace tovik::fake
