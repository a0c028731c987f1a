#pragma once
// The pointing modes. Map selection by pointing: the user points at a place and steps
// through the indexed maps that hold it (towards smaller maps, larger maps, the largest or
// the smallest), each shown at once, until the finish key or button. Measuring: three
// points with their positions and the great-circle distances (or bearings) between them,
// or a rubber line from an anchor with the distance along it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tvl {
namespace platform {
class Platform;
}
namespace projection {
struct ProjectionState;
}
namespace settings {
struct DisplayExtras;
}
namespace video {
struct State;
}
}  // namespace tvl

namespace tvl::maps {

struct State;

// A place of the last refresh the modes start from (degrees, north and east positive).
struct StartPlace {
  double lat_deg = 0, lon_deg = 0;
};

// What the pointing modes work with: the map state, the frame buffer, the platform (ticks,
// mouse motion, keys), the projection of the map shown, the display extras (palettes, text
// background, distance unit), `zoom build`, the places of the last refresh they start from
// (the observer; the first three places), and from the rooms above them: the video layer's
// screen switch, mode set and mouse (detection, the pointer hidden, polled and moved), the
// map loader and the index as the refresh uses them, and the driver's full refresh.
struct PointingParts {
  State& maps;
  video::State& video;
  platform::Platform& pc;
  projection::ProjectionState& projection;
  const settings::DisplayExtras& extras;
  bool zoom_build = false;
  StartPlace here;
  std::array<StartPlace, 3> first_places{};
  int first_place_count = 0;
  std::function<void(int kind)> switch_screen;
  std::function<void()> enter_graphics;
  std::function<void()> detect_mouse;
  std::function<void()> hide_pointer;
  std::function<uint16_t(int& x, int& y)> poll_pointer;
  std::function<void(int x, int y)> move_blinking_pointer;
  std::function<int()> load_map_index;
  std::function<void()> load_map;
  std::function<void()> request_refresh;
};

void PointingSelect(const PointingParts& parts);
// Three points: 1 and 2 marked where the next and previous buttons set them, 3 under the
// pointer; the read-outs at the bottom are written once the pointer has rested.
void MeasurePoints(const PointingParts& parts);
// A line on the shading plane from the anchor (the screen centre, moved by any button) to
// the pointer, with both positions and the distance; ends on the finish flag or at the
// line-mode button.
void MeasureLine(const PointingParts& parts);

// The read-out texts of the three-point mode for the pair (i, j): `first` and `second`
// drawn one after the other (the letter n of "-n:" is then overwritten by j).
struct PairTexts {
  std::string first, second;
};
PairTexts PairReadout(int i, double km, double bearing_ij, double bearing_ji, bool distances,
                      double unit_factor, const std::string& unit);
// The line mode's distance text: kilometres, then the unit.
std::string LineDistanceText(double km, double unit_factor, const std::string& unit);

}  // namespace tvl::maps
