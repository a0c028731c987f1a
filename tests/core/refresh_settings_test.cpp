// What the screen refresh puts in force besides the map: a running script's display settings
// survive the map change of the same script line, and the colour table of PAL gives the
// colour indices their colours on VGA and SVGA displays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/parser.h"
#include "core/system.h"
#include "platform/frame_render.h"
#include "settings/display_settings.h"
#include "support/clock_run.h"
#include "video/palette.h"
#include "video/present.h"

namespace tvl::core {
namespace {

using tvl::test::ClockRun;
using tvl::test::UtcInstant;

TEST(RefreshSettings, AScriptsSettingsSurviveItsMapChange) {
  const struct {
    const char* line;
    int map;
    uint8_t panel_mode;  // 0 none, 2 time, 3 sun, 4 full
    uint8_t grid;
  } cases[] = {
      {"MAP7 NONE REV 1", 7, 0, 0}, {"NONE MAP7 GRID 1", 7, 0, 1}, {"MAP7 TIME GRID 1", 7, 2, 1},
      {"MAP1 SUN 1", 1, 3, 0},  // the first map of the run starts from the base settings too
      {"MAP7 1", 7, 4, 0},      // nothing to replay
  };
  for (const auto& c : cases) {
    ClockRun run(UtcInstant(2026, 6, 10, 9, 0));
    for (unsigned n : {1u, 7u}) run.WriteMap(n, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
    run.WriteFile("TVLSCR0.DAT", {c.line});
    run.Start({});
    run.Passes(3);  // the script's line, then the refresh it asks for
    const System& sys = run.sys();
    ASSERT_TRUE(sys.commands.script.open()) << c.line;
    EXPECT_EQ(sys.maps.shown_map, c.map) << c.line;
    EXPECT_EQ(sys.commands.working.panel_mode, c.panel_mode) << c.line;
    EXPECT_EQ(sys.commands.working.grid, c.grid) << c.line;
  }
}

// The colour shown for index i after PAL i/r/g/b and a refresh, by display class.
TEST(RefreshSettings, PalChangesTheColourShownOnVgaAndSvga) {
  const uint32_t plain_ocean = platform::PaletteCodeToRgb(video::kDefaultPalette[1]);
  const uint32_t plain_day = platform::PaletteCodeToRgb(video::kDefaultPalette[9]);
  const struct {
    const char* display;
    std::vector<std::string> commands;
    uint32_t ocean, day;  // colours 1 (the ocean by night) and 9 (by day) as presented
  } cases[] = {
      {"VGA", {"PAL 1/63/0/0"}, 0xFF0000, plain_day},
      {"VGA", {"PAL 9/0/63/0", "PAL 1/0/0/63"}, 0x0000FF, 0x00FF00},
      {"SVGA", {"PAL 9/63/63/0"}, plain_ocean, 0xFFFF00},
      {"VGA", {"PAL 1/63/0/0", "PAL 1/0/21/0"}, 0x005500, plain_day},  // the last one counts
      {"EGA", {"PAL 1/63/0/0"}, plain_ocean, plain_day},               // no colour registers
      {"VGA", {"PAL 1/64/0/0"}, plain_ocean, plain_day},               // refused: out of range
      {"VGA", {}, plain_ocean, plain_day},
  };
  for (const auto& c : cases) {
    ClockRun run(UtcInstant(2026, 3, 20, 12, 0));
    const std::string display = c.display;
    const int resolution = display == "EGA" ? 0 : display == "VGA" ? 1 : 2;
    run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(resolution)));
    std::vector<std::string> commands = {c.display};
    commands.insert(commands.end(), c.commands.begin(), c.commands.end());
    run.Start(commands);
    run.Passes(2);
    const std::string where = std::string(c.display) + " " + std::to_string(c.commands.size());
    const platform::Frame frame = video::MakeFrame(run.sys().video, &run.sys().pc.Console());
    EXPECT_EQ(frame.rgb[1], c.ocean) << where;
    EXPECT_EQ(frame.rgb[9], c.day) << where;
    // On the screen: the night side of the plain map at the left edge at noon, the day
    // side in the middle.
    const platform::Image image = platform::RenderFrame(frame);
    const int row = image.h / 4;
    EXPECT_EQ(image.At(image.w / 2, row), c.day) << where;
    EXPECT_EQ(image.At(8, row), c.ocean) << where;
  }
}

// A map of another palette: PAL's entry follows colour index 1 to the register its palette
// selects, and the register the entry used before is back to its own colour.
TEST(RefreshSettings, TheColourTableFollowsThePaletteInForce) {
  System sys;
  sys.video.MaxState = video::kVga;
  std::array<std::array<uint8_t, 3>, 16> table{};
  table[1] = {63, 0, 0};
  video::LoadColourTable(sys.video, table, 1u << 1);
  EXPECT_EQ(video::DacToRgb(sys.video.dac[1]), 0xFF0000u);
  sys.video.palette[1] = 0x3C;
  video::LoadColourTable(sys.video, table, 1u << 1);
  EXPECT_EQ(video::DacToRgb(sys.video.dac[0x3C]), 0xFF0000u);
  EXPECT_EQ(sys.video.dac[1], video::EgaCodeToDac(1));
}

}  // namespace
}  // namespace tvl::core
