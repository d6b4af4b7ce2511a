#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <string_view>

namespace tovik {

// A short text of ASCII bytes built without a QString: an id, a slug, a hash.
using AsciiText = QVarLengthArray<char, 64>;

inline std::string_view viewOf(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), size_t(bytes.size()));
}

inline QByteArrayView bytesOf(const AsciiText &text)
{
    return QByteArrayView(text.constData(), text.size());
}

inline QString fromAscii(const AsciiText &text)
{
    return QString::fromLatin1(text.constData(), text.size());
}

inline char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// The code unit of a character of either kind of text: UTF-16 or UTF-8.
inline char16_t unitOf(QChar c)
{
    return c.unicode();
}
inline char16_t unitOf(char c)
{
    return uchar(c);
}

template <typename Text> bool isAscii(const Text &text)
{
    return std::all_of(text.begin(), text.end(), [](auto c) { return unitOf(c) < 0x80; });
}

}  // namespace tovik
