#pragma once

#include "data/catalog_model.h"
#include "data/json_values.h"
#include "data/json_writer.h"

#include <functional>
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
// The url (UTF-8) is passed separately so a file can store a masked address.
void writeItemJson(JsonWriter &out, const CatalogItem &item, QByteArrayView url);
void writeItemJson(JsonWriter &out, const CatalogItem &item, QStringView url);
// The stored address of an item (UTF-8) to the one it keeps; nothing refuses the item.
using UrlMapping = std::function<std::optional<QByteArray>(QByteArrayView)>;

// Appends the item of a stored object to `builder`; false, with nothing
// appended, for an unknown type or mode name, a number field that is not an
// integer, or an address `url` refuses. Type and mode default to live.
bool appendItemJson(simdjson::ondemand::object object, CatalogStoreBuilder &builder, const UrlMapping &url);
// One stored object as an item of its own; null where appendItemJson refuses it.
CatalogItemPtr readItemJson(simdjson::ondemand::object object);

}  // namespace tovik
