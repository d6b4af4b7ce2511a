#pragma once

#include "data/catalog_model.h"
#include "data/json_values.h"
#include "data/json_writer.h"

#include <optional>
#include <simdjson.h>

// The stored JSON forms of categories and items, as the catalogue files hold them.
namespace tovik {

// {"id", "name", "count"}.
void writeCategoryJson(JsonWriter &out, const Category &category);
// Texts as their text form ("" when missing), count 0 when missing or not an integer.
Category readCategoryJson(simdjson::ondemand::object object);

// "id", "name", "url", "type", "mode" always, then each further field only
// when set (texts not empty, numbers not 0, season and episode present and not 0).
// The url is passed separately so a file can store a masked address.
void writeItemJson(JsonWriter &out, const CatalogItem &item, QStringView url);
// Nothing for an unknown type or mode name or a number field that is not an
// integer; type and mode default to live. Equal category, rating and genre
// texts of many items read through one pool are shared.
std::optional<CatalogItem> readItemJson(simdjson::ondemand::object object, json::SharedTexts &shared);

}  // namespace tovik
