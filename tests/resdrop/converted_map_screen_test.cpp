// A VGA map made by the map maker, converted by resdrop and shown by the clock on an EGA
// display: the picture is the stored one, and the azimuthal circle keeps its centre.

#include <gtest/gtest.h>

#include "core/system.h"
#include "maps/map_file.h"
#include "maps/map_reader.h"
#include "platform/frame_render.h"
#include "resdrop/resdrop.h"
#include "support/clock_run.h"
#include "support/golden.h"
#include "video/present.h"

namespace tvl::resdrop {
namespace {

TEST(ConvertedMapScreen, AzimuthalVgaMapOnAnEgaDisplay) {
  test::ScopedTz tz("UTC");
  test::ClockRun run(test::UtcInstant(2026, 3, 20, 12, 0));
  run.WriteMap(1, test::MakeMapBytes(test::EquiAzimuthalSpec(1)));
  const std::string path = (run.dir() / maps::MapFileName(1)).string();
  std::string title;
  ASSERT_EQ(ConvertMap(path, title), "");
  const auto bytes = maps::ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  const maps::MapFileContents map = maps::ReadMapFile(*bytes);
  ASSERT_EQ(map.status, maps::MapStatus::kOk);
  EXPECT_EQ(map.native_resolution, 0);
  const maps::EquiAzimuthalPixels p = maps::ReadEquiAzimuthalPixels(map.trailer);
  const maps::EquiAzimuthalPixels was = maps::ReadEquiAzimuthalPixels(
      maps::ReadMapFile(test::MakeMapBytes(test::EquiAzimuthalSpec(1))).trailer);
  EXPECT_EQ(p.x, was.x);
  EXPECT_EQ(p.y, was.y * 350 / 480);
  EXPECT_EQ(p.ry, was.ry * 350 / 480);

  run.Start({"EGA", "MAP1"});
  run.Passes(3);
  const System& sys = run.sys();
  ASSERT_EQ(sys.video.MaxY, 349);
  test::ExpectMatchesGolden(platform::RenderFrame(video::MakeFrame(sys.video, nullptr)),
                            "resdrop_eqaz_on_ega", "the converted map on an EGA display");
}

// A globe: its pixel centre moves with the rows, so the shading lies on the squeezed disc.
TEST(ConvertedMapScreen, GlobeVgaMapOnAnEgaDisplay) {
  test::ScopedTz tz("UTC");
  test::ClockRun run(test::UtcInstant(2026, 3, 20, 12, 0));
  maps::maker::MapDefinition globe = test::OrthographicSpec(1);
  run.WriteMap(1, test::MakeMapBytes(globe));
  const std::string path = (run.dir() / maps::MapFileName(1)).string();
  std::string title;
  ASSERT_EQ(ConvertMap(path, title), "");
  const auto centre = maps::ReadGlobeCentre(maps::ReadMapFile(*maps::ReadFileBytes(path)).trailer);
  const auto was = maps::ReadGlobeCentre(maps::ReadMapFile(test::MakeMapBytes(globe)).trailer);
  ASSERT_TRUE(centre && was);
  EXPECT_EQ(centre->x, was->x);
  EXPECT_EQ(centre->y, was->y * 350 / 480);
  run.Start({"EGA", "MAP1"});
  run.Passes(3);
  const System& sys = run.sys();
  ASSERT_EQ(sys.video.MaxY, 349);
  // Looked at: the day side sits on the squeezed disc, not below it.
  test::ExpectMatchesGolden(platform::RenderFrame(video::MakeFrame(sys.video, nullptr)),
                            "resdrop_globe_on_ega", "the converted globe on an EGA display");
}

}  // namespace
}  // namespace tvl::resdrop
