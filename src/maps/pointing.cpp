/*
 * Runs three interactive pointer modes over the current map. PointingSelect steps through the map
 * index to maps that contain a chosen place. MeasurePoints shows the positions of three points,
 * with distances or bearings between each pair. MeasureLine draws a line from an anchor to the
 * pointer and shows its length. Each mode loops on PollPointer and reads its flag bits as commands
 * until kFinish or an exit condition. On leaving, each mode restores the saved palette and clears
 * sys.core.screen_current.
 */
#include "maps/pointing.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/system.h"
#include "maps/load_map.h"
#include "maps/map_index.h"
#include "maps/map_lists.h"
#include "maps/toolbar.h"
#include "maps/zoom.h"
#include "projection/format_angle.h"
#include "projection/great_circle.h"
#include "projection/project.h"
#include "video/display.h"
#include "video/lines.h"
#include "video/mouse.h"
#include "video/palette.h"
#include "video/planes.h"
#include "video/polled_pointer.h"
#include "video/shapes.h"
#include "video/spans.h"
#include "video/text.h"

namespace tvl::maps {

namespace {

constexpr std::array<uint8_t, 17> kPointingPalette{4,  9, 2,  18, 0,  62, 0,  63, 0,
                                                   62, 0, 60, 0,  62, 0,  63, 0};
constexpr std::array<uint8_t, 17> kLinePalette{60, 9,  2,  18, 0,  62, 0,  63, 63,
                                               63, 63, 63, 63, 63, 63, 63, 0};
// Pointer flags of the pointing modes.
constexpr uint16_t kNext = 1, kPrevious = 2, kFinish = 4, kAnchor = 8, kFirst = 16, kLast = 32,
                   kDecimal = 64, kSexagesimal = 128;
constexpr uint8_t kDecimalFormat = 165;  // width 10, 5 decimals, the tenth character blank

// snprintf right-justifies the value to `width` with `decimals` places, so Fixed(42.0, 7, 1) gives
// "   42.0". Text wider than `width` is not cut.
std::string Fixed(double value, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

// The measuring modes draw on the map without the day/night layer: plane 3 is theirs.
void PrepareMeasuring(System& sys) {
  video::State& v = sys.video;
  v.normal_map_display = false;
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 2);
  // The 8 here is the same plane-3 mask that MeasureLine draws its lines with.
  video::FillPlanes(v, 0, 8, video::kReplace);
  video::DetectMouse(sys.video, sys.pc, sys.commands.program);
  int dx = 0, dy = 0;
  sys.pc.MouseMotion(dx, dy);  // motion and clicks from before the mode
  // Clicks made before the mode are cleared, so they do not count as commands inside it.
  v.mouse.click_buttons = 0;
}

// Fills rows top..bottom, columns 1..MaxX - 1, in `colour` on all planes.
void ClearRows(video::State& v, int top, int bottom, uint8_t colour) {
  v.PlaneMask = 15;
  v.RasterOp = video::kReplace;
  v.FgColour = colour;
  // Rows start no lower than 0 and stop at MaxY, so any range given by a caller is kept on the
  // screen.
  for (int y = std::max(top, 0); y <= bottom && y <= v.MaxY; ++y)
    video::DrawSpan(v, 1, y, v.MaxX - 1);
}

void Text(video::State& v, int x, int y, uint8_t fg, int bg, const std::string& text) {
  v.PlaneMask = 15;
  v.RasterOp = video::kReplace;
  v.FgColour = fg;
  v.BgColour = static_cast<uint8_t>(bg);
  video::DrawText(v, x, y, text);
}

uint32_t Ticks(System& sys) {
  return sys.pc.Ticks();
}

bool OnScreen(const video::State& v, const projection::ScreenPoint& p) {
  // The bounds are inclusive: MaxX and MaxY themselves count as on screen.
  return p.x >= 0 && p.y >= 0 && p.x <= v.MaxX && p.y <= v.MaxY;
}

}  // namespace

void PointingSelect(System& sys) {
  video::State& v = sys.video;
  if (sys.commands.program.zoom_build) {
    video::EnterGraphics(sys.video, sys.pc, sys.commands.program);
    video::SetPalette(v, kPointingPalette);
  }
  // Index entries are numbered 1 to `usable`. A result of 0 disables stepping.
  const int usable = LoadMapIndex(sys);
  LoadMap(sys);
  int dx = 0, dy = 0;
  sys.pc.MouseMotion(dx, dy);  // motion from before the mode does not count

  const video::Palette saved = v.palette;
  video::SetPalette(v, kPointingPalette);
  const MapIndex& index = sys.maps.index;
  int position = 0;
  // The step position starts at the index entry of the current map. When several entries carry
  // that number the last one wins, and when none does, entry 1 is used.
  for (int k = 1; k <= usable; ++k) {
    if (index.entries[k].number == sys.maps.current_map) position = k;
  }
  if (position == 0) position = 1;
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 2);
  v.FgColour = 15;
  v.BgColour = static_cast<uint8_t>(sys.commands.extras.text_background);

  double lat = sys.overlay.here.lat_deg, lon = sys.overlay.here.lon_deg;
  projection::ScreenPoint at = projection::project(sys.proj.current, lat, lon);
  int x = at.x, y = at.y;
  video::MoveBlinkingPointer(sys.video, x, y, sys.pc.Ticks());

  uint16_t flags = 0;
  bool search_on = false;
  int searched_on = 0;  // passes in a row that searched on without reading the pointer
  for (;;) {
    if (!search_on) {
      const int old_x = x, old_y = y;
      flags = video::PollPointer(sys.video, sys.pc, sys.InputWait(), x, y);
      if (flags & kFinish) break;
      // The place is taken from the pointer only when a step command arrives with the pointer
      // moved. Otherwise the last place is kept, so repeated Next presses walk through every map
      // that shows it.
      if ((flags & (kNext | kPrevious | kFirst | kLast)) && (x != old_x || y != old_y)) {
        const projection::GeoPoint g = projection::unproject(sys.proj.current, x, y);
        lat = g.lat;
        lon = g.lon;
      }
    }
    search_on = false;
    // Without a step command, or with an empty index, the loop just polls again.
    if (!(flags & (kNext | kPrevious | kFirst | kLast)) || usable == 0) continue;
    // At most one full round of the index is tried, wrapping at both ends. First and Last jump to
    // an end and then turn into Next or Previous, so the search goes on from there. With usable =
    // 5, Last tries entries 5, 4, 3 and so on. When no entry holds the place, Next ends back where
    // it started.
    for (int tries = 0; tries < usable; ++tries) {
      if (flags & kFirst) {
        position = 1;
        flags = kNext;
      } else if (flags & kLast) {
        position = usable;
        flags = kPrevious;
      } else if (flags & kNext) {
        ++position;
      } else {
        --position;
      }
      if (position > usable) position = 1;
      if (position < 1) position = usable;
      if (LocationInMap(index.entries[position], lat, lon, true)) break;
    }
    sys.maps.current_map = index.entries[position].number;
    // The blinking pointer is hidden before LoadMap changes the screen, and it is redrawn at the
    // place's new screen position.
    video::HideBlinkingPointer(v);
    LoadMap(sys);
    at = projection::project(sys.proj.current, lat, lon);
    // A map that does not show the place: the next pass searches on from it, but after a
    // whole round of the index the pointer is read again, so that the mode can be left.
    search_on = !OnScreen(v, at) && ++searched_on < usable;
    // With usable = 3, two off-screen maps in a row each trigger another search. On the third,
    // ++searched_on reaches 3 and the pointer is read again.
    if (!search_on) searched_on = 0;
    x = at.x;
    y = at.y;
    video::MoveBlinkingPointer(sys.video, x, y, sys.pc.Ticks());
  }
  video::HideBlinkingPointer(v);
  video::SetPalette(v, saved);
  sys.core.screen_current = false;
}

}  // namespace tvl::maps

namespace tvl::maps {

PairTexts PairReadout(int i, double km, double bearing_ij, double bearing_ji, bool distances,
                      double unit_factor, const std::string& unit) {
  PairTexts t;
  // The "n" in the head is a placeholder: MeasurePoints writes the second point's digit over it.
  const std::string head = std::to_string(i) + "-n:";
  const std::string km_text = Fixed(km, 7, 1);
  if (distances) {
    t.first = head + km_text + " km/";
    t.second = Fixed(km * unit_factor, 7, 1) + " " + unit;
  } else {
    t.first = head + Fixed(bearing_ij, 5, 1) + "\xF8/";
    // The km text is cut to its first five characters, so "   42.0" becomes "   42".
    t.second = Fixed(bearing_ji, 5, 1) + "\xF8" + km_text.substr(0, 5) + "km";
  }
  return t;
}

std::string LineDistanceText(double km, double unit_factor, const std::string& unit) {
  // With unit_factor 0.5 and unit "u", 100 km reads as "  100.0 km/   50.0 u".
  return Fixed(km, 7, 1) + " km/" + Fixed(km * unit_factor, 7, 1) + " " + unit;
}

void MeasurePoints(System& sys) {
  video::State& v = sys.video;
  const settings::DisplayExtras& extras = sys.commands.extras;
  const int text_bg = extras.text_background;
  const int row_1 = sys.maps.text_row_1, row_2 = sys.maps.text_row_2;
  PrepareMeasuring(sys);
  const video::Palette saved = v.palette;
  // The mode starts in blink palette b, which matches blink_a = false.
  video::SetPalette(v, extras.blink_palette_b);
  bool blink_a = false;
  ClearRows(v, row_2, v.MaxY - 2, 8);

  struct Point {
    double lat = 0, lon = 0;
    bool changed = true;
  };
  // Index 0 is unused. Points 1 and 2 are set by command and point 3 follows the pointer. Each
  // takes one of the overlay's first places when there is one, and stays at 0,0 otherwise.
  std::array<Point, 4> p{};  // points 1..3
  const overlay::State& o = sys.overlay;
  for (int n = 1; n <= 3; ++n) {
    if (n <= o.first_place_count) {
      p[n].lat = o.first_places[static_cast<size_t>(n - 1)].lat_deg;
      p[n].lon = o.first_places[static_cast<size_t>(n - 1)].lon_deg;
    }
  }
  // Only points 1 and 2 get markers, in colours 10 and 12 (8 + 2n). Index 0 of both arrays is
  // unused.
  std::array<video::ShapeBackground, 3> under{};  // markers 1 and 2
  std::array<projection::ScreenPoint, 3> marked{};
  auto draw_markers = [&] {
    for (int n = 1; n <= 2; ++n) {
      marked[n] = projection::project(sys.proj.current, p[n].lat, p[n].lon);
      video::SaveAndDrawMarker(v, under[n], marked[n].x, marked[n].y,
                               static_cast<uint8_t>(8 + 2 * n));
    }
  };
  auto erase_markers = [&] {
    // Markers are restored in the reverse of their drawing order. Marker 2 may have saved marker 1
    // in its background, so putting marker 1's background back last leaves no trace.
    for (int n = 2; n >= 1; --n) video::RestoreShapeAll(v, under[n], marked[n].x, marked[n].y);
  };
  draw_markers();
  const projection::ScreenPoint start = projection::project(sys.proj.current, p[3].lat, p[3].lon);
  int x = start.x, y = start.y;
  v.polled.follows = false;
  video::MoveBlinkingPointer(sys.video, x, y, sys.pc.Ticks());

  bool distances = sys.maps.distance_mode;
  bool decimal = sys.maps.decimal_angles;
  uint32_t last_tick = Ticks(sys);
  uint32_t still_ticks = 0;
  for (;;) {
    const int old_x = x, old_y = y;
    const uint16_t flags = video::PollPointer(sys.video, sys.pc, sys.InputWait(), x, y);
    if (flags & kFinish) break;
    const uint32_t now = Ticks(sys);
    // still_ticks adds up the ticks while the pointer stays put and drops to 0 on any move. The
    // read-outs are only rewritten once the pointer has rested more than 3 ticks.
    still_ticks = (x == old_x && y == old_y) ? still_ticks + (now - last_tick) : 0;
    last_tick = now;

    const bool was_distances = distances, was_decimal = decimal;
    // First switches to bearings, Last to distances, and Decimal and Sexagesimal set the angle
    // format. Any change marks all three points, so every read-out is rewritten in the new form.
    if (flags & kFirst) distances = false;
    if (flags & kLast) distances = true;
    if (flags & kDecimal) decimal = true;
    if (flags & kSexagesimal) decimal = false;

    video::HideBlinkingPointer(v);
    const projection::GeoPoint here = projection::unproject(sys.proj.current, x, y);
    const bool moved = x != old_x || y != old_y;
    if (moved) p[3] = {here.lat, here.lon, true};
    if (flags & (kNext | kPrevious)) {
      erase_markers();
      // Next places point 1 and Previous places point 2 at the pointer. Both markers are erased
      // first and redrawn from the updated points.
      if (flags & kNext) p[1] = {here.lat, here.lon, true};
      if (flags & kPrevious) p[2] = {here.lat, here.lon, true};
      draw_markers();
    }
    if (distances != was_distances || decimal != was_decimal) {
      for (int n = 1; n <= 3; ++n) p[n].changed = true;
    }

    if (still_ticks > 3 && (p[1].changed || p[2].changed || p[3].changed)) {
      const uint8_t format = decimal ? kDecimalFormat : 0;
      for (int n = 1; n <= 3; ++n) {
        if (!p[n].changed) continue;
        // Point columns start at x 12, 222 and 432 (n = 1, 2, 3), in colours 11, 13 and 15.
        // Latitude follows at +24, after the three 8-pixel characters of "n: ", and longitude at
        // +112.
        const int at = 210 * n - 198;
        const auto colour = static_cast<uint8_t>(2 * n + 9);
        Text(v, at, row_1, colour, text_bg, std::to_string(n) + ": ");
        Text(v, at + 24, row_1, colour, text_bg,
             projection::format_angle(p[n].lat, format, projection::kLatitudeKind));
        Text(v, at + 112, row_1, colour, text_bg,
             projection::format_angle(p[n].lon, format, projection::kLongitudeKind));
      }
      constexpr std::array<std::array<int, 2>, 3> kPairs{{{1, 2}, {1, 3}, {2, 3}}};
      for (const auto& [i, j] : kPairs) {
        if (!p[i].changed && !p[j].changed) continue;
        const projection::GreatCircle g =
            projection::great_circle(p[i].lat, p[i].lon, p[j].lat, p[j].lon);
        const PairTexts t = PairReadout(i, g.distance_km, g.bearing_1_to_2, g.bearing_2_to_1,
                                        distances, extras.distance_factor, extras.distance_unit);
        // Pair (1,2) starts at x 12, (1,3) at 222 and (2,3) at 432, under the columns of the point
        // lines. Each pair is drawn in the colour of its first point.
        const int at = 210 * (i + j) - 618;
        const auto colour = static_cast<uint8_t>(2 * i + 9);
        const int cell = 8;  // the read-outs are written in an 8-pixel-wide font
        Text(v, at, row_2, colour, text_bg, t.first);
        Text(v, at + cell * static_cast<int>(t.first.size()), row_2, colour, text_bg, t.second);
        // x +16 is the third character of the head, its "n". The second point's digit is written
        // over it in that point's colour.
        Text(v, at + 16, row_2, static_cast<uint8_t>(2 * j + 9), text_bg, std::to_string(j));
      }
      // Every point's changed mark is cleared only after the redraw, so moves made during the wait
      // are shown together once the pointer rests.
      for (int n = 1; n <= 3; ++n) p[n].changed = false;
    }

    // Markers and read-outs in colours 10 to 15 blink with bit 2 of the tick count.
    const bool phase_a = (Ticks(sys) & 4) != 0;
    if (phase_a != blink_a) {
      blink_a = phase_a;
      video::SetPalette(v, phase_a ? extras.blink_palette_a : extras.blink_palette_b);
    }
    video::MoveBlinkingPointer(sys.video, x, y, sys.pc.Ticks());
  }
  video::HideBlinkingPointer(v);
  erase_markers();
  v.polled.follows = true;
  // The chosen read-out modes are kept in sys.maps for the next time the mode is entered.
  sys.maps.distance_mode = distances;
  sys.maps.decimal_angles = decimal;
  sys.core.screen_current = false;
  video::SetPalette(v, saved);
}

void MeasureLine(System& sys) {
  video::State& v = sys.video;
  const settings::DisplayExtras& extras = sys.commands.extras;
  const int text_bg = extras.text_background;
  const int row_1 = sys.maps.text_row_1;
  HideToolbar(v, sys.maps);
  v.polled.enter_as_i = true;
  PrepareMeasuring(sys);
  const video::Palette saved = v.palette;
  video::SetPalette(v, kLinePalette);
  video::HidePointer(sys.video);
  ClearRows(v, row_1, v.MaxY - 2, 4);
  // The line-mode button at the right end of the band ends the mode when pointed at.
  ToolbarRequest button;
  button.line_mode = true;
  ShowToolbar(v, sys.maps, button);
  // The exit button covers the top 50 rows right of this x. With picture_offset 2 its left edge is
  // 612.
  const int button_left = 596 + 8 * sys.maps.picture_offset;

  // The anchor and the pointer both start at the screen centre, so the first line has zero length.
  int ax = v.MaxX / 2, ay = v.MaxY / 2;
  projection::GeoPoint p1 = projection::unproject(sys.proj.current, ax, ay);
  int x = ax, y = ay;  // the pointer starts on the anchor
  projection::GeoPoint p2 = p1;
  v.polled.follows = false;
  video::MoveBlinkingPointer(sys.video, x, y, sys.pc.Ticks());

  video::ShapeBackground under{};
  projection::ScreenPoint marker{static_cast<int16_t>(ax), static_cast<int16_t>(ay)};
  bool marker_drawn = false;
  int line_x = ax, line_y = ay, line_ax = ax, line_ay = ay;
  bool first = true;
  for (;;) {
    const int old_x = x, old_y = y, old_ax = ax, old_ay = ay;
    // The first pass does not poll. It draws the starting line, marker and both read-outs, since
    // every change mark starts true.
    const uint16_t flags = first ? 0 : video::PollPointer(sys.video, sys.pc, sys.InputWait(), x, y);
    const projection::GeoPoint here = projection::unproject(sys.proj.current, x, y);
    bool changed_1 = first, changed_2 = first || x != old_x || y != old_y;
    // Any click command moves the anchor to the pointer, Finish included, so the final click also
    // sets point 1.
    if (flags & (kNext | kPrevious | kFinish | kAnchor)) {
      ax = x;
      ay = y;
      p1 = here;
      changed_1 = true;
    }
    p2 = here;
    const bool moved = first || changed_2 || ax != old_ax || ay != old_ay;
    first = false;
    video::HideBlinkingPointer(v);
    if (moved) {
      // The marker's background is put back before the old line is erased, and it is saved again
      // after the new line is drawn. Restoring it later therefore keeps the line intact.
      if (marker_drawn) video::RestoreShapeAll(v, under, marker.x, marker.y);
      // Only plane 3 is written. The old line is cleared with colour 0 and the new one set with
      // colour 8, so the map's pixels in planes 0 to 2 stay as they are.
      v.PlaneMask = 8;
      v.RasterOp = video::kReplace;
      v.FgColour = 0;
      video::DrawLine(v, line_ax, line_ay, line_x, line_y);
      v.FgColour = 8;
      video::DrawLine(v, ax, ay, x, y);
      line_ax = ax;
      line_ay = ay;
      line_x = x;
      line_y = y;
      marker = {static_cast<int16_t>(ax), static_cast<int16_t>(ay)};
      video::SaveAndDrawMarker(v, under, ax, ay, 15);
      marker_drawn = true;
      const projection::GeoPoint* points[] = {&p1, &p2};
      const bool changed[] = {changed_1, changed_2};
      for (int n = 1; n <= 2; ++n) {
        if (!changed[n - 1]) continue;
        // Point 1 goes at x 8 in colour 0 and point 2 at x 368 in colour 5, with longitude 88
        // pixels after latitude. The distance sits at x 200 in colour 15.
        const int at = 360 * n - 352;
        const auto colour = static_cast<uint8_t>(n == 1 ? 0 : 5);
        Text(v, at, row_1, colour, text_bg,
             projection::format_angle(points[n - 1]->lat, 0, projection::kLatitudeKind));
        Text(v, at + 88, row_1, colour, text_bg,
             projection::format_angle(points[n - 1]->lon, 0, projection::kLongitudeKind));
      }
      const double km = projection::great_circle(p1.lat, p1.lon, p2.lat, p2.lon).distance_km;
      Text(v, 200, row_1, 15, text_bg,
           LineDistanceText(km, extras.distance_factor, extras.distance_unit));
    }
    video::MoveBlinkingPointer(sys.video, x, y, sys.pc.Ticks());
    // The pointer is redrawn before the exit test, so leaving over the button still hides it
    // afterwards.
    if ((flags & kFinish) || (y <= 49 && x > button_left)) break;
  }
  video::HideBlinkingPointer(v);
  if (marker_drawn) video::RestoreShapeAll(v, under, marker.x, marker.y);
  // The button lies outside the band the toolbar saves: the refresh draws over it.
  ForgetToolbar(sys.maps);
  while (sys.pc.KeyWaiting()) sys.pc.ReadKey();
  v.polled.follows = true;
  v.polled.enter_as_i = false;
  sys.core.screen_current = false;
  video::SetPalette(v, saved);
  v.mouse.drawn_x = -1;
  v.mouse.drawn_y = -1;
}

}  // namespace tvl::maps
