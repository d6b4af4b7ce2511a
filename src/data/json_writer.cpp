#include "data/json_writer.h"

#include "data/byte_search.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tovik {

char *JsonWriter::grow(qsizetype bytes)
{
    const qsizetype at = m_out.size();
    m_out.resize(at + bytes);
    return m_out.data() + at;
}

char *JsonWriter::next(qsizetype bytes)
{
    if (!m_needsComma)
        return grow(bytes);
    char *out = grow(bytes + 1);
    *out = ',';
    return out + 1;
}

void JsonWriter::beginObject()
{
    *next(1) = '{';
    m_needsComma = false;
}

void JsonWriter::endObject()
{
    *grow(1) = '}';
    m_needsComma = true;
}

void JsonWriter::beginArray()
{
    *next(1) = '[';
    m_needsComma = false;
}

void JsonWriter::endArray()
{
    *grow(1) = ']';
    m_needsComma = true;
}

void JsonWriter::key(std::string_view name)
{
    char *out = next(qsizetype(name.size()) + 3);
    *out++ = '"';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '"';
    *out = ':';
    m_needsComma = false;
}

void JsonWriter::value(QStringView text)
{
    // ASCII texts with nothing to escape, most of them, are copied without a UTF-8 copy.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t unit = c.unicode();
        return unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\';
    });
    if (!plain) {
        value(QByteArrayView(text.toUtf8()));
        return;
    }
    char *out = next(text.size() + 2);
    *out++ = '"';
    for (const QChar c : text)
        *out++ = char(c.unicode());
    *out = '"';
    m_needsComma = true;
}

void JsonWriter::value(QByteArrayView utf8)
{
    value(utf8, {});
}

void JsonWriter::value(QByteArrayView head, QByteArrayView tail)
{
    const auto plain = [](QByteArrayView text) { return findJsonEscape(text.cbegin(), text.cend()) == text.cend(); };
    if (plain(head) && plain(tail)) {
        char *out = next(head.size() + tail.size() + 2);
        *out++ = '"';
        out = std::copy(head.cbegin(), head.cend(), out);
        out = std::copy(tail.cbegin(), tail.cend(), out);
        *out = '"';
    } else {
        *next(1) = '"';
        appendEscaped(head);
        appendEscaped(tail);
        *grow(1) = '"';
    }
    m_needsComma = true;
}

// Quote, backslash and control characters escaped, as appendJsonString does.
// Every byte of a multi-byte UTF-8 sequence is 0x80 or above and never
// escaped, so the bytes between two escapes are copied as one run.
void JsonWriter::appendEscaped(QByteArrayView utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    const char *at = utf8.data();
    const char *const end = at + utf8.size();
    while (at < end) {
        const char *const run = at;
        at = findJsonEscape(at, end);
        if (at > run)
            std::memcpy(grow(at - run), run, size_t(at - run));
        if (at == end)
            return;
        const auto byte = uchar(*at++);
        switch (byte) {
        case '"':
            std::memcpy(grow(2), "\\\"", 2);
            break;
        case '\\':
            std::memcpy(grow(2), "\\\\", 2);
            break;
        case '\n':
            std::memcpy(grow(2), "\\n", 2);
            break;
        case '\r':
            std::memcpy(grow(2), "\\r", 2);
            break;
        case '\t':
            std::memcpy(grow(2), "\\t", 2);
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 15]};
            std::memcpy(grow(6), escape, 6);
        }
        }
    }
}

void JsonWriter::value(qint64 number)
{
    char digits[24];
    const char *const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::memcpy(next(end - digits), digits, size_t(end - digits));
    m_needsComma = true;
}

void JsonWriter::value(bool flag)
{
    const std::string_view word = flag ? "true" : "false";
    std::memcpy(next(qsizetype(word.size())), word.data(), word.size());
    m_needsComma = true;
}

void JsonWriter::nullValue()
{
    std::memcpy(next(4), "null", 4);
    m_needsComma = true;
}

}  // namespace tovik
