// The toolbar in the running clock: it comes with the pointer and goes when the pointer
// leaves the screen, "!" asks for it regardless, and a click on a button is that button's
// action (the grid, the boundaries, the end of the program or, while the time is changed,
// the return to real time).

#include "commands/toolbar_actions.h"

#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/startup.h"
#include "core/system.h"
#include "support/test_system.h"

namespace tvl::commands {
namespace {

char* kNoEnvironment[] = {nullptr};

TEST(ToolbarButtonAt, FortyThreePixelStepsFrom149) {
  struct Case {
    int x, y, offset;
    bool shown;
    int button;
  } cases[] = {
      {149, 10, 0, true, 0},
      {148, 10, 0, true, -1},
      {191, 10, 0, true, 0},
      {192, 10, 0, true, 1},
      {300, 50, 0, true, 3},
      {300, 51, 0, true, -1},
      {492, 1, 0, true, 7},
      {493, 1, 0, true, -1},
      {300, 10, 0, false, -1},
      // SVGA: 80 pixels further right; left of the first button is the map.
      {228, 10, 10, true, -1},
      {229, 10, 10, true, 0},
      {572, 10, 10, true, 7},
      {573, 10, 10, true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolbarButtonAt(c.x, c.y, c.offset, c.shown), c.button)
        << c.x << "," << c.y << " offset " << c.offset;
  }
}

void RunClock(test::TestSystem& t, long max) {
  core::Startup(t.sys(), {}, kNoEnvironment);
  core::RunMainLoop(t.sys(), max);
}

// x of the middle of button n.
int Button(int n) {
  return 149 + 43 * n + 20;
}

TEST(Toolbar, ComesWithThePointerAndGoesWhenItLeaves) {
  test::TestSystem t("at 3 mouse 300 200\n");
  RunClock(t, 12);
  EXPECT_TRUE(t.sys().maps.picture_shown);
  test::TestSystem gone("at 3 mouse 300 200\nat 10 mouse 700 500\n");
  RunClock(gone, 20);
  EXPECT_FALSE(gone.sys().maps.picture_shown);
}

TEST(Toolbar, AskedForByTheBangKeyItStaysWithThePointerAway) {
  test::TestSystem t("at 3 keys !\n");
  RunClock(t, 15);
  EXPECT_TRUE(t.sys().maps.picture_shown);
  EXPECT_TRUE(t.sys().maps.picture_requested);
}

struct ClickCase {
  const char* what;
  int button;
  bool time_changed;
  bool grid, countries, time_changed_after, ended;
};

class ToolbarClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ToolbarClick, IsTheButtonsAction) {
  const ClickCase& c = GetParam();
  const std::string x = std::to_string(Button(c.button));
  test::TestSystem t("at 3 mouse " + x + " 20\nat 8 click " + x + " 20\n");
  core::Startup(t.sys(), {}, kNoEnvironment);
  t.sys().astro.time_changed = c.time_changed;
  core::RunMainLoop(t.sys(), 25);
  const System& sys = t.sys();
  EXPECT_EQ(sys.commands.working.grid != 0, c.grid) << c.what;
  EXPECT_EQ(sys.commands.extras.countries_shown != 0, c.countries) << c.what;
  EXPECT_EQ(sys.astro.time_changed != 0, c.time_changed_after) << c.what;
  EXPECT_EQ(sys.core.passes < 25, c.ended) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolbarClick,
    ::testing::Values(ClickCase{"LAT-LONG", 2, false, true, false, false, false},
                      ClickCase{"COUNTRY", 3, false, false, true, false, false},
                      ClickCase{"QUIT", 7, false, false, false, false, true},
                      ClickCase{"RESET", 7, true, false, false, false, false}),
    [](const auto& test_case) {
      std::string n = test_case.param.what;
      for (char& ch : n) ch = ch == '-' ? '_' : ch;
      return n;
    });

}  // namespace
}  // namespace tvl::commands
