#pragma once
// What the display update keeps between passes: where the sun and moon symbols were drawn
// and what they covered, the moon phase, the panel texts and where the time text stands.

#include <array>
#include <cstdint>
#include <string>

namespace tvl::sky {

struct DisplayUpdateState {
  int16_t sun_x = 0, sun_y = 0;  // where each symbol was last drawn
  int16_t moon_x = 0, moon_y = 0;
  bool sun_drawn = false, moon_drawn = false;
  std::array<uint8_t, 192> sun_background{};  // the four planes under each symbol
  std::array<uint8_t, 192> moon_background{};
  // What hide_symbols removed, for show_symbols to draw again.
  bool sun_hidden = false, moon_hidden = false;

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
