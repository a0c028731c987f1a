// The station panel, in two stages: the lines are built from the station's facts (the
// database record, the great circle from the map centre, the zone times), then drawn at their
// layout places in the panel font; the marker and the needle follow, taken away first when
// the station moved. The sun and moon symbols are lifted around the map drawing.

#include "radio/station_panel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "astro/state.h"
#include "projection/great_circle.h"
#include "projection/project.h"
#include "projection/projection_state.h"
#include "radio/prefix_database.h"
#include "radio/state.h"
#include "settings/display_settings.h"
#include "sky/display_update_state.h"
#include "sky/symbols_visibility.h"
#include "sky/zone_time_line.h"
#include "video/lines.h"
#include "video/recorded_lines.h"
#include "video/shapes.h"
#include "video/state.h"
#include "video/text.h"
#include "zones/state.h"
#include "zones/zone_table.h"

namespace tvl::radio {

namespace {

// Builds the station panel's twenty lines and draws them, then keeps a marker and a three-line
// needle on the map. DrawStationPanel gathers StationFacts from the clocks, the projection and the
// radio state, passes them to BuildStationLines, and writes each laid-out line. What it puts on
// the map is remembered in radio.marker, so that the next call can undo the needle lines and
// restore the marker background before drawing at a new place. StationAfterRefresh clears
// marker.drawn after a full redraw, so nothing stale is restored.
constexpr char kDegree = '\xF8';
constexpr int kTextPlanes = 7;
constexpr int kMarkerColour = 15;
constexpr int kNeedleColour = 5;
constexpr int kShortPathColour = 7;
constexpr int kCentreMarkColour = 7;

// Round to the nearest whole number, halves to the even neighbour.
long Whole(double value) {
  return std::lrint(value);
}

// Turns a bearing around within 0 to 360; 30 gives 210 and 200 gives 20. The long path leaves and
// arrives opposite to the short path.
double Opposite(double bearing_deg) {
  return bearing_deg < 180 ? bearing_deg + 180 : bearing_deg - 180;
}

// A label's text, or nothing when the text is empty or "0".
std::string Labelled(const char* label, const std::string& text) {
  if (text.empty() || text == "0") return {};
  return std::string(label) + ": " + text;
}

// Cuts the text to the line width and pads it with spaces, so a shorter line covers all of the old
// text; a right-aligned line (negative x) pads on the left, so width 5 and "abc" give "  abc".
std::string Fit(std::string text, const PanelLineLayout& l) {
  const size_t w = static_cast<size_t>(l.width);
  if (text.size() > w) text.resize(w);
  if (l.x < 0) return std::string(w - text.size(), ' ') + text;
  return text + std::string(w - text.size(), ' ');
}

}  // namespace

std::string PathString(double bearing_deg, double distance_km, double back_bearing_deg,
                       double mile_factor) {
  char text[80];
  // Fields start at 0, 6, 12 and 18, which the panel's substr calls depend on; for example,
  // bearing 45.4, 1234.6 km, factor 0.621371 and back bearing 226 give "   45°  1235   767  226°".
  std::snprintf(text, sizeof text, "%5ld%c%6ld%6ld%5ld%c", Whole(bearing_deg), kDegree,
                Whole(distance_km), Whole(distance_km * mile_factor), Whole(back_bearing_deg),
                kDegree);
  return text;
}

PanelText BuildStationLines(const StationFacts& f, const PrefixDatabase& db) {
  PanelText lines;
  // Header lines fill slots 16 upward from the last one down, and empty ones are skipped, so the
  // non-empty ones pack from 16 and end at 19 at most.
  int next = 16;
  for (int h = 3; h >= 0; --h) {
    if (!f.header[static_cast<size_t>(h)].empty())
      lines[static_cast<size_t>(next++)] = f.header[static_cast<size_t>(h)];
  }
  lines[1] = "Here: " + f.here_time;
  lines[2] = " UTC: " + f.utc_time;
  // Without a call only the two clock lines are set; without an entity there are no station or
  // path lines either.
  if (f.call.empty()) return lines;
  lines[3] = "Call: " + f.call;
  const EntityRecord* e = Entity(db, f.entity);
  if (!e) return lines;
  lines[4] = "Mark: " + f.station_time;
  lines[5] = Labelled("  CQ", PoolString(db, e->cq));
  lines[6] = Labelled(" ITU", PoolString(db, e->itu));
  lines[7] = Labelled("Cont", PoolString(db, e->continent));
  lines[9] = Labelled("Area", PoolString(db, e->area));
  lines[10] = Labelled("Mark", PoolString(db, e->mark));
  // A DXCC or WAE prefix is searched again, and the matching record's area name is appended; with
  // no match the line keeps only the prefix.
  auto named = [&](const char* label, uint16_t prefix_ref) {
    const std::string prefix = PoolString(db, prefix_ref);
    std::string line = Labelled(label, prefix);
    if (line.empty()) return line;
    if (const EntityRecord* named_entity = Entity(db, FindEntity(db, prefix).entity))
      line += ": " + PoolString(db, named_entity->area);
    return line;
  };
  lines[8] = named("DXCC", e->dxcc);
  lines[11] = named(" WAE", e->wae);

  const projection::GreatCircle gc = projection::great_circle(f.centre_lat_deg, f.centre_lon_deg,
                                                              e->latitude_deg, e->longitude_deg);
  const double b = gc.bearing_1_to_2, r = gc.bearing_2_to_1, d = gc.distance_km;
  const std::string s = PathString(b, d, r, f.mile_factor);
  // The long path uses the opposite bearings and the rest of the circle's length.
  const std::string l =
      PathString(Opposite(b), projection::kLongPathCircleKm - d, Opposite(r), f.mile_factor);
  lines[0] = "     short  long";
  // Each line joins the short and the long field: bearing, back bearing, distance times the mile
  // factor, then kilometres.
  lines[12] = "to: " + s.substr(0, 6) + l.substr(0, 6);
  lines[13] = "fm: " + s.substr(18, 6) + l.substr(18, 6);
  lines[14] = f.unit + ": " + s.substr(12, 6) + l.substr(12, 6);
  lines[15] = "km: " + s.substr(6, 6) + l.substr(6, 6);
  return lines;
}

int StationZone(const State& radio, const zones::State& zones) {
  const EntityRecord* e = Entity(radio.database, radio.entity);
  if (!e) return 0;
  const int found = zones::FindZone(zones, PoolString(radio.database, e->zone));
  // A missing zone falls back to entry 0, so the zone table is never indexed with a negative
  // number.
  return found > 0 ? found : 0;
}

void LookUpStation(State& radio) {
  radio.entity = radio.call_sign.empty() ? 0 : LookUpCall(radio.database, radio.call_sign);
}

void StationAfterRefresh(State& radio, video::State& video,
                         const projection::ProjectionState& projection) {
  // Cleared before the early return, because the full redraw wiped the marker whatever the display
  // mode.
  radio.marker.drawn = false;
  if (!radio.radio_display || projection.projection != projection::kEquiAzimuthal) return;
  video::ShapeBackground unused{};
  // The centre mark's background is thrown away, so the mark is never taken off.
  video::SaveAndDrawShape(video, unused, video::kMarkerShape, projection.equi_azimuthal.cx, projection.equi_azimuthal.cy,
                          kCentreMarkColour);
  if (!radio.call_sign.empty()) LookUpStation(radio);
}

void DrawStationPanel(const StationPanelParts& parts) {
  video::State& v = parts.video;
  State& radio = parts.radio;
  projection::ProjectionState& ps = parts.projection;
  const sky::ZoneClockParts& clocks = parts.clocks;
  const zones::State& zones = clocks.zones;
  const settings::DisplayExtras& extras = clocks.extras;
  const int saved_font = v.FontSlot;

  // 1. Font and colours.
  const bool small = v.MaxY <= 390;
  // Screens no taller than 390 pixels get font slot 2 with 8-pixel rows; others get slot 0 with
  // 14.
  v.FontSlot = small ? 2 : 0;
  const int h = small ? 8 : 14;
  v.PlaneMask = kTextPlanes;
  v.BgColour = static_cast<uint8_t>(extras.text_background);
  v.FgColour = 15;

  // 2-4. The lines.
  if (radio.call_sign.empty()) radio.entity = 0;
  StationFacts f;
  const astro::DayNumber ut = clocks.astro.universal_time;
  f.here_time = sky::zone_time_line(clocks, ut, zones.local_zone(), false, 0);
  f.utc_time = sky::zone_time_line(
      clocks, ut, zones.table[static_cast<size_t>(zones::FindZone(zones, "GMT"))], false, 0);
  f.call = radio.call_sign;
  f.entity = radio.entity;
  f.station_time = sky::zone_time_line(
      clocks, ut, zones.table[static_cast<size_t>(StationZone(radio, zones))], false, 0);
  f.centre_lat_deg = ps.equi_azimuthal.lat0_deg;
  f.centre_lon_deg = ps.equi_azimuthal.long0_deg;
  f.mile_factor = extras.distance_factor;
  f.unit = extras.distance_unit;
  f.header = parts.info_lines;
  const PanelText lines = BuildStationLines(f, radio.database);
  const EntityRecord* e = Entity(radio.database, radio.entity);
  // Every point of an equi-azimuthal map has a position; a station without an entity has none.
  projection::ScreenPoint at;
  const bool placed = e && projection::ProjectInto(ps, e->latitude_deg, e->longitude_deg, at);

  // 5. Every line with a width, also an empty one, so that old text is wiped.
  for (size_t n = 0; n < lines.size(); ++n) {
    const PanelLineLayout& l = radio.layout[n];
    if (l.width <= 0) continue;
    // A right-aligned line ends at the right edge, assuming 8-pixel characters: width 19, x -1 and
    // MaxX 639 give 486. A negative y counts rows up from MaxY: y -1, h 14 and MaxY 479 give 464.
    const int x = l.x < 0 ? l.x + v.MaxX - 8 * l.width : l.x;
    const int y = l.y >= 0 ? l.y * h + 2 : v.MaxY + l.y * h - 1;
    video::DrawText(v, x, y, Fit(lines[n], l));
  }
  v.FontSlot = static_cast<uint8_t>(saved_font);

  // Marker and needle: untouched while the station stays where it is.
  MarkerState& m = radio.marker;
  // Skipped only when the station projects to the pixel it was drawn at.
  if (placed && m.drawn && at.x == m.x && at.y == m.y) return;
  if (m.drawn) {
    sky::hide_symbols(parts.symbols, v);
    v.PlaneMask = kTextPlanes;
    // The lines are undone in the reverse order of drawing, so pixels that several lines crossed
    // get back what lay under the first one.
    video::RestoreLine(v, m.needle[2]);
    video::RestoreLine(v, m.needle[1]);
    video::RestoreLine(v, m.needle[0]);
    video::RestoreShapeAll(v, m.background, m.x, m.y);
    m.drawn = false;
    sky::show_symbols(parts.symbols, v);
  }
  // An entity at latitude and longitude 0 gets no marker or needle.
  if (!e || (e->latitude_deg == 0 && e->longitude_deg == 0)) return;
  sky::hide_symbols(parts.symbols, v);
  m.x = at.x;
  m.y = at.y;
  video::SaveAndDrawShape(v, m.background, video::kMarkerShape, at.x, at.y, kMarkerColour);
  m.drawn = true;
  const double b = projection::great_circle(ps.equi_azimuthal.lat0_deg, ps.equi_azimuthal.long0_deg,
                                            e->latitude_deg, e->longitude_deg)
                       .bearing_1_to_2 *
                   std::numbers::pi / 180;
  const int cx = ps.equi_azimuthal.cx, cy = ps.equi_azimuthal.cy;
  // The point at this bearing on the map's outer ellipse, with rx and ry as radii; screen y grows
  // downward, hence the minus. A bearing of 90 gives dx = rx and dy = 0.
  const int dx = static_cast<int>(Whole(std::abs(ps.equi_azimuthal.rx) * std::sin(b)));
  const int dy = -static_cast<int>(Whole(std::abs(ps.equi_azimuthal.ry) * std::cos(b)));
  v.PlaneMask = kTextPlanes;
  // Each line drawn while recording goes into the undo record set just before it; the three
  // records are the ones the next panel restores. Recording is switched off afterwards so later
  // lines are not caught.
  v.RecordLines = true;
  v.UndoTarget = &m.needle[0];
  v.FgColour = kNeedleColour;
  video::DrawLine(v, cx + dx, cy + dy, cx, cy);
  v.UndoTarget = &m.needle[1];
  video::DrawLine(v, at.x, at.y, cx - dx, cy - dy);
  v.UndoTarget = &m.needle[2];
  v.FgColour = kShortPathColour;
  video::DrawLine(v, cx, cy, at.x, at.y);
  v.RecordLines = false;
  v.UndoTarget = nullptr;
  sky::show_symbols(parts.symbols, v);
}

}  // namespace tvl::radio
