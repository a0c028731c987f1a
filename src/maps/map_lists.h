#pragma once
// The map index as the program uses it (loaded or built once per run) and the two list
// screens on the text screen: the table of maps (number, title, extent, kind, centre) and
// the multi-column list of names. Both let the user pick the map to show.

#include <functional>
#include <string>

namespace tvl::platform {
class Platform;
}
namespace tvl::video {
struct State;
}

namespace tvl::maps {

struct MapIndex;
struct State;

// What the index loader and the list screens work with: the map state, the video state (the
// display class, whether graphics is on, the screen shown while the index is built), the
// platform (the text console and the keyboard), and from the rooms above: the video layer's
// mode sets (which reach the mouse), the driver's wait for input (it shows the screen and
// ends the program when asked to leave) and the driver's full refresh, asked for when a list
// was shown.
struct MapListParts {
  State& maps;
  video::State& video;
  platform::Platform& pc;
  std::function<void()> enter_text;
  std::function<void()> enter_graphics;
  std::function<void()> switch_to_text;
  std::function<void(int timeout_ms)> wait_for_input;
  std::function<void()> request_refresh;
};

// Loads, checks or builds the index (once per run) and returns the usable count. Building
// writes "Building map index, please wait..." on the text screen; a map file that cannot be
// read stops the program with the disk read error.
int LoadMapIndex(const MapListParts& parts);

// One row of the table screen for entry `entry` (without colour).
std::string TableRowText(const MapIndex& index, int entry);

// The table screen; Escape and Enter both take the highlighted map.
void MapTableList(const MapListParts& parts);

// The name screen (two or three columns); Enter takes the highlighted map, Escape keeps the
// current one. With 23 usable maps or fewer the table screen is shown instead.
void MapNameList(const MapListParts& parts);

// MAP alone: the heading and every usable map's table row written on the text console.
void WriteMapListing(const MapListParts& parts);

// RANDOM: a random map of the index other than the previous one, drawn with the program's
// random generator (`random_below(n)`: a number in 0 .. n-1).
void RandomMap(const MapListParts& parts, const std::function<int(int n)>& random_below);

}  // namespace tvl::maps
