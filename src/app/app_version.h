#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tovik {

// The application's own version (the project's): the one the about page
// shows and the new-version badge compares against.
QString appVersion();

// "1.2.3-beta" -> {1, 2, 3}; empty when any piece is not a whole number.
QList<qint64> parseVersion(const QString &text);
bool isNewerVersion(const QString &a, const QString &b);
// The latest version when it is newer than the application's own.
std::optional<QString> newerAppVersion(const std::optional<QString> &latest);

}  // namespace tovik
