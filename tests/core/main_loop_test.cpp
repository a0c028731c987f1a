// Start-up order, the main loop's key handling and the ways out, on a headless PC.

#include "core/main_loop.h"

#include <gtest/gtest.h>

#include "base/stop.h"
#include "commands/parser.h"
#include "core/program.h"
#include "core/startup.h"
#include "support/test_system.h"

namespace tvl::core {
namespace {

char* kNoEnvironment[] = {nullptr};

TEST(Startup, MapBufferFollowsTheDisplayClassTheCommandsChose) {
  struct Case {
    std::vector<std::string> tlconfig;
    std::vector<std::string> params;
    size_t bytes;
  } cases[] = {
      {{}, {}, 46416},
      {{}, {"EGA"}, 28016},
      {{"SVGA"}, {}, 60016},
      {{"EGA"}, {"VGA"}, 46416},
  };
  for (const Case& c : cases) {
    test::TestSystem t;
    if (!c.tlconfig.empty()) t.WriteFile("tlconfig.dat", c.tlconfig);
    Startup(t.sys(), c.params, kNoEnvironment);
    EXPECT_EQ(t.sys().core.map_decoding_buffer.size(), c.bytes);
  }
}

TEST(Startup, CommandFilesRunInOrderThenParameters) {
  test::TestSystem t;
  // One-character lines are skipped; "? " would be executed. Lines are cut at 100.
  t.WriteFile("tervalin.dat", {"GRID", "Y", "MAP 7", std::string(98, ' ') + "DARK", "REV"});
  t.WriteFile("TLCONFIG.DAT", {"MAP 9 { a comment", "LINE 15"});
  Startup(t.sys(), {"TLINC20"}, kNoEnvironment);
  const auto& w = t.sys().commands.working;
  EXPECT_EQ(w.grid, 1);
  EXPECT_EQ(w.shading_mode, settings::kShadeReversed);  // the cut "DARK" line did nothing
  EXPECT_EQ(t.sys().maps.current_map, 9);
  EXPECT_EQ(w.latitude_spacing, 20);
  EXPECT_EQ(w.longitude_spacing, 15);
  // The working settings became the base settings.
  EXPECT_EQ(t.sys().commands.base.latitude_spacing, 20);
  EXPECT_EQ(t.sys().core.script_selector, '0');
}

TEST(Startup, SvgaAfterTheBufferExistsStops57) {
  test::TestSystem t;
  Startup(t.sys(), {}, kNoEnvironment);
  try {
    commands::ExecuteLine(t.sys(), "SVGA", true);
    FAIL() << "SVGA did not stop";
  } catch (const base::StopSignal& s) {
    EXPECT_EQ(s.code, 57);
  }
}

// Runs start-up and passes until the loop ends or `max` passes are done.
long RunPasses(test::TestSystem& t, long max) {
  Startup(t.sys(), {}, kNoEnvironment);
  RunMainLoop(t.sys(), max);
  return t.sys().core.passes;
}

TEST(MainLoop, TwoEscapesWithinTenTicksEndTheLoop) {
  struct Case {
    const char* input;
    bool ends;
  } cases[] = {
      {"at 5 key Escape\nat 9 key Escape\n", true},
      {"at 5 key Escape\nat 16 key Escape\n", false},
      {"at 5 key Escape\n", false},
      {"at 5 key Escape\nat 7 key a\nat 9 key Escape\n", false},
  };
  for (const Case& c : cases) {
    test::TestSystem t(c.input);
    const long passes = RunPasses(t, 60);
    EXPECT_EQ(passes < 60, c.ends) << c.input;
  }
}

TEST(MainLoop, PassesAreBoundedByTheTickWait) {
  test::TestSystem t;
  const uint32_t start = t.pc().Ticks();
  RunPasses(t, 5);
  // Each pass waits until the tick count has moved on by at least two.
  EXPECT_GE(t.pc().Ticks() - start, 10u);
}

TEST(MainLoop, ScriptKeySelectsAScriptThatRunsNextPass) {
  test::TestSystem t("at 3 key 5\n");
  t.WriteFile("TVLSCR5.DAT", {"MAPCEN90 0", "HALT"});  // a pause of 0 s, then HALT
  const long passes = RunPasses(t, 40);
  EXPECT_LT(passes, 40);  // HALT ended the program
  EXPECT_EQ(t.sys().commands.program.centre_longitude, 90);
}

TEST(Program, QuitLeavesThroughTheFatalExit) {
  test::TestSystem t;
  RunOptions o;
  o.commands = {"QUIT"};
  EXPECT_EQ(RunProgram(t.pc(), o, kNoEnvironment), 50);
  const std::string out = t.Output();
  EXPECT_NE(out.find("Tervalin  -  the world map clock"), std::string::npos);
  EXPECT_NE(out.find("Abnormal end to Tervalin, Error 50, Quit requested  (0)\n"),
            std::string::npos);
}

TEST(Program, EscapesEndWithCodeZeroInTextMode) {
  test::TestSystem t("at 4 key Escape\nat 5 key Escape\n");
  RunOptions o;
  EXPECT_EQ(RunProgram(t.pc(), o, kNoEnvironment), 0);
  EXPECT_EQ(t.Output().find("Abnormal end"), std::string::npos);
}

}  // namespace
}  // namespace tvl::core
