// Golden screens of the toolbar over a refreshed map on the three displays (the SVGA one
// with the RESET and CITY buttons as well, 80 pixels further right), and of the three-point
// measuring mode with its markers and read-outs. The clock is pinned; the map is ocean with
// blocks of land; the places come from a copy of the data kit's world overlay.
// TVL_UPDATE_GOLDEN=1 rewrites the goldens.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "commands/command_file.h"
#include "commands/leaf_parts.h"
#include "commands/parser.h"
#include "commands/toolbar_actions.h"
#include "core/loop_steps.h"
#include "core/refresh.h"
#include "core/system.h"
#include "maps/map_trailer.h"
#include "maps/map_writer.h"
#include "maps/pointing.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "platform/scripted_input.h"
#include "sky/display_update.h"
#include "support/golden.h"
#include "support/scoped_tz.h"
#include "support/test_system.h"
#include "video/present.h"

namespace tvl::core {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// 2026-06-21 12:00 UT.
const system_clock::time_point kNoon{seconds(1782043200)};

void WriteWorldMap(int resolution) {
  maps::PlaneImages planes = maps::BlankPlanes(resolution);
  const int width = resolution == 2 ? 800 : 640;
  const int height = static_cast<int>(planes[0].size()) * 8 / width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t colour = ((x / 48 + y / 40) % 3 == 0) ? 2 : 1;
      const std::size_t byte = static_cast<std::size_t>(y * width + x) / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      for (int k = 0; k < 4; ++k)
        if ((colour >> k) & 1) planes[static_cast<std::size_t>(k)][byte] |= bit;
    }
  }
  maps::MapTrailer t;
  maps::SetBounds(t, {90, -90, -180, 180});
  t.resolution_tag.set(resolution == 0 ? "!1" : resolution == 1 ? "!2" : "!3");
  maps::SetTitle(t, "GOLDEN");
  ASSERT_EQ(maps::WriteMapFile("Map1.EGA", planes, t), maps::MapStatus::kOk);
}

// The world map refreshed with the kit's places, the clock at noon.
void Prepare(test::TestSystem& t, int resolution, const std::string& commands) {
  System& sys = t.sys();
  sys.video.MaxState = 2;
  const fs::path fixtures = fs::path(TVL_SOURCE_DIR) / "tests" / "fixtures" / "overlay";
  fs::copy_file(fixtures / "zones.dat", t.dir() / "zones.dat");
  fs::copy_file(fixtures / "tvl1.DAT", t.dir() / "tvl1.DAT");
  WriteWorldMap(resolution);
  commands::RunCommandFile(sys, "zones.dat");
  for (std::size_t start = 0; start <= commands.size();) {
    const std::size_t end = std::min(commands.find(';', start), commands.size());
    commands::ExecuteLine(sys, commands.substr(start, end - start), true);
    start = end + 1;
  }
  sys.commands.base = sys.commands.working;
  sys.maps.current_map = 1;
  RefreshScreen(sys);
  ASSERT_TRUE(sys.core.screen_current);
}

platform::Image Screen(System& sys) {
  return platform::RenderFrame(video::MakeFrame(sys.video, &sys.pc.Console()));
}

struct Scene {
  const char* name;
  int resolution;
  const char* commands;
  bool time_changed;
  bool countries;
};

class ToolbarGolden : public ::testing::TestWithParam<Scene> {};

TEST_P(ToolbarGolden, MatchesTheStoredImage) {
  const Scene& s = GetParam();
  // The clocks on the labels show the PC clock's zone: the stored images are in UTC.
  test::ScopedTz utc("UTC");
  test::TestSystem t(kNoon, {});
  Prepare(t, s.resolution, s.commands);
  System& sys = t.sys();
  sky::display_update(sys, core::DisplayUpdateDriver(sys));
  sys.astro.time_changed = s.time_changed;
  sys.commands.extras.countries_shown = s.countries;
  commands::ShowPicture(sys);
  ASSERT_TRUE(sys.maps.picture_shown);
  test::ExpectMatchesGolden(Screen(sys), std::string("toolbar_") + s.name, "the toolbar");
}

INSTANTIATE_TEST_SUITE_P(Displays, ToolbarGolden,
                         ::testing::Values(Scene{"ega", 0, "EGA;CITY;FULL", false, false},
                                           Scene{"vga", 1, "VGA;CITY;FULL", false, false},
                                           Scene{"svga_reset_city", 2, "SVGA;SHOWSV;CITY;FULL",
                                                 true, true}),
                         [](const auto& scene) { return std::string(scene.param.name); });

// Three points: point 1 moved right and set with I, point 2 moved down and set with Q, the
// pointer moved on and left to rest; the screen is taken while the mode runs.
TEST(MeasureGolden, DistanceModeWithItsReadOut) {
  const fs::path shot = fs::temp_directory_path() / "tvl_measure_golden.png";
  const std::string script =
      "at 2 keys 66666666\nat 6 keys I\nat 10 keys 22222222\n"
      "at 14 keys Q\nat 18 keys 4444\nat 40 snapshot " +
      shot.string() + "\nat 44 key Escape\n";
  platform::ScriptParseResult parsed = platform::ParseScript(script);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  test::TestSystem t(kNoon, parsed.events);
  Prepare(t, 1, "VGA;CITY");
  System& sys = t.sys();
  maps::MeasurePoints(commands::PointingPartsOf(sys));
  EXPECT_FALSE(sys.core.screen_current);
  platform::Image img;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(shot.string(), img, &error)) << error;
  fs::remove(shot);
  test::ExpectMatchesGolden(img, "measure_distances", "the three-point read-out");
}

}  // namespace
}  // namespace tvl::core
