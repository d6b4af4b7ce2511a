#pragma once

#include "answer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tovik::fake {

enum class PictureShape { logo, poster, backdrop };

// The shape of the picture kinds the catalogue names in "/images/<kind>/<id>.<ext>":
// channel logos, posters of films, series and seasons, backdrops and episode stills.
std::optional<PictureShape> pictureShapeOf(const std::string &kind);

// A small PNG drawn from the kind and id alone, so one address always gives the same bytes.
std::string generatePicture(PictureShape shape, const std::string &kind, uint64_t id);

// "/images/<kind>/<id>.<ext>": a generated PNG whatever the extension the address carries.
Answer pictureAnswer(const std::string &path);

}  // namespace tovik::fake
