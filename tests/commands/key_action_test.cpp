// The keyboard dispatcher on a headless PC: keys become actions, the command prompt runs
// typed lines, and typed settings reach the base settings too.

#include "commands/key_action.h"

#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/startup.h"
#include "core/system.h"
#include "support/fake_maps.h"
#include "support/test_system.h"

namespace tvl::commands {
namespace {

char* kNoEnvironment[] = {nullptr};

TEST(KeyTable, ActionsOfKeys) {
  struct Case {
    uint8_t key;
    int action;
  } cases[] = {{'?', 0},  {'Q', 1},  {'R', 2},  {'S', 6},  {'T', 7},  {'U', 8},  {'L', 9},
               {'!', 10}, {'Y', 11}, {'@', 12}, {'D', 13}, {'#', 16}, {'Z', 17}, {'K', 19},
               {'F', 20}, {'M', 21}, {'C', 28}, {' ', -1}, {'A', -1}, {'5', -1}};
  for (const Case& c : cases) EXPECT_EQ(KeyTableAction(c.key), c.action) << c.key;
}

// Starts up, then runs passes until the loop ends or `max` passes are done.
void RunClock(test::TestSystem& t, long max) {
  core::Startup(t.sys(), {}, kNoEnvironment);
  core::RunMainLoop(t.sys(), max);
}

TEST(CommandPrompt, TypedSettingsReachTheBaseSettings) {
  test::TestSystem t("at 3 key c\nat 5 keys grid; tlinc 15\nat 9 key Enter\n");
  RunClock(t, 30);
  EXPECT_EQ(t.sys().commands.working.grid, 1);
  EXPECT_EQ(t.sys().commands.base.grid, 1);
  EXPECT_EQ(t.sys().commands.base.latitude_spacing, 15);
  EXPECT_TRUE(t.pc().Tones().empty());
}

TEST(CommandPrompt, UnknownWordBeepsAndAsksAgainAnEmptyLineCloses) {
  test::TestSystem t("at 3 key c\nat 5 keys w1aw\nat 7 key Enter\nat 9 key Enter\nat 12 key y\n");
  RunClock(t, 40);
  ASSERT_EQ(t.pc().Tones().size(), 1u);
  EXPECT_EQ(t.pc().Tones()[0], std::make_pair(440, 300));
  // After the prompt closed, the Y key toggled the political boundaries.
  EXPECT_EQ(t.sys().commands.extras.countries_shown, 1);
}

TEST(KeyAction, LTogglesTheGridInBothCopies) {
  test::TestSystem t("at 3 key l\n");
  RunClock(t, 10);
  EXPECT_EQ(t.sys().commands.working.grid, 1);
  EXPECT_EQ(t.sys().commands.base.grid, 1);
}

TEST(KeyAction, HoldingAltGivesOneActionPerPress) {
  test::TestSystem t("at 3 shift alt\nat 20 shift none\nat 25 shift alt\nat 30 shift none\n");
  RunClock(t, 25);
  EXPECT_EQ(t.sys().core.alt_actions, 2);
}

}  // namespace
}  // namespace tvl::commands

namespace tvl::commands {
namespace {

// '#' with one world map: the first press builds the index and refreshes; the second finds
// nothing larger, keeps the screen and sounds the 880 Hz tone.
TEST(ZoomKey, NothingToZoomOutToKeepsTheScreenWithATone) {
  test::TestSystem t("at 0 key #\nat +2 key #\n");
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World"});
  System& sys = t.sys();
  sys.maps.current_map = 1;
  KeyAction(sys);
  EXPECT_FALSE(sys.core.screen_current);
  EXPECT_TRUE(t.pc().Tones().empty());
  while (!sys.pc.KeyWaiting()) sys.pc.WaitEvents(55);
  KeyAction(sys);
  EXPECT_EQ(sys.maps.current_map, 1);
  EXPECT_TRUE(sys.core.screen_current);
  ASSERT_EQ(t.pc().Tones().size(), 1u);
  EXPECT_EQ(t.pc().Tones()[0], (std::pair<int, int>{880, 200}));
}

}  // namespace
}  // namespace tvl::commands
