// The program end to end with a map file of its own: the snapshot a headless run writes
// shows the map's picture, framed in the fill colour and labelled with its number and title.

#include <gtest/gtest.h>

#include "core/program.h"
#include "maps/map_trailer.h"
#include "maps/map_writer.h"
#include "platform/png_image.h"
#include "support/test_system.h"

namespace tvl::core {
namespace {

char* kNoEnvironment[] = {nullptr};

// An EGA world map: ocean (1) with a land block (2) at x 200..263, y 100..149.
void WriteBlockMap(const std::string& name) {
  maps::PlaneImages planes = maps::BlankPlanes(0);
  for (int y = 0; y < 350; ++y) {
    for (int byte = 0; byte < 80; ++byte) {
      const bool land = y >= 100 && y < 150 && byte >= 25 && byte < 33;
      planes[land ? 1 : 0][static_cast<size_t>(y * 80 + byte)] = 0xFF;
    }
  }
  maps::MapTrailer t;
  maps::SetBounds(t, {90, -90, -180, 180});
  t.resolution_tag.set("!1");
  maps::SetTitle(t, "BLOCKS");
  ASSERT_EQ(maps::WriteMapFile(name, planes, t), maps::MapStatus::kOk);
}

TEST(MapSnapshot, ShowsTheMapFramedAndLabelled) {
  test::TestSystem t;
  WriteBlockMap("Map1.EGA");
  RunOptions o;
  o.commands = {"EGA", "BLANK", "NONE", "SHOWMN", "FCOLOR7"};
  o.passes = 2;
  o.snapshot = (t.dir() / "shot.png").string();
  ASSERT_EQ(RunProgram(t.pc(), o, kNoEnvironment), 0);
  platform::Image img;
  ASSERT_TRUE(platform::ReadPng(o.snapshot, img));
  ASSERT_EQ(img.w, 640);
  ASSERT_EQ(img.h, 350);
  auto at = [&](int x, int y) { return img.px[static_cast<size_t>(y) * 640 + x]; };
  constexpr uint32_t kOcean = 0x0000AA, kLand = 0x00AA00, kFrame = 0xAAAAAA, kWhite = 0xFFFFFF;
  EXPECT_EQ(at(230, 120), kLand);
  EXPECT_EQ(at(150, 200), kOcean);
  for (int x = 0; x < 640; x += 37) {
    EXPECT_EQ(at(x, 0), kFrame) << x;
    EXPECT_EQ(at(x, 349), kFrame) << x;
  }
  for (int y = 0; y < 350; y += 29) {
    EXPECT_EQ(at(0, y), kFrame) << y;
    EXPECT_EQ(at(639, y), kFrame) << y;
  }
  // "1 BLOCKS" at the top right in white.
  int label = 0;
  for (int y = 1; y < 16; ++y) {
    for (int x = 560; x < 639; ++x) label += at(x, y) == kWhite;
  }
  EXPECT_GT(label, 30);
}

}  // namespace
}  // namespace tvl::core
