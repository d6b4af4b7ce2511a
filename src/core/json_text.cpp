/*
 * Writes text as a quoted JSON string straight into the caller's buffer, in one pass over its
 * UTF-8 bytes, with no JSON document built in between.
 */
#include "core/json_text.h"

namespace tovik {

void appendJsonString(QByteArray &out, QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    // Bytes of a multi-byte UTF-8 sequence are all 0x80 or above, so byte-wise is safe.
    for (const char c : utf8) {
        // Compared as unsigned below: where char is signed, a byte such as 0xC3 would be negative,
        // count as less than 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out.append("\\\"", 2);
            break;
        case '\\':
            out.append("\\\\", 2);
            break;
        case '\n':
            out.append("\\n", 2);
            break;
        case '\r':
            out.append("\\r", 2);
            break;
        case '\t':
            out.append("\\t", 2);
            break;
        default:
            if (byte < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 15]};
                out.append(escape, 6);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

}  // namespace tovik
