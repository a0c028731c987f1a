#pragma once
// Run-time state of the amateur-radio station data: the prefix database, the current station
// and what the station panel drew on the map.

#include <array>
#include <cstdint>
#include <string>

#include "radio/prefix_database.h"
#include "radio/station_panel.h"
#include "video/state.h"

namespace tvl::radio {

// The station marker and the three needle lines, so that the next panel can take them away.
struct MarkerState {
  bool drawn = false;
  int16_t x = -1, y = -1;  // the station position it was drawn at
  video::ShapeBackground background{};
  // Centre-to-station, station-to-edge and edge-to-centre lines.
  std::array<video::UndoRecord, 3> needle{};
};

struct State {
  std::string call_sign;      // the current station's call sign, at most 30 characters
  int entity = 0;             // the entity found for it, 0 = none
  uint8_t radio_display = 0;  // `HAM`: the station panel is on (`NOHAM` clears it)
  std::string database_file;  // `HAMDB`: the call-prefix database loaded
  PrefixDatabase database;
  MarkerState marker;
  PanelLayout layout = kInitialPanelLayout;  // where the station panel's lines go
};

}  // namespace tvl::radio
