#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::fake {

// Appends JSON to a string the way PHP panels write it: "/" is always escaped as "\/", and with
// escapeUnicode every non-ASCII character becomes \uXXXX (surrogate pairs beyond the BMP).
class JsonWriter {
public:
    explicit JsonWriter(std::string &out) : out_(out) {}

    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(std::string_view name);

    JsonWriter &text(std::string_view value, bool escapeUnicode = false);
    JsonWriter &integer(int64_t value);
    JsonWriter &real(double value);
    JsonWriter &boolean(bool value);
    JsonWriter &null();

    // Shorthands for one member of an object.
    JsonWriter &field(std::string_view name, std::string_view value, bool escapeUnicode = false)
    {
        return key(name).text(value, escapeUnicode);
    }
    JsonWriter &field(std::string_view name, const char *value) { return key(name).text(value); }
    JsonWriter &field(std::string_view name, int64_t value) { return key(name).integer(value); }
    JsonWriter &field(std::string_view name, int value) { return key(name).integer(value); }
    JsonWriter &nullField(std::string_view name) { return key(name).null(); }

private:
    void separate();
    void appendEscaped(std::string_view value, bool escapeUnicode);

    std::string &out_;
    std::vector<bool> first_;  // one entry per open container: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace tovik::fake
