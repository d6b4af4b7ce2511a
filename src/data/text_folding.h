#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

// Keys that make differently written names compare equal. Pure and
// thread-safe: the guide parser calls them from a worker.
namespace tovik {

// Accented Latin letters to their plain forms; every other character kept.
QString foldToAscii(const QString &text);
// Lower case of foldToAscii, without the dot lower-casing "İ" leaves and with
// a final "ς" read as "σ": the form every text search compares.
QString normalizeForSearch(const QString &text);
// Negative, 0 or positive as QString::compare orders the two texts decoded
// (by UTF-16 units), read from their UTF-8 without decoding them.
int compareUtf8AsUtf16(QByteArrayView a, QByteArrayView b);
// Key of a live channel or sport-event channel name.
QString channelMatchKey(const QString &name);
// Key of a guide channel name.
QString guideNameKey(const QString &name);
// ASCII word characters, as a regular expression's \b sees them.
inline bool isAsciiWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

}  // namespace tovik
