#pragma once
// The map label: the map number and title written on the map when `map label shown`, at
// the `map label position` of the working settings.

#include <cstddef>
#include <string>

namespace tvl::settings {
struct DisplaySettings;
}
namespace tvl::video {
struct State;
}

namespace tvl::maps {

struct State;

// Map number in decimal, a blank and the title, at most 30 characters.
std::string MapLabelText(int map_number, const std::string& title);

// Where a label of `length` characters (8 pixels each) goes: x if positive, MaxX - 8 *
// length + x if negative, centred if 0; y if positive, MaxY + y if negative, MaxY div 2 if 0.
struct LabelPoint {
  int x = 0, y = 0;
};
LabelPoint MapLabelPoint(int x, int y, size_t length, int max_x, int max_y);

// Draws the label when `map label shown`; colours go back to 15 afterwards.
void DrawMapLabel(const State& m, const settings::DisplaySettings& w, video::State& v);

}  // namespace tvl::maps
