#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// Readings shared by the readers of service answers.
namespace tovik {

// The bytes as UTF-8; nothing when they are not valid UTF-8.
std::optional<QString> strictUtf8(const QByteArray &bytes);

// An ISO 8601 date-time (a space may stand for "T") in local time; nothing
// when the text does not read as one.
std::optional<QDateTime> localIsoDateTime(QString text);

}  // namespace tovik
