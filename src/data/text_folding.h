#pragma once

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
