#include "data/json_writer.h"

#include "core/json_text.h"

#include <cstring>

namespace tovik {

char *JsonWriter::grow(qsizetype bytes)
{
    const qsizetype at = m_out.size();
    m_out.resize(at + bytes);
    return m_out.data() + at;
}

void JsonWriter::separate()
{
    if (m_needsComma)
        *grow(1) = ',';
}

void JsonWriter::beginObject()
{
    separate();
    m_out.append('{');
    m_needsComma = false;
}

void JsonWriter::endObject()
{
    m_out.append('}');
    m_needsComma = true;
}

void JsonWriter::beginArray()
{
    separate();
    m_out.append('[');
    m_needsComma = false;
}

void JsonWriter::endArray()
{
    m_out.append(']');
    m_needsComma = true;
}

void JsonWriter::key(std::string_view name)
{
    separate();
    char *out = grow(qsizetype(name.size()) + 3);
    *out++ = '"';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '"';
    *out = ':';
    m_needsComma = false;
}

void JsonWriter::value(QStringView text)
{
    separate();
    // Most texts hold nothing to escape; those are copied whole, and ASCII ones
    // without a UTF-8 copy. The escaper works byte-wise on UTF-8, where every
    // byte of a multi-byte sequence is 0x80 or above and never escaped.
    bool ascii = true;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || unit == u'"' || unit == u'\\') {
            appendJsonString(m_out, text);
            m_needsComma = true;
            return;
        }
        ascii = ascii && unit < 0x80;
    }
    if (ascii) {
        char *out = grow(text.size() + 2);
        *out++ = '"';
        for (const QChar c : text)
            *out++ = char(c.unicode());
        *out = '"';
    } else {
        m_out.append('"');
        m_out.append(text.toUtf8());
        m_out.append('"');
    }
    m_needsComma = true;
}

void JsonWriter::value(QByteArrayView utf8)
{
    for (const char c : utf8) {
        if (uchar(c) < 0x20 || c == '"' || c == '\\') {
            value(QString::fromUtf8(utf8));
            return;
        }
    }
    separate();
    char *out = grow(utf8.size() + 2);
    *out++ = '"';
    if (!utf8.isEmpty())
        std::memcpy(out, utf8.data(), size_t(utf8.size()));
    out[utf8.size()] = '"';
    m_needsComma = true;
}

void JsonWriter::value(qint64 number)
{
    separate();
    m_out.append(QByteArray::number(number));
    m_needsComma = true;
}

void JsonWriter::value(bool flag)
{
    separate();
    m_out.append(flag ? "true" : "false");
    m_needsComma = true;
}

void JsonWriter::nullValue()
{
    separate();
    m_out.append("null", 4);
    m_needsComma = true;
}

}  // namespace tovik
