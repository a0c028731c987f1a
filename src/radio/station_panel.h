#pragma once
// The station panel on an equi-azimuthal map: twenty text lines about the current station
// (times here, in UTC and at the station; zones, continent, DXCC and WAE entities, area;
// short-path and long-path bearings and distances from the map centre), a marker on the
// station and a bearing needle through the map centre.

#include <array>
#include <string>

#include "maps/map_info_lines.h"
#include "sky/zone_time_line.h"

namespace tvl {
namespace projection {
struct ProjectionState;
}
namespace sky {
struct DisplayUpdateState;
}
namespace video {
struct State;
}
namespace zones {
struct State;
}
}  // namespace tvl

namespace tvl::radio {

struct PrefixDatabase;
struct State;

inline constexpr int kPanelLines = 20;

// Width in characters, x in pixels (negative: right-aligned against the right edge), y in
// rows (negative: counted from the bottom).
struct PanelLineLayout {
  int width = 0, x = 0, y = 0;
};
using PanelLayout = std::array<PanelLineLayout, kPanelLines>;
inline constexpr PanelLayout kInitialPanelLayout{{
    {17, 2, 15}, {34, 2, -2},  {32, 2, -3},  {20, 2, 12},  {36, 2, -1},  // lines 1-5
    {23, 2, 7},  {22, 2, 8},   {32, 2, 2},   {34, 2, 0},   {26, 2, 4},   // lines 6-10
    {25, 2, 5},  {33, 2, 1},   {16, 2, 16},  {17, 2, 17},  {16, 2, 18},  // lines 11-15
    {16, 2, 19}, {19, -1, -1}, {14, -1, -2}, {11, -1, -3}, {10, -1, -4},
}};

using PanelText = std::array<std::string, kPanelLines>;

// Bearing (5 characters and the degree sign), distance in km (6), distance times the mile
// factor (6), back bearing (5 and the degree sign): 24 characters of whole numbers.
std::string PathString(double bearing_deg, double distance_km, double back_bearing_deg,
                       double mile_factor);

// What the lines are made of.
struct StationFacts {
  std::string here_time, utc_time;  // zone time lines of the local zone and of "GMT"
  std::string call;                 // empty: no station
  int entity = 0;
  std::string station_time;  // the time line of the station's zone
  double centre_lat_deg = 0, centre_lon_deg = 0;
  double mile_factor = 0.621371192237334;
  std::string unit = "mi";
  maps::InfoLines header;  // the map's four header lines
};

// The twenty lines for the facts; `db` names the entity's texts.
PanelText BuildStationLines(const StationFacts& facts, const PrefixDatabase& db);

// The station's time zone: the zone table entry named by the entity's zone text (0, "GMT",
// when there is none).
int StationZone(const State& radio, const zones::State& zones);

// What the panel draws with: the radio state (call, entity, layout, marker), the frame
// buffer, the map's projection and information lines, the sun and moon symbols (taken off
// while the marker moves), and the zone clocks (the zone table, the clock, the text
// background and the distance unit among the display extras).
struct StationPanelParts {
  State& radio;
  video::State& video;
  projection::ProjectionState& projection;
  const maps::InfoLines& info_lines;
  sky::DisplayUpdateState& symbols;
  sky::ZoneClockParts clocks;
};

// Builds and draws the panel, then the marker and the needle (only when the station moved).
void DrawStationPanel(const StationPanelParts& parts);

// After a full redraw: the marker is no longer on the screen; on an equi-azimuthal map with
// the radio display on, the centre is marked and the current call looked up.
void StationAfterRefresh(State& radio, video::State& video,
                         const projection::ProjectionState& projection);

// Looks the current call sign up (entity 0 without a call).
void LookUpStation(State& radio);

}  // namespace tvl::radio
