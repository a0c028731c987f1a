#pragma once
// Run-time state of the screen refresh and the overlay files.

#include <array>
#include <string>

#include "overlay/label_table.h"

namespace tvl::overlay {

struct State {
  std::string extra_overlay_file;   // an overlay drawn on one map besides its own (command I)
  bool extra_overlay_flag = false;  // draw the extra overlay file at the next refresh
  LabelTable label_table;           // the labels drawn by the last refresh
  HereLocation here;                // the observer
  // Longitudes (degrees) of the places handled in the last refresh, by label number; entry 0
  // holds the first place's and is 0 when a refresh begins. Solar-time zones read them.
  std::array<double, 301> place_longitudes{};
};

}  // namespace tvl::overlay
