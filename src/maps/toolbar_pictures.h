#pragma once
// The built-in toolbar pictures: each is three picture blocks, for planes 0, 1 and 2, one
// after another. Made at build time from data/toolbar_pictures.txt by tools/tvlpictures.

#include <cstdint>
#include <span>

namespace tvl::maps {

enum class Picture { kToolbar, kReset, kCity, kLineMode };

std::span<const uint8_t> BuiltInPicture(Picture picture);

}  // namespace tvl::maps
