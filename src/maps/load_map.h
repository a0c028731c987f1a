#pragma once
// `LoadMap`: puts `current map` on the screen at every full refresh.
//
// Flow: settings reset on a change of map -> open "Map<N>.EGA" (missing: no map) -> loading
// palette, graphics -> decode the planes into the frame buffer, widen and stretch
// (map_decoder.h) -> the "!0" recolouring and the display checks -> re-centring
// (recentre.h) -> `SetupProjection` -> title, information lines, map label -> colour set
// (colour_set.h) -> `DrawMapFrame` -> text background -> the map's palette in force.

namespace tvl {
struct System;
}

namespace tvl::maps {

void LoadMap(System& sys);

}  // namespace tvl::maps
