#pragma once
// A map picture as a PNG, for looking at what the map maker made: each colour as the clock
// shows it by day with its start-up palette (colour n through palette register n + 8).

#include <string>

#include "maps/maker/map_render.h"

namespace tvl::tools {

bool WriteMapPicture(const std::string& path, const maps::maker::MapImage& image,
                     std::string* error);

}  // namespace tvl::tools
