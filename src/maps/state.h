#pragma once
// Run-time state of the maps subsystem.

namespace tvl::maps {

struct State {
  // True while the current map's own colour set is in force (its palette replaced the
  // user's); the command CSET is refused then.
  bool colour_set_in_force = false;
  int current_map = 1;        // number of the map shown (MapN.EGA)
  int previous_map = 1;
  int zoom_reference_map = 1;
  int main_map = 1;           // the map MAINMA returns to
  int extra_overlay_map = -1; // map the extra overlay file belongs to; -1 none
};

}  // namespace tvl::maps
