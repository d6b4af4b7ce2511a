#pragma once

#include <string>

namespace tovik::fake {

class Random;

// Words in the scripts real catalogues mix: Turkish, accented Latin, Cyrillic, Arabic and English.
// A category belongs to one script group; its items are named in the same group.
class NamePool {
public:
    static int groupCount();

    static std::string categoryName(int group, int index, const char *kindWord);  // kindWord may be ""
    static std::string channelName(int group, Random &random);
    static std::string titleName(int group, Random &random);  // film or series title without prefix
    static std::string prefix(int group);  // "TR", "RU", ...
    static std::string word(int group, Random &random);
    static std::string asciiSlug(int group, int index);  // for guide channel ids
};

}  // namespace tovik::fake
