#pragma once
// Run-time state of the maps subsystem.

namespace tvl::maps {

struct State {
  // True while the current map's own colour set is in force (its palette replaced the
  // user's); the command CSET is refused then.
  bool colour_set_in_force = false;
};

}  // namespace tvl::maps
