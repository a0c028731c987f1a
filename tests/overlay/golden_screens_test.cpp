// Golden screens of the full refresh followed by one display update, with the clock pinned:
// a world map and a European map with the data kit's places, label clocks and `GRID`, an
// equi-azimuthal map with its bearing ring, and a north-polar map with its latitude circles
// and meridians. The maps are simple stand-ins (ocean with blocks of land); the overlays are
// copies of what the data kit writes (tests/fixtures/overlay). TVL_UPDATE_GOLDEN=1 rewrites
// the goldens.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "commands/command_file.h"
#include "commands/parser.h"
#include "core/loop_steps.h"
#include "platform/frame_render.h"
#include "sky/display_update.h"
#include "support/golden.h"
#include "support/refresh_fixture.h"
#include "support/scoped_tz.h"
#include "video/present.h"

namespace tvl::overlay {
namespace {

using test::MapSpec;

namespace fs = std::filesystem;

struct Scene {
  const char* name;
  MapSpec map;
  const char* overlay;   // fixture file copied as tvl1.DAT
  const char* commands;  // settings given before the refresh, ";" between them
};

// Ocean (1) with blocks of land (2); round maps are colour 4 outside the disc.
void WriteSceneMap(const MapSpec& spec) {
  maps::PlaneImages planes = maps::BlankPlanes(spec.resolution);
  const int width = spec.resolution == 2 ? 800 : 640;
  const int height = static_cast<int>(planes[0].size()) * 8 / width;
  const bool eqaz = std::string(spec.projection) == "EQAZ";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t colour = ((x / 48 + y / 40) % 3 == 0) ? 2 : 1;
      if (eqaz) {
        const double dx = (x - 320) / 235.0, dy = (y - 240) / 235.0;
        if (dx * dx + dy * dy > 1) colour = 4;
      }
      const std::size_t byte = static_cast<std::size_t>(y * width + x) / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      for (int k = 0; k < 4; ++k)
        if ((colour >> k) & 1) planes[static_cast<std::size_t>(k)][byte] |= bit;
    }
  }
  maps::MapTrailer t;
  maps::SetBounds(t, spec.bounds);
  t.projection_name.set(spec.projection);
  t.first_projection_parameter.set(spec.p1);
  t.second_projection_parameter.set(spec.p2);
  if (eqaz) {
    t.third_projection_parameter.set("320,240");
    t.fourth_projection_parameter.set("235,235");
  }
  t.resolution_tag.set("!2");
  maps::SetTitle(t, "GOLDEN");
  ASSERT_EQ(maps::WriteMapFile("Map1.EGA", planes, t), maps::MapStatus::kOk);
}

platform::Image Render(const Scene& s) {
  using namespace std::chrono;
  // 2026-06-21 12:00 UT, on a PC whose clock runs in UTC (the goldens show the PC's zone).
  test::ScopedTz utc("UTC");
  test::TestSystem t(system_clock::time_point(seconds(1782043200)), {});
  System& sys = t.sys();
  sys.video.MaxState = 2;
  const fs::path fixtures = fs::path(TVL_SOURCE_DIR) / "tests" / "fixtures" / "overlay";
  fs::copy_file(fixtures / "zones.dat", t.dir() / "zones.dat");
  if (*s.overlay) fs::copy_file(fixtures / s.overlay, t.dir() / "tvl1.DAT");
  WriteSceneMap(s.map);
  commands::RunCommandFile(sys, "zones.dat");
  std::string commands = s.commands;
  for (std::size_t start = 0; start <= commands.size();) {
    const std::size_t end = std::min(commands.find(';', start), commands.size());
    commands::ExecuteLine(sys, commands.substr(start, end - start), true);
    start = end + 1;
  }
  sys.commands.base = sys.commands.working;
  sys.maps.current_map = 1;
  core::RefreshScreen(sys);
  EXPECT_TRUE(sys.core.screen_current);
  sky::display_update(sys, core::DisplayUpdateDriver(sys));
  return platform::RenderFrame(
      video::MakeFrame(sys.video, &sys.pc.Console()));
}

class GoldenRefresh : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenRefresh, MatchesTheStoredImage) {
  const Scene& s = GetParam();
  test::ExpectMatchesGolden(Render(s), std::string("refresh_") + s.name, "the refreshed screen");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GoldenRefresh,
    ::testing::Values(
        Scene{"world",
              {1, "", {90, -90, -180, 180}},
              "tvl1.DAT",
              "HTA 51.48N 0.00E LONDON Greenwich;CITY;GRID;FULL"},
        Scene{"europe", {1, "", {72, 34, -25, 60}}, "tvl10.DAT", "CITY;GRID;FULL;LLCO -7/-15"},
        Scene{"eqaz",
              {1, "EQAZ", {90, -90, -180, 180}, "51.48", "0"},
              "tvl6.DAT",
              "HTA 51.48N 0.00E LONDON Greenwich;CITY;GRID;FULL;HAM"},
        Scene{"polar", {1, "POLAR", {90, 0, -180, 180}}, "tvl4.DAT", "CITY;GRID;FULL"}),
    [](const auto& scene) { return std::string(scene.param.name); });

}  // namespace
}  // namespace tvl::overlay
