#pragma once

#include <QString>
#include <optional>
#include <simdjson.h>
#include <string_view>

// Lenient readers of JSON values written by outside sources, which give the
// same field as text in one answer and as a number in the next.
namespace tovik::json {

QString toQString(std::string_view utf8);

// The member's value; nothing when the key is missing.
std::optional<simdjson::dom::element> field(simdjson::dom::object object, std::string_view key);

// The value as text: a text as it is, a number in decimal, a boolean as
// "true"/"false", a list or object as compact JSON; nothing for null.
std::optional<QString> textForm(simdjson::dom::element value);
// textForm of the member, "" when it is missing or null.
QString textOf(simdjson::dom::object object, std::string_view key);

// An integer as it is, a real truncated, a text holding a decimal integer
// parsed; anything else 0.
qint64 lenientInt(simdjson::dom::element value);
qint64 lenientIntOf(simdjson::dom::object object, std::string_view key);

}  // namespace tovik::json
