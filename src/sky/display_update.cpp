// The display update, in its fourteen steps. Data flow: wait for the update tick and
// compose the clock; sun (and moon) at universal time; local-time line; day mask into the
// shading plane; symbol positions by projection, symbols moved on planes 0-2; panel texts
// laid out and drawn on planes 0-2; label clocks; the screen shown. Pending input is
// checked at the checkpoints after the wait, before the symbols, before the panel and after
// every label clock.

#include "sky/display_update.h"

#include <cmath>
#include <utility>

#include "astro/calendar.h"
#include "astro/clock.h"
#include "astro/sun_moon.h"
#include "core/system.h"
#include "projection/project.h"
#include "sky/day_mask.h"
#include "sky/panel.h"
#include "sky/shade_curved.h"
#include "sky/shade_rectangular.h"
#include "sky/shading_pass.h"
#include "sky/symbols.h"
#include "sky/symbols_visibility.h"
#include "sky/zone_time_line.h"
#include "video/display.h"
#include "video/draw_state.h"
#include "video/shapes.h"
#include "video/text.h"
#include "zones/pc_zone.h"
#include "zones/zone_table.h"

namespace tvl::sky {

namespace {

constexpr uint8_t kShadingPlane = 8;
constexpr uint8_t kTextPlanes = 7;
constexpr int kToneHz = 440;
constexpr size_t kTimeLineLimit = 80;
constexpr uint8_t kTransparent = 255;

// The symbol column at the map's edges: a point on the left edge (column 0) is drawn at
// column 1, one just past the right edge at MaxX. Nothing on the far side of the globe.
std::optional<projection::ScreenPoint> SymbolPosition(System& sys, double lat, double lon) {
  std::optional<projection::ScreenPoint> p = projection::Project(sys.proj.current, lat, lon);
  if (!p) return p;
  if (p->x == 0) p->x = 1;
  if (p->x == sys.video.MaxX + 1) p->x = sys.video.MaxX;
  return p;
}

bool OnScreen(const System& sys, std::optional<projection::ScreenPoint> p) {
  return p && p->x >= 0 && p->x <= sys.video.MaxX && p->y >= 0 && p->y <= sys.video.MaxY;
}

// Step 8: the sun symbol follows the sub-solar point.
void MoveSun(System& sys, std::optional<projection::ScreenPoint> p) {
  DisplayUpdateState& u = sys.sky.update;
  if (u.sun.drawn && p && p->x == u.sun.x && p->y == u.sun.y) return;
  u.moon.Erase(sys.video);
  u.sun.Erase(sys.video);
  if (!OnScreen(sys, p)) return;
  u.sun.Draw(sys.video, SunPicture(sys.video.state), p->x, p->y, kSunColour);
}

// Step 8: the moon symbol follows the sub-lunar point.
void MoveMoon(System& sys, std::optional<projection::ScreenPoint> p) {
  DisplayUpdateState& u = sys.sky.update;
  if (u.moon.drawn && p && p->x == u.moon.x && p->y == u.moon.y) return;
  u.moon.Erase(sys.video);
  if (!OnScreen(sys, p)) return;
  u.moon.Draw(sys.video, MoonPicture(u.moon_phase_index), p->x, p->y, kMoonColour);
}

// Steps 11 and 12: the text panel.
void DrawPanel(System& sys, bool station_panel, int line_height) {
  const auto& ws = sys.commands.working;
  const astro::SunMoon& sm = sys.astro.sun_moon;
  DisplayUpdateState& u = sys.sky.update;
  const uint8_t proj = sys.proj.current.projection;

  PanelInputs in;
  in.panel_mode = ws.panel_mode;
  in.moon_mode = ws.moon_mode;
  in.left_layout = proj == projection::kOrthographic || proj == projection::kEquiAzimuthal;
  in.station_panel = station_panel;
  in.display_state = sys.video.state;
  in.max_x = sys.video.MaxX;
  in.max_y = sys.video.MaxY;
  in.line_height = line_height;
  in.local_time_line = u.local_time_line;
  in.here_name = sys.overlay.here.name;
  in.sunrise_text = u.sunrise_text;
  in.sun_az_el = sun_az_el_text(sm.sun_azimuth, sm.sun_elevation);
  in.sun_lat_long = lat_long_text(sm.sun_declination, sm.sun_longitude);
  in.moon_phase = u.moon_phase_line;
  in.moon_lat_long = u.moon_lat_long;
  in.moon_az_el = u.moon_az_el;
  const PanelLayout layout = layout_panel(in);

  video::State& v = sys.video;
  v.PlaneMask = kTextPlanes;  // text never touches the shading plane
  v.BgColour = static_cast<uint8_t>(sys.commands.extras.text_background);
  v.FgColour = 15;
  for (const PanelText& t : layout.texts) video::DrawText(v, t.x, t.y, t.text);
  u.time_column = static_cast<int16_t>(layout.time_column);
  u.time_row = static_cast<int16_t>(layout.time_row);
}

// Step 13: the clocks beside place labels. Returns false when input is pending.
bool DrawLabelClocks(System& sys, const UpdateDriver& driver) {
  const auto& table = sys.overlay.label_table;
  const int count = std::min<int>(table.LabelCount, overlay::kMaxLabels);
  video::State& v = sys.video;
  for (int n = 1; n <= count; ++n) {
    const overlay::Label& label = table.labels[n];
    if (label.time_mode != 1 && label.time_mode != 2) continue;
    const std::string text = label_clock_text(ZoneClockPartsOf(sys), n, label.zone, label.time_mode,
                                              sys.astro.universal_time);
    v.FontSlot = label.font_slot;
    v.FgColour = label.colour;
    const bool under_picture = sys.maps.picture_shown && label.y <= 50 &&
                               label.time_x + 8 * static_cast<int>(text.size()) >= 80;
    if (!under_picture) video::DrawText(v, label.time_x, label.y, text);
    if (driver.input_waiting()) return false;
  }
  return true;
}

}  // namespace

ShadingParts ShadingPartsOf(System& sys, std::function<bool()> input_waiting) {
  return {.settings = sys.commands.working,
          .fast_shading = sys.commands.fast_shading,
          .refreshed_this_pass = sys.core.refreshed_this_pass,
          .projection = sys.proj.current,
          .video = sys.video,
          .sky = sys.sky,
          .input_waiting = std::move(input_waiting)};
}

ZoneClockParts ZoneClockPartsOf(const System& sys) {
  return {.extras = sys.commands.extras,
          .date_character = sys.commands.working.date_character,
          .astro = sys.astro,
          .zones = sys.zones,
          .place_longitudes = sys.overlay.place_longitudes};
}

void forget_drawn_symbols(System& sys) {
  DisplayUpdateState& u = sys.sky.update;
  u.time_column = -1;
  u.sun.drawn = u.moon.drawn = false;
}

bool display_update(System& sys, const UpdateDriver& driver) {
  video::State& v = sys.video;
  DisplayUpdateState& u = sys.sky.update;
  astro::State& a = sys.astro;
  astro::SunMoon& sm = a.sun_moon;
  const auto& ws = sys.commands.working;
  const overlay::HereLocation& here = sys.overlay.here;

  // 1. The drawing state of the shading, and the off-screen day mask cleared.
  v.PlaneMask = kShadingPlane;
  video::ApplyDrawState(v, 0, 15);
  const uint8_t mode = ws.shading_mode;
  if (!sys.maps.colour_set_in_force && mode != settings::kShadeBlank) {
    clear_day_mask(sys.sky, sys.video, mode == settings::kShadeLight ? 0xFF : 0x00);
  }

  // 2. Wait for the update tick; the clock.
  if (!astro::PaceUpdate(a, sys.pc, sys.core.refreshed_this_pass, driver.input_waiting))
    return false;
  astro::ComposeClock(
      a, sys.pc,
      [&sys](astro::DayNumber reading) {
        return zones::PcClockOffset(sys.zones, sys.astro, sys.overlay.place_longitudes, reading);
      },
      [&sys](astro::DayNumber ut) {
        return zones::ZoneOffsetInItsYear(sys.astro, sys.overlay.place_longitudes,
                                          sys.zones.local_zone(), ut, 1);
      });

  // 3. Sun and moon at universal time; daylight-saving dates follow the year.
  a.moon_wanted = ws.moon_mode > 0;
  astro::SunAndMoon(a.universal_time, a.moon_wanted, sm);
  a.current_year = astro::YearIndex(a.universal_time);
  if (a.current_year != sys.zones.last_move_year)
    zones::MoveDaylightDates(sys.zones, astro::YearIndex(a.universal_time), a.first_dst_year,
                             a.last_dst_year);

  // 4. Local time (now with this update's sun for a solar-time zone) and its line.
  a.local_time = a.universal_time + zones::ZoneOffset(sys.zones.local_zone(), a.universal_time,
                                                      sys.overlay.place_longitudes, 1,
                                                      sys.astro.sun_moon.sun_time_correction);
  u.local_time_line = zone_time_line(ZoneClockPartsOf(sys), a.universal_time,
                                     sys.zones.local_zone(), a.fast_step == 0, 0);
  if (u.local_time_line.size() > kTimeLineLimit) u.local_time_line.resize(kTimeLineLimit);

  // 5. The day mask.
  const bool shading = mode == settings::kShadeNormal || mode == settings::kShadeReversed;
  if (shading) {
    if (sys.proj.current.projection == projection::kRectangular) {
      shade_rectangular(ShadingPartsOf(sys, driver.input_waiting), sm.sun_declination,
                        sm.sun_longitude);
    } else {
      shade_curved(ShadingPartsOf(sys, driver.input_waiting), sm.sun_declination, sm.sun_longitude,
                   15);
    }
  }

  // 6. The moon's position and phase.
  std::optional<projection::ScreenPoint> moon_at;
  if (a.moon_wanted) {
    moon_at = SymbolPosition(sys, sm.moon_declination, sm.moon_longitude);
    u.moon_phase_index = astro::MoonPhaseIndex(sm);
  }

  // 7. Sunrise and sunset, the sun's direction and position.
  const double day_fraction = a.local_time - std::trunc(a.local_time);
  u.sunrise_text = astro::SunriseText(ws.sun_limit_sine, day_fraction, sm.sun_declination,
                                      sm.sun_longitude, here.lat_rad, here.lon_rad);
  const astro::AzEl sun_dir =
      astro::AzElOf(here.lat_rad, here.lon_rad, sm.sun_declination, sm.sun_longitude);
  sm.sun_azimuth = sun_dir.azimuth;
  sm.sun_elevation = sun_dir.elevation;
  const std::optional<projection::ScreenPoint> sun_at =
      SymbolPosition(sys, sm.sun_declination, sm.sun_longitude);
  v.FgColour = 15;
  v.BgColour = kTransparent;
  if (driver.input_waiting()) return false;

  // 8. The symbols.
  if (shading) MoveSun(sys, sun_at);
  if (a.moon_wanted) MoveMoon(sys, moon_at);

  // 9. The moon's texts.
  if (ws.moon_mode >= 3) {
    const astro::AzEl moon_dir =
        astro::AzElOf(here.lat_rad, here.lon_rad, sm.moon_declination, sm.moon_longitude);
    u.moon_azimuth = moon_dir.azimuth;
    u.moon_elevation = moon_dir.elevation;
    u.moon_lat_long = lat_long_text(sm.moon_declination, sm.moon_longitude);
    u.moon_az_el = moon_az_el_text(moon_dir.azimuth, moon_dir.elevation);
  }
  if (ws.moon_mode >= 2)
    u.moon_phase_line = moon_phase_line(sm.moon_illuminated, astro::MoonWaxing(sm));

  // 10. The tone sounds while the panel is drawn.
  if (driver.input_waiting()) return false;
  const bool tone = ws.quiet == 0;
  if (tone) sys.pc.Sound(kToneHz);

  // 11. Line height and font; the station panel first on an equi-azimuthal map.
  int line_height = 14;
  v.FontSlot = 0;
  const bool station_panel =
      sys.radio.radio_display && sys.proj.current.projection == projection::kEquiAzimuthal;
  if (station_panel) driver.draw_station_panel();
  if (station_panel && v.MaxY < 380) {
    line_height = 8;
    v.FontSlot = 2;
  }

  // 12. The text panel.
  DrawPanel(sys, station_panel, line_height);

  // 13. The label clocks.
  bool completed = true;
  if (ws.cities_shown) completed = DrawLabelClocks(sys, driver);

  // 14. Back to the default font and colour; the tone stops; the screen is shown.
  v.FontSlot = 0;
  v.FgColour = 15;
  if (tone) sys.pc.NoSound();
  if (!completed || driver.input_waiting()) return false;
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
  return true;
}

}  // namespace tvl::sky
