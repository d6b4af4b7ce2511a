#pragma once

#include <QByteArrayView>
#include <QString>
#include <string_view>

namespace tovik {

// The most UTF-8 bytes a text from outside keeps, cut as it is read: a screen
// shows no more, and a megabyte name must cost neither memory nor shaping.
inline constexpr size_t kShortTextBytes = 1 << 10;  // names, ids, categories, titles
inline constexpr size_t kAddressBytes = 8 << 10;  // stream and picture addresses
inline constexpr size_t kLongTextBytes = 16 << 10;  // plots, cast, directors

// The longest start of `utf8` of at most `bytes` bytes that ends on a
// character boundary.
inline std::string_view cappedUtf8(std::string_view utf8, size_t bytes)
{
    if (utf8.size() <= bytes)
        return utf8;
    size_t end = bytes;
    while (end > 0 && (uchar(utf8[end]) & 0xC0) == 0x80)
        --end;
    return utf8.substr(0, end);
}

inline QByteArrayView cappedUtf8(QByteArrayView utf8, size_t bytes)
{
    const std::string_view cut = cappedUtf8(std::string_view(utf8.data(), size_t(utf8.size())), bytes);
    return QByteArrayView(cut.data(), qsizetype(cut.size()));
}

// A short text from outside (a category name) cut to kShortTextBytes of UTF-8.
QString cappedShortText(const QString &text);

}  // namespace tovik
