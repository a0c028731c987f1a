// Zooming end to end: a click on the world map over Europe brings up the Europe map with the
// pointer on the same place, and the zoom-out key goes back to the world map.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/program.h"
#include "maps/map_trailer.h"
#include "maps/map_writer.h"
#include "platform/png_image.h"
#include "support/test_system.h"

namespace tvl::core {
namespace {

char* kNoEnvironment[] = {nullptr};

// An EGA map filled with colour `colour` (1 or 2).
void WriteFilledMap(const std::string& name, const maps::MapBounds& bounds, int colour,
                    const std::string& title) {
  maps::PlaneImages planes = maps::BlankPlanes(0);
  std::fill(planes[static_cast<size_t>(colour - 1)].begin(),
            planes[static_cast<size_t>(colour - 1)].end(), 0xFF);
  maps::MapTrailer t;
  maps::SetBounds(t, bounds);
  t.resolution_tag.set("!1");
  maps::SetTitle(t, title);
  ASSERT_EQ(maps::WriteMapFile(name, planes, t), maps::MapStatus::kOk);
}

constexpr uint32_t kOcean = 0x0000AA, kGreen = 0x00AA00;

struct Shot {
  platform::Image img;
  int mouse_x = 0, mouse_y = 0;
  uint32_t at(int x, int y) const { return img.px[static_cast<size_t>(y) * img.w + x]; }
};

Shot RunClock(const std::string& input) {
  test::TestSystem t(input);
  WriteFilledMap("Map1.EGA", {90, -90, -180, 180}, 1, "World");
  WriteFilledMap("Map10.EGA", {72, 34, -25, 60}, 2, "Europe");
  RunOptions o;
  o.commands = {"EGA", "BLANK", "NONE"};
  o.passes = 40;
  o.snapshot = (t.dir() / "shot.png").string();
  Shot s;
  EXPECT_EQ(RunProgram(t.pc(), o, kNoEnvironment), 0);
  EXPECT_TRUE(platform::ReadPng(o.snapshot, s.img));
  const platform::MouseEvent m = t.pc().MouseState();
  s.mouse_x = m.x;
  s.mouse_y = m.y;
  return s;
}

TEST(ZoomRun, ClickZoomsInOnEuropeAndTheKeyZoomsOut) {
  // 50N 10E on the world map: x = 190/360 of 640, y = 40/180 of 350.
  const Shot in = RunClock("at 2 click 338 78 left\n");
  ASSERT_EQ(in.img.w, 640);
  EXPECT_EQ(in.at(100, 300), kGreen) << "the Europe map is shown";
  EXPECT_EQ(in.at(500, 150), kGreen);
  // The pointer is on 50N 10E of the Europe map: x = 35/85 of 640, y = 22/38 of 350.
  EXPECT_NEAR(in.mouse_x, 263, 6);
  EXPECT_NEAR(in.mouse_y, 203, 6);

  const Shot out = RunClock("at 2 click 338 78 left\nat 20 key #\n");
  EXPECT_EQ(out.at(100, 300), kOcean) << "back on the world map";
  EXPECT_EQ(out.at(500, 150), kOcean);
  EXPECT_NEAR(out.mouse_x, 338, 6);
  EXPECT_NEAR(out.mouse_y, 78, 6);
}

// The same through the built program: --input clicks over Europe on the world map.
TEST(ZoomRun, TheProgramZoomsInFromItsInputScript) {
  const std::filesystem::path program = std::filesystem::path(TVL_BINARY_DIR) / "src/tervalin";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "tervalin is not built";
  test::TestSystem t;
  WriteFilledMap("Map1.EGA", {90, -90, -180, 180}, 1, "World");
  WriteFilledMap("Map10.EGA", {72, 34, -25, 60}, 2, "Europe");
  {
    std::ofstream input("clicks.txt");
    input << "at 2 click 338 78 left\nat 10 snapshot in.png\nat 12 key #\n";
  }
  const std::string command = program.string() +
                              " --headless --input=clicks.txt --passes=40 --snapshot=out.png "
                              "EGA BLANK NONE > log.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  Shot in, out;
  ASSERT_TRUE(platform::ReadPng("in.png", in.img));
  ASSERT_TRUE(platform::ReadPng("out.png", out.img));
  EXPECT_EQ(in.at(100, 300), kGreen);
  EXPECT_EQ(out.at(100, 300), kOcean);
}

}  // namespace
}  // namespace tvl::core
