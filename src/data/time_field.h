#pragma once

#include <QJsonValue>
#include <optional>

namespace tovik {

// A time field of a provider's answer in Unix seconds: a number truncated, or
// a text holding a decimal integer; nothing otherwise.
std::optional<qint64> timeFieldSeconds(const QJsonValue &value);

}  // namespace tovik
