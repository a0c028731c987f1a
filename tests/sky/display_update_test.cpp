// The display update on an SVGA screen with a rectangular world map: symbols, moon modes,
// shading modes, the tone, the panel, label clocks, abandoning on input, hide/show.

#include "sky/display_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/calendar.h"
#include "astro/sun_moon.h"
#include "core/loop_steps.h"
#include "core/system.h"
#include "projection/project.h"
#include "projection/setup_projection.h"
#include "sky/symbols.h"
#include "sky/symbols_visibility.h"
#include "support/fake_pc.h"
#include "video/display.h"
#include "video/planes.h"
#include "zones/zone_table.h"

namespace tvl::sky {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct UpdateFixture : ::testing::Test {
  tvl::test::FakePc pc;
  System sys{pc};

  UpdateFixture() {
    sys.video.MaxState = video::kSvga;
    video::SetDisplayState(sys.video, video::kSvga);
    sys.video.GraphicsActive = true;
    WorldMap();
    sys.overlay.here.name = "London";
    sys.overlay.here.lat_deg = 51.5;
    sys.overlay.here.lon_deg = -0.12;
    sys.overlay.here.lat_rad = 51.5 * kDeg;
    sys.overlay.here.lon_rad = -0.12 * kDeg;
    SetUt(2000, 3, 20, 12, 0, 0);
    sys.core.saved_keyboard_tail = pc.KeyboardTail();
  }

  void WorldMap() {
    projection::ProjectionParameters p;  // rectangular, 90N..90S, 180W..180E
    sys.proj.current = projection::SetupProjection(p, 2, 2);
  }
  void RegionalMap() {
    projection::ProjectionParameters p;
    p.north = 70;
    p.south = 30;
    p.west = -20;
    p.east = 40;
    sys.proj.current = projection::SetupProjection(p, 2, 2);
  }
  // The PC clock runs on universal time (PC zone offset 0).
  void SetUt(int y, int mo, int d, int h, int mi, int s) {
    pc.SetClock(y, mo, d, ((h * 60LL + mi) * 60 + s) * 1000);
  }
  uint8_t Pixel(int x, int y) { return video::ReadPixel(sys.video, x, y); }
  projection::ScreenPoint Projected(double lat, double lon) {
    return projection::Project(sys.proj.current, lat, lon).value();
  }
};

TEST_F(UpdateFixture, SunSymbolAtTheSubSolarPoint) {
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  const auto& sm = sys.astro.sun_moon;
  EXPECT_NEAR(sm.sun_declination, 0.07, 0.01);
  EXPECT_NEAR(sm.sun_longitude, 1.84, 0.01);
  const auto& u = sys.sky.update;
  ASSERT_TRUE(u.sun.drawn);
  const auto p = Projected(sm.sun_declination, sm.sun_longitude);
  EXPECT_EQ(u.sun.x, p.x);
  EXPECT_EQ(u.sun.y, p.y);
  EXPECT_EQ(Pixel(p.x, p.y), kSunColour);     // the sun's centre pixel is set in all its pictures
  EXPECT_EQ(Pixel(p.x - 8, p.y - 8) & 7, 0);  // a corner of the shape is clear
  EXPECT_EQ(u.sunrise_text, astro::SunriseText(-0.0145438976515827, 0.5, sm.sun_declination,
                                               sm.sun_longitude, 51.5 * kDeg, -0.12 * kDeg));
  EXPECT_EQ(u.local_time_line, "00/03/20 12:00:00 GMT");
  EXPECT_NEAR(sm.sun_elevation, 90 - 51.5 + 0.07, 0.1);  // noon at the equinox
}

TEST_F(UpdateFixture, DayMaskShadesTheMap) {
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  const auto& sm = sys.astro.sun_moon;
  // Day at the sub-solar point's meridian on the equator, night at the antipode.
  const auto day = Projected(0, sm.sun_longitude + 30);
  const auto night = Projected(0, sm.sun_longitude - 150);
  EXPECT_EQ(Pixel(day.x, day.y) & 8, 8);
  EXPECT_EQ(Pixel(night.x, night.y) & 8, 0);
}

TEST_F(UpdateFixture, MoonModeZeroDoesNoMoonWork) {
  sys.commands.working.moon_mode = 0;
  sys.astro.sun_moon.moon_longitude = 123.25;
  sys.astro.sun_moon.moon_declination = -7.5;
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_FALSE(sys.astro.moon_wanted);
  EXPECT_EQ(sys.astro.sun_moon.moon_longitude, 123.25);
  EXPECT_EQ(sys.astro.sun_moon.moon_declination, -7.5);
  EXPECT_FALSE(sys.sky.update.moon.drawn);
  EXPECT_TRUE(sys.sky.update.moon_phase_line.empty());
}

TEST_F(UpdateFixture, MoonSymbolTextsAndPhase) {
  SetUt(2000, 1, 21, 4, 40, 0);  // full moon
  sys.commands.working.moon_mode = 3;
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  const auto& u = sys.sky.update;
  const auto& sm = sys.astro.sun_moon;
  EXPECT_EQ(u.moon_phase_index, 6);
  ASSERT_TRUE(u.moon.drawn);
  const auto p = Projected(sm.moon_declination, sm.moon_longitude);
  EXPECT_EQ(u.moon.x, p.x);
  EXPECT_EQ(u.moon.y, p.y);
  EXPECT_EQ(Pixel(p.x, p.y), kMoonColour);
  EXPECT_EQ(u.moon_phase_line.substr(0, 14), "Moon Phase 100");
  EXPECT_EQ(u.moon_lat_long.size(), 15u);
  EXPECT_EQ(u.moon_az_el.size(), 14u);
}

TEST_F(UpdateFixture, SunAtTheDateLineIsDrawnAtColumnOne) {
  // Find the instant at which the sub-solar point is 0.1 degree east of the date line.
  double t = astro::DayNumberOf({0, 0, 12, 20, 3, 2000});
  astro::SunMoon sm;
  for (int i = 0; i < 3; ++i) {
    astro::SunAndMoon(t, false, sm);
    double lon = sm.sun_longitude;
    if (lon > 0) lon -= 360;
    t += (lon - (-179.9)) / 360.0;
  }
  const astro::DateTimeRecord r = astro::CalendarOf(t);
  SetUt(r.year, r.month, r.day, r.hour, r.minute, r.second);
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_EQ(Projected(sys.astro.sun_moon.sun_declination, sys.astro.sun_moon.sun_longitude).x, 0);
  ASSERT_TRUE(sys.sky.update.sun.drawn);
  EXPECT_EQ(sys.sky.update.sun.x, 1);
}

TEST_F(UpdateFixture, SunOffTheMapRemovesTheOldSymbol) {
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  ASSERT_TRUE(sys.sky.update.sun.drawn);
  const int x = sys.sky.update.sun.x, y = sys.sky.update.sun.y;
  SetUt(2000, 3, 20, 22, 0, 0);  // the sun over the Pacific, off a map of Europe
  RegionalMap();
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_FALSE(sys.sky.update.sun.drawn);
  for (int dy = -8; dy < 8; ++dy)
    for (int dx = -8; dx < 8; ++dx) EXPECT_EQ(Pixel(x + dx, y + dy) & 7, 0) << dx << "," << dy;
}

TEST_F(UpdateFixture, NoSunSymbolWithoutShadingButTheMoonStays) {
  for (uint8_t mode : {settings::kShadeLight, settings::kShadeDark, settings::kShadeBlank}) {
    System fresh{pc};
    fresh.video.MaxState = video::kSvga;
    video::SetDisplayState(fresh.video, video::kSvga);
    fresh.proj.current = sys.proj.current;
    fresh.core.saved_keyboard_tail = pc.KeyboardTail();
    fresh.commands.working.shading_mode = mode;
    fresh.commands.working.moon_mode = 1;
    EXPECT_TRUE(display_update(fresh, core::DisplayUpdateDriver(fresh))) << int(mode);
    EXPECT_FALSE(fresh.sky.update.sun.drawn) << int(mode);
    EXPECT_TRUE(fresh.sky.update.moon.drawn) << int(mode);
  }
}

TEST_F(UpdateFixture, ToneOnlyWhenNotQuiet) {
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_EQ(pc.SoundStarts(), 0);
  sys.commands.working.quiet = 0;
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_EQ(pc.SoundStarts(), 1);
  EXPECT_EQ(pc.SoundingHz(), 0);  // stopped at the end of the update
}

TEST_F(UpdateFixture, PanelTextOnPlanesZeroToTwo) {
  sys.commands.working.panel_mode = 2;  // the local-time line alone, centred at MaxY - 14
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  const auto& u = sys.sky.update;
  EXPECT_EQ(u.time_row, 599 - 14);
  const int len = static_cast<int>(u.local_time_line.size());
  const int x0 = static_cast<int>(std::nearbyint((799 - 8.0 * len) / 2));
  EXPECT_EQ(u.time_column, x0 + 8 * (9 + 3 - 3));
  int fg = 0;
  for (int y = 585; y < 599; ++y) {
    for (int x = x0; x < x0 + 8 * len; ++x) {
      const int c = Pixel(x, y) & 7;
      EXPECT_TRUE(c == 4 || c == 7) << x << "," << y;  // background 4 or white
      fg += c == 7;
    }
  }
  EXPECT_GT(fg, 100);
}

TEST_F(UpdateFixture, LabelClocks) {
  sys.commands.working.cities_shown = 1;
  zones::DefineZone(sys.zones, "ZONE JST JST 9");
  auto& t = sys.overlay.label_table;
  t.LabelCount = 2;
  t.labels[1] = overlay::Label{200, 100, 300, 10, 0, 14, 1, 1};
  t.labels[2] = overlay::Label{200, 200, 300, 10, 0, 14, 0, 1};  // no clock
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  int clock = 0, other = 0;
  for (int y = 100; y < 114; ++y)
    for (int x = 300; x < 340; ++x) clock += (Pixel(x, y) & 7) == 6;
  for (int y = 200; y < 214; ++y)
    for (int x = 300; x < 340; ++x) other += (Pixel(x, y) & 7) == 6;
  EXPECT_GT(clock, 30);
  EXPECT_EQ(other, 0);
}

// While a toolbar picture is on the screen, a clock in the top 50 rows is drawn only when it
// ends left of column 80.
TEST_F(UpdateFixture, LabelClocksGiveWayToThePicture) {
  sys.commands.working.cities_shown = 1;
  sys.maps.picture_shown = true;
  auto& t = sys.overlay.label_table;
  t.LabelCount = 3;
  t.labels[1] = overlay::Label{0, 40, 20, 10, 0, 14, 1, 0};   // ends at 60: drawn
  t.labels[2] = overlay::Label{0, 40, 300, 10, 0, 14, 1, 0};  // under the picture: not drawn
  t.labels[3] = overlay::Label{0, 51, 500, 10, 0, 14, 1, 0};  // below row 50: drawn
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  auto count = [&](int x0, int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 14; ++y)
      for (int x = x0; x < x0 + 40; ++x) n += (Pixel(x, y) & 7) == 6;
    return n;
  };
  EXPECT_GT(count(20, 40), 30);
  EXPECT_EQ(count(300, 40), 0);
  EXPECT_GT(count(500, 51), 30);
}

TEST_F(UpdateFixture, PendingInputAbandonsBeforeTheSymbols) {
  pc.PressKey();
  EXPECT_FALSE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_FALSE(sys.sky.update.sun.drawn);
  EXPECT_EQ(pc.SoundStarts(), 0);
}

TEST_F(UpdateFixture, UpdateIntervalWaitIsAbandonedByAKey) {
  sys.astro.update_interval = 60;
  sys.astro.seconds_of_day = 12 * 3600;
  pc.KeyAt(((12 * 60LL) * 60 + 10) * 1000);
  EXPECT_FALSE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_FALSE(sys.sky.update.sun.drawn);
}

TEST_F(UpdateFixture, HideAndShowSymbols) {
  SetUt(2000, 1, 21, 4, 40, 0);
  sys.commands.working.moon_mode = 1;
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  auto& u = sys.sky.update;
  ASSERT_TRUE(u.sun.drawn && u.moon.drawn);
  const int mx = u.moon.x, my = u.moon.y;
  EXPECT_EQ(Pixel(mx, my), kMoonColour);
  hide_symbols(sys.sky.update, sys.video);
  EXPECT_FALSE(u.sun.drawn || u.moon.drawn);
  EXPECT_EQ(Pixel(mx, my) & 7, 0);
  show_symbols(sys.sky.update, sys.video);
  EXPECT_TRUE(u.sun.drawn && u.moon.drawn);
  EXPECT_EQ(Pixel(mx, my), kSunColour);  // the moon comes back in colour 5
  EXPECT_EQ(Pixel(u.sun.x, u.sun.y), kSunColour);
  // The next update leaves the moon as it is while it stands still, and draws it in its own
  // colour again once it moves.
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_EQ(Pixel(mx, my), kSunColour);
  SetUt(2000, 1, 21, 6, 40, 0);
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_NE(u.moon.x, mx);
  EXPECT_EQ(Pixel(u.moon.x, u.moon.y), kMoonColour);
  // Hiding twice in a row removes nothing the second time.
  hide_symbols(sys.sky.update, sys.video);
  hide_symbols(sys.sky.update, sys.video);
  show_symbols(sys.sky.update, sys.video);
  EXPECT_FALSE(u.sun.drawn || u.moon.drawn);
}

// Beside the station panel on a short screen the panel uses the 8x8 font and 8-pixel lines:
// the time line stands at MaxY - 8 - 2.
TEST_F(UpdateFixture, StationPanelOnTheEgaScreenUsesTheSmallFont) {
  sys.video.MaxState = video::kEga;
  video::SetDisplayState(sys.video, video::kEga);
  projection::ProjectionParameters p;
  p.projection_name = "EQAZ";
  sys.proj.current = projection::SetupProjection(p, 0, 0);
  ASSERT_EQ(sys.proj.current.projection, projection::kEquiAzimuthal);
  sys.radio.radio_display = 1;
  // The station panel's own bottom line ("Mark:", one row lower) stays out of the way.
  sys.radio.layout[4].width = 0;
  sys.commands.working.panel_mode = 2;
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_EQ(sys.sky.update.time_row, 349 - 8 - 2);
  EXPECT_EQ(sys.video.FontSlot, 0);  // back to the default afterwards
  int fg = 0;
  for (int y = 339; y < 347; ++y)
    for (int x = 2; x < 2 + 8 * 21; ++x) fg += (Pixel(x, y) & 7) == 7;
  EXPECT_GT(fg, 50);
  for (int x = 2; x < 2 + 8 * 21; ++x) EXPECT_NE(Pixel(x, 347) & 7, 4) << x;  // 8 rows only
}

TEST_F(UpdateFixture, DaylightDatesFollowTheYear) {
  zones::DefineZone(sys.zones, "ZONE EST EST -5 EDT -4 93/04/04/07:00 93/10/31/06:00");
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  EXPECT_EQ(sys.astro.current_year, 2001);
  EXPECT_EQ(sys.zones.last_move_year, 2001);
  const astro::DateTimeRecord start = astro::CalendarOf(sys.zones.table[1].daylight_start);
  EXPECT_EQ(start.year, 2000);
  EXPECT_EQ(start.month, 4);
  EXPECT_EQ(start.day, 2);  // the first Sunday of April 2000
}

TEST_F(UpdateFixture, ForgetDrawnSymbols) {
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  forget_drawn_symbols(sys);
  EXPECT_FALSE(sys.sky.update.sun.drawn);
  EXPECT_EQ(sys.sky.update.time_column, -1);
}

}  // namespace
}  // namespace tvl::sky
