#pragma once

#include <QString>

// Keys that make differently written names compare equal. Pure and
// thread-safe: the guide parser calls them from a worker.
namespace tovik {

// Accented Latin letters to their plain forms; every other character kept.
QString foldToAscii(const QString &text);
// Lower case of foldToAscii: the form every text search compares.
QString normalizeForSearch(const QString &text);
// Key of a live channel or sport-event channel name.
QString channelMatchKey(const QString &name);
// Key of a guide channel name.
QString guideNameKey(const QString &name);

}  // namespace tovik
