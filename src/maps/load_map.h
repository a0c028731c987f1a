#pragma once
// `LoadMap`: puts `current map` on the screen at every full refresh.
//
// Flow: settings reset on a change of map -> open "Map<N>.EGA" (missing: no map) -> loading
// palette, graphics -> decode the planes into the frame buffer, widen and stretch
// (map_decoder.h) -> the "!0" recolouring and the display checks -> re-centring
// (recentre.h) -> `SetupProjection` -> title, information lines, map label -> colour set
// (colour_set.h) -> `DrawMapFrame` -> text background -> the map's palette in force.

#include <cstddef>
#include <functional>

namespace tvl {
namespace projection {
struct ProjectionState;
}
namespace settings {
struct DisplayExtras;
struct DisplaySettings;
struct ProgramSettings;
}  // namespace settings
namespace video {
struct State;
}
}  // namespace tvl

namespace tvl::maps {

struct State;

// What the loader works with: the map state, the frame buffer, the display settings (the
// working copy starts again from the base copy on a change of map; the extras' special lines
// are cleared then, their colour tables and palettes read), the program settings (display
// classes allowed, USERAM, the centre longitude), the size of the driver's decoding buffer
// (0: none), the projection it sets up, and from the video layer the operations that reach
// the mouse and the platform: the mode sets, the screen switch and the pointer.
struct LoadMapParts {
  State& maps;
  video::State& video;
  settings::DisplaySettings& working;
  const settings::DisplaySettings& base;
  settings::DisplayExtras& extras;
  const settings::ProgramSettings& program;
  size_t map_buffer_size = 0;
  projection::ProjectionState& projection;
  std::function<void()> enter_graphics;
  std::function<void()> enter_text;
  std::function<void(int kind)> switch_screen;
  std::function<void()> hide_pointer;
  std::function<void(bool keep_position)> show_pointer;
};

// Loads and shows `current map`; returns the map's colour-set letter (a blank when it has
// none).
char LoadMap(const LoadMapParts& parts);

}  // namespace tvl::maps
