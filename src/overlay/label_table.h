#pragma once
// The drawn place labels and the observer's `Here` location: filled by the places pass of
// every refresh, read by the display update (label clocks, panels) and the station panel.

#include <array>
#include <cstdint>
#include <string>

namespace tvl::overlay {

inline constexpr int kMaxLabels = 300;

struct Label {
  int16_t x = 0, y = 0;  // top-left of the text
  int16_t time_x = 0;    // where the display update writes the clock
  uint8_t length = 0;    // text length
  uint8_t font_slot = 0;
  uint8_t colour = 0;
  uint8_t time_mode = 0;  // 0 none, 1 time, 2 time and zone abbreviation
  uint8_t zone = 0;       // index into the zone table
};

struct LabelTable {
  std::array<Label, kMaxLabels + 1> labels{};  // entries 1..LabelCount; entry 0 unused
  uint16_t LabelCount = 0;
};

// The observer: the first place of the last refresh (or the home location).
struct HereLocation {
  std::string name = "nowhere";  // at most 20 characters
  double lat_deg = 0, lon_deg = 0;
  double lat_rad = 0, lon_rad = 0;
  uint8_t zone = 0;
};

}  // namespace tvl::overlay
