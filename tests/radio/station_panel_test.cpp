// The station panel: the path strings and the lines built from a station, and golden
// screens of an equi-azimuthal map with the radio display on (both font sizes, the marker
// and the needle), rendered through the display update with the clock pinned. Entering the
// same station again leaves the screen as it is; after NOHAM the update draws no station.

#include "radio/station_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/leaf_parts.h"
#include "commands/parser.h"
#include "core/loop_steps.h"
#include "core/system.h"
#include "platform/frame_render.h"
#include "projection/setup_projection.h"
#include "radio/database_writer.h"
#include "radio/prefix_database.h"
#include "sky/display_update.h"
#include "support/fake_pc.h"
#include "support/golden.h"
#include "video/display.h"
#include "video/draw_state.h"
#include "video/planes.h"
#include "video/present.h"
#include "video/spans.h"
#include "zones/zone_table.h"

namespace tvl::radio {
namespace {

const std::string kDeg = "\xF8";

TEST(StationPanel, PathStrings) {
  const struct {
    double b, d, r, factor;
    const char* text;
  } cases[] = {
      {90, 1000, 270, 0.621371192237334, "   90\xF8  1000   621  270\xF8"},
      {270, 39076.59, 90, 0.621371192237334, "  270\xF8 39077 24281   90\xF8"},
      {0.5, 0.5, 359.5, 0.5399568034557235, "    0\xF8     0     0  360\xF8"},  // halves to even
      {1.5, 2.5, 2.5, 1, "    2\xF8     2     2    2\xF8"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathString(c.b, c.d, c.r, c.factor), c.text) << c.b;
}

DatabaseTexts StationTexts(const char* cq) {
  DatabaseTexts t;
  EntityText special;
  special.pattern = "0!";
  special.area = "Maritime Mobile";
  EntityText ja;
  ja.pattern = "JA*";
  ja.latitude_deg = 36.4f;
  ja.longitude_deg = 138.38f;
  ja.zone = "JST";
  ja.cq = cq;
  ja.itu = "45";
  ja.continent = "AS";
  ja.dxcc = "JA";
  ja.area = "Japan";
  EntityText dl = ja;
  dl.pattern = "DL*";
  dl.latitude_deg = 0;  // 1000 km due east of 0 N 0 E
  dl.longitude_deg = 8.998201f;
  dl.zone = "CET";
  dl.cq = "14";
  dl.itu = "28";
  dl.continent = "EU";
  dl.dxcc = "DL";
  dl.area = "Fed. Rep. of Germany";
  dl.wae = "DL";
  t.entities = {special, dl, ja};
  return t;
}

PrefixDatabase Database(const char* cq) {
  PrefixDatabase db;
  EXPECT_TRUE(DecodePrefixDatabase(EncodeDatabase(StationTexts(cq)), db));
  return db;
}

TEST(StationPanel, LinesOfAStation) {
  PrefixDatabase db = Database("14");
  StationFacts f;
  f.here_time = "here";
  f.utc_time = "utc";
  f.station_time = "there";
  f.call = "DL1ABC";
  f.entity = LookUpCall(db, f.call);
  f.centre_lat_deg = 0;
  f.centre_lon_deg = 0;
  f.header = {"one", "", "three", "four"};
  const PanelText lines = BuildStationLines(f, db);
  const PanelText want = {
      "     short  long",
      "Here: here",
      " UTC: utc",
      "Call: DL1ABC",
      "Mark: there",
      "  CQ: 14",
      " ITU: 28",
      "Cont: EU",
      "DXCC: DL: Fed. Rep. of Germany",
      "Area: Fed. Rep. of Germany",
      "",
      " WAE: DL: Fed. Rep. of Germany",
      "to:    90" + kDeg + "  270" + kDeg,
      "fm:   270" + kDeg + "   90" + kDeg,
      "mi:    621 24281",
      "km:   1000 39077",
      "four",
      "three",
      "one",
      "",
  };
  for (size_t n = 0; n < want.size(); ++n) EXPECT_EQ(lines[n], want[n]) << "line " << n + 1;
}

TEST(StationPanel, ZeroZoneAndNoDatabase) {
  PrefixDatabase db = Database("0");
  StationFacts f;
  f.call = "JA1ABC";
  f.entity = LookUpCall(db, f.call);
  EXPECT_EQ(BuildStationLines(f, db)[5], "");  // a CQ zone of "0" leaves its line empty
  PrefixDatabase none;
  f.entity = LookUpCall(none, f.call);
  const PanelText lines = BuildStationLines(f, none);
  EXPECT_EQ(lines[3], "Call: JA1ABC");
  for (size_t n : {0u, 4u, 5u, 8u, 12u, 15u}) EXPECT_EQ(lines[n], "") << n;
}

struct Scene {
  const char* name;
  int state;
  std::vector<std::string> commands;
};

// Night colours in stripes, an azimuthal map round London, the clock at a fixed instant.
struct StationScreen {
  tvl::test::FakePc pc;
  System sys{pc};

  explicit StationScreen(int state) {
    sys.video.MaxState = video::kSvga;
    video::SetDisplayState(sys.video, state);
    sys.video.GraphicsActive = true;
    projection::ProjectionParameters p;
    p.projection_name = "EQAZ";
    p.parameter1 = "51.5";
    p.parameter2 = "0";
    p.parameter3 = state == 0 ? "400,175" : "400,240";
    p.parameter4 = state == 0 ? "235,170" : "235,235";
    sys.proj.current = projection::SetupProjection(p, state, state);
    video::State& v = sys.video;
    v.PlaneMask = 7;
    for (int y = 0; y <= v.MaxY; ++y) {
      video::ApplyDrawState(v, video::kReplace, 1 + (y / 40) % 3);
      video::DrawSpan(v, 0, y, v.MaxX);
    }
    v.PlaneMask = 15;
    sys.maps.info_lines = {"Azimuthal", "London", "", ""};
    zones::DefineZone(sys.zones, "ZONE JST JST 9");
    zones::DefineZone(sys.zones, "ZONE CET CET 1");
    sys.radio.database = Database("25");
    pc.SetClock(2000, 1, 14, (13 * 3600 + 34 * 60) * 1000LL);
    sys.core.saved_keyboard_tail = pc.KeyboardTail();
  }
  void Run(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) commands::ExecuteLine(sys, l, true);
    StationAfterRefresh(sys.radio, sys.video, sys.proj.current);
    EXPECT_TRUE(sky::display_update(sys, core::DisplayUpdateDriver(sys)));
  }
  platform::Image Image() {
    return platform::RenderFrame(video::MakeFrame(sys.video, &sys.pc.Console()));
  }
};

// The pixels of columns 300..480, right of the panel text and left of the header lines.
bool SameMap(const platform::Image& a, const platform::Image& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 300; x <= 480; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(a.w) + static_cast<size_t>(x);
      if (a.px[at] != b.px[at]) return false;
    }
  }
  return true;
}

class GoldenStation : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenStation, MatchesTheStoredImage) {
  const Scene& s = GetParam();
  StationScreen screen(s.state);
  screen.Run(s.commands);
  test::ExpectMatchesGolden(screen.Image(), std::string("station_") + s.name, "the station panel");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GoldenStation,
    ::testing::Values(Scene{"ega_japan", 0, {"HAM", "CALL JA1ABC"}},
                      Scene{"vga_japan", 1, {"HAM", "CALL JA1ABC"}},
                      Scene{"vga_germany_nautic", 1, {"HAM", "NAUTIC", "CALL DL1ABC"}}),
    [](const auto& scene) { return std::string(scene.param.name); });

TEST(StationPanel, TheSameStationTwiceLeavesTheScreenAlone) {
  StationScreen screen(1);
  screen.Run({"HAM", "MOON 0", "CALL JA1ABC"});
  video::State& v = screen.sys.video;
  ASSERT_TRUE(screen.sys.radio.marker.drawn);
  DrawStationPanel(commands::StationPanelPartsOf(screen.sys));
  const platform::Image first = screen.Image();

  // A pixel of the needle painted over: redrawing the same station must not touch it.
  const video::UndoEntry mid = screen.sys.radio.marker.needle[2].entries[40];
  v.PlaneMask = 7;
  video::ApplyDrawState(v, video::kReplace, 1);
  video::DrawSpan(v, mid.x, mid.y, mid.x);
  LookUpStation(screen.sys.radio);
  DrawStationPanel(commands::StationPanelPartsOf(screen.sys));
  EXPECT_EQ(video::ReadPixel(v, mid.x, mid.y) & 7, 1);
  video::ApplyDrawState(v, video::kReplace, 7);
  video::DrawSpan(v, mid.x, mid.y, mid.x);
  EXPECT_TRUE(screen.Image() == first);

  // Another station: the old marker and needle are taken away, the new ones drawn; back to
  // the first station, the map between the text columns is exactly as before (where the
  // needle crosses text, the text drawn since is what it restores).
  commands::ExecuteLine(screen.sys, "CALL DL1ABC", true);
  LookUpStation(screen.sys.radio);
  DrawStationPanel(commands::StationPanelPartsOf(screen.sys));
  EXPECT_FALSE(SameMap(screen.Image(), first));
  commands::ExecuteLine(screen.sys, "CALL JA1ABC", true);
  LookUpStation(screen.sys.radio);
  DrawStationPanel(commands::StationPanelPartsOf(screen.sys));
  EXPECT_TRUE(SameMap(screen.Image(), first));
}

TEST(StationPanel, NohamDrawsNoStation) {
  StationScreen with_noham(1);
  with_noham.Run({"HAM", "CALL JA1ABC", "NOHAM"});
  StationScreen without(1);
  without.Run({"CALL JA1ABC"});
  EXPECT_FALSE(with_noham.sys.radio.marker.drawn);
  EXPECT_TRUE(with_noham.Image() == without.Image());
}

}  // namespace
}  // namespace tvl::radio
