#pragma once

#include "data/programme.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace tovik {

// The "get_short_epg" answer (an object with "epg_listings", or the list itself)
// as programmes sorted by start.
ProgrammeList parseShortEpg(const QJsonValue &answer);

// Unix seconds when the timestamp reads as a positive integer, else the text as
// an ISO 8601 date-time (a space may stand for "T").
std::optional<QDateTime> parseEpgTime(const QJsonValue &timestamp, const QJsonValue &text);

// The short guide sends its titles base64-encoded; a text that does not decode to
// clean UTF-8 is answered as it stands.
QString decodeGuideText(const QJsonValue &value);

}  // namespace tovik
