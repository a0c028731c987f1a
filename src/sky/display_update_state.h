#pragma once
// What the display update keeps between passes: where the sun and moon symbols were drawn
// and what they covered, the moon phase, the panel texts and where the time text stands.

#include <array>
#include <cstdint>
#include <string>

#include "video/state.h"

namespace tvl::sky {

// A symbol over the map (the sun or the moon), drawn on planes 0-2 only so that the shading
// plane keeps its day mask: where it was last drawn and the four planes it covers there.
struct Symbol {
  int16_t x = 0, y = 0;
  bool drawn = false;
  bool hidden = false;  // taken off by hide_symbols, for show_symbols to draw again
  video::ShapeBackground background{};

  // Puts back what the symbol covered, when it is drawn.
  void Erase(video::State& v);
  // Draws `picture` in `colour` centred on (x, y), keeping what it covers.
  void Draw(video::State& v, const video::Shape& picture, int16_t at_x, int16_t at_y,
            uint8_t colour);
};

struct DisplayUpdateState {
  Symbol sun, moon;

  int moon_phase_index = 0;     // 0..11, also read by the station panel
  std::string local_time_line;  // at most 80 characters
  std::string sunrise_text;
  double moon_azimuth = 0, moon_elevation = 0;  // (degrees) from the Here location
  std::string moon_lat_long, moon_az_el, moon_phase_line;

  // The hour digits of the time text on screen; -1 after a full redraw of the map.
  int16_t time_column = -1;
  int16_t time_row = 0;
};

}  // namespace tvl::sky
