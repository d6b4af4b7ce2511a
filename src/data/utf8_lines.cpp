/*
 * Trims, converts and checks text byte by byte, leaving the cutting into lines to the templates in
 * the header. The trimming functions return views into the caller's bytes, so those must outlive
 * the result, and they rely on valid UTF-8, which takeLine makes sure of first.
 */
#include "data/utf8_lines.h"

#include <QChar>
#include <simdjson.h>

namespace tovik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isContinuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string_view trimmedUtf8(std::string_view utf8)
{
    size_t begin = 0;
    while (begin < utf8.size()) {
        size_t next = begin;
        if (!QChar::isSpace(nextCodePoint(utf8, next)))
            break;
        begin = next;
    }
    size_t end = utf8.size();
    while (end > begin) {
        size_t lead = end - 1;
        // Valid text has a lead byte before its continuations, so this stops in time: from the
        // last byte of E3 80 80 it steps back two.
        while (isContinuation(utf8[lead]))
            --lead;
        size_t next = lead;
        if (!QChar::isSpace(nextCodePoint(utf8, next)))
            break;
        end = lead;
    }
    return utf8.substr(begin, end - begin);
}

void appendLatin1AsUtf8(std::string_view latin1, std::string &out)
{
    const size_t start = out.size();
    // Two bytes a character is the most needed, as E9 becomes C3 A9; the last resize cuts off the
    // unused rest.
    out.resize(start + 2 * latin1.size());
    char *at = out.data() + start;
    for (const char byte : latin1) {
        const auto c = uchar(byte);
        if (c < 0x80) {
            *at++ = char(c);
        } else {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(size_t(at - out.data()));
}

bool Utf8Lines::isUtf8(std::string_view text)
{
    return simdjson::validate_utf8(text);
}

std::string_view Utf8Lines::trimmedLine(std::string_view line)
{
    // Playlists joined one after the other bring their marks along.
    line = trimmedUtf8(line);
    // A mark is not white space to QChar::isSpace, and behind it may come spaces and another mark.
    while (line.starts_with(kByteOrderMark))
        line = trimmedUtf8(line.substr(kByteOrderMark.size()));
    return line;
}

}  // namespace tovik
