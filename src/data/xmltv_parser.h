#pragma once

#include "data/programme.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tovik {

// Reads an XMLTV guide with a single forward scan (no document tree). Pure and
// thread-safe: the guide service runs it on a worker. `now` becomes fetchedAt.
ParsedGuide parseXmltv(const QString &text, const QDateTime &now);

// "YYYYMMDDhhmmss" with an optional " +hhmm" zone, as local time.
std::optional<QDateTime> parseXmltvTime(const QString &text);

// Element text: a whole-text CDATA section unwrapped, the five entities replaced.
QString xmlText(QStringView text);

}  // namespace tovik
