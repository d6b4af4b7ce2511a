/*
 * Writes JSON straight into the caller's string, which must outlive the writer. Each key and value
 * first calls separate(), which places commas from two pieces of state: the first_ stack, with one
 * flag per open container, and afterKey_. Begin and end calls must pair up, since nesting is not
 * checked.
 */
#include "json_writer.h"

#include <cstdio>

namespace tovik::fake {

namespace {

void appendUnicodeEscape(std::string &out, uint32_t unit)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
    out += buffer;
}

// Decodes one UTF-8 sequence starting at i; malformed bytes come out as themselves.
uint32_t decodeUtf8(std::string_view s, size_t &i)
{
    const auto byte = static_cast<unsigned char>(s[i]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // ASCII, a stray continuation byte or a sequence cut off by the end is returned as a single
    // byte. i moves forward on both paths, so the caller's loop ends.
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return byte;
    }
    // The mask strips the length bits of the lead byte: C3 BC gives 3, then 3 * 64 + 0x3C =
    // U+00FC.
    uint32_t code = byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
        code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return code;
}

}  // namespace

void JsonWriter::separate()
{
    // The key has already written any comma and cleared the container's flag, so its value adds
    // nothing.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back())
            out_ += ',';
        first_.back() = false;
    }
}

JsonWriter &JsonWriter::beginObject()
{
    separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

// Needs an open container, because pop_back on an empty first_ is undefined.
JsonWriter &JsonWriter::endObject()
{
    out_ += '}';
    first_.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    out_ += ']';
    first_.pop_back();
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    separate();
    out_ += '"';
    appendEscaped(name, false);
    out_ += "\":";
    afterKey_ = true;
    return *this;
}

JsonWriter &JsonWriter::text(std::string_view value, bool escapeUnicode)
{
    separate();
    out_ += '"';
    appendEscaped(value, escapeUnicode);
    out_ += '"';
    return *this;
}

JsonWriter &JsonWriter::integer(int64_t value)
{
    separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter &JsonWriter::real(double value)
{
    separate();
    char buffer[32];
    // One decimal is written even for whole numbers, so 8 becomes 8.0.
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    out_ += buffer;
    return *this;
}

JsonWriter &JsonWriter::boolean(bool value)
{
    separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    out_ += "null";
    return *this;
}

void JsonWriter::appendEscaped(std::string_view value, bool escapeUnicode)
{
    for (size_t i = 0; i < value.size();) {
        const char c = value[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && escapeUnicode) {
            const uint32_t code = decodeUtf8(value, i);
            if (code >= 0x10000) {
                appendUnicodeEscape(out_, 0xD800 + ((code - 0x10000) >> 10));
                appendUnicodeEscape(out_, 0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                appendUnicodeEscape(out_, code);
            }
            continue;
        }
        // decodeUtf8 advances i itself, so only this path steps by one. Without escapeUnicode,
        // bytes from 0x80 up pass through unchanged.
        ++i;
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '/':
            out_ += "\\/";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (byte < 0x20)
                appendUnicodeEscape(out_, byte);
            else
                out_ += c;
        }
    }
}

}  // namespace tovik::fake
