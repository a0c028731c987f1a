#pragma once
// Run-time state of the screen refresh and the overlay files.

#include <array>
#include <cstdint>
#include <string>

#include "overlay/label_table.h"

namespace tvl::overlay {

// The observer's home location, set by `HTA` and `HTS` and drawn by the places of a refresh.
struct HomeLocation {
  double latitude_deg = 0;   // north positive
  double longitude_deg = 0;  // east positive
  uint16_t zone = 0;         // index of the home location's zone in the zone table, 0 = none
  std::string text;          // shown with the home marker, at most 80 characters
  uint8_t style = 0;         // 2 after HTA (always shown), 1 after HTS (shown when on screen)
};

struct State {
  std::string extra_overlay_file;   // an overlay drawn on one map besides its own (command I)
  bool extra_overlay_flag = false;  // draw the extra overlay file at the next refresh
  // The map was just chosen by pointing or zooming: the next refresh executes every
  // command of its overlay, as after a change of map.
  bool map_chosen_by_pointing = false;
  // The map changed since the last completed refresh: its overlay's commands are executed.
  bool overlay_commands_due = false;
  // Memory (bytes) the refresh may take for its place cache; below 65001 the cache is
  // smaller, below 2000 there is none and the places pass reads the overlay files again.
  long cache_memory_bytes = 1L << 20;
  HomeLocation home;
  // Longitudes (degrees) of the places handled in the last refresh, by label number; entry 0
  // holds the first place's and is 0 when a refresh begins. Solar-time zones read them.
  std::array<double, 301> place_longitudes{};
  // The first three places of the last refresh (degrees), where measuring starts its points.
  struct Location {
    double lat_deg = 0, lon_deg = 0;
  };
  std::array<Location, 3> first_places{};
  int first_place_count = 0;
  LabelTable label_table;  // the labels drawn by the last refresh
  HereLocation here;       // the observer
};

}  // namespace tvl::overlay
