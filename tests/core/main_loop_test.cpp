// Start-up order, the main loop's key handling and the ways out, on a headless PC.

#include "core/main_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/stop.h"
#include "commands/external_buffer.h"
#include "commands/parser.h"
#include "core/loop_steps.h"
#include "core/program.h"
#include "core/startup.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "sky/display_update.h"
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

TEST(MainLoop, AnIdlePassSleepsUntilTheTickItWaitsFor) {
  // Woken exactly when the count reaches two ticks on, not at the end of a slice after it:
  // twenty idle passes take forty ticks.
  test::TestSystem t(std::chrono::system_clock::from_time_t(1700000000), {});
  Startup(t.sys(), {}, kNoEnvironment);
  const uint32_t start = t.pc().Ticks();
  RunMainLoop(t.sys(), 20);
  EXPECT_EQ(t.pc().Ticks() - start, 40u);
}

TEST(MainLoop, AnUnpacedLastPassDrawsTheSameScreenWithoutWaiting) {
  struct Run {
    platform::Image image;
    uint32_t ticks = 0;
    long passes = 0;
  };
  auto run = [](long passes, bool pace_last_pass) {
    test::TestSystem t(std::chrono::system_clock::from_time_t(1700000000), {});
    Startup(t.sys(), {}, kNoEnvironment);
    const uint32_t start = t.pc().Ticks();
    RunMainLoop(t.sys(), passes, pace_last_pass);
    Run r;
    r.ticks = t.pc().Ticks() - start;
    r.passes = t.sys().core.passes;
    r.image = platform::RenderFrame(t.pc().LastFrame().View());
    EXPECT_FALSE(t.sys().core.unpaced_pass);
    return r;
  };
  for (long passes : {1L, 3L}) {
    const Run paced = run(passes, true);
    const Run unpaced = run(passes, false);
    EXPECT_EQ(unpaced.passes, passes);
    EXPECT_EQ(paced.passes, passes);
    // The paced passes each wait two ticks; the unpaced run skips only its last wait.
    EXPECT_GE(paced.ticks, 2u * passes) << passes;
    EXPECT_LE(unpaced.ticks + 2u, paced.ticks) << passes;
    EXPECT_GE(unpaced.ticks, 2u * (passes - 1)) << passes;
    EXPECT_EQ(unpaced.image, paced.image) << passes;
  }
}

TEST(MainLoop, IdlePassesWithinASecondLeaveOutAnUpdateThatWouldDrawTheSamePixels) {
  const std::vector<std::string> cases[] = {
      {}, {"SVGA"}, {"EGA", "DARK"}, {"FULL", "MOON 3"}, {"CITY", "SUN"}, {"MAP 12"},
  };
  for (const auto& params : cases) {
    SCOPED_TRACE(::testing::PrintToString(params));
    test::TestSystem t(std::chrono::system_clock::from_time_t(1700000000), {});
    Startup(t.sys(), params, kNoEnvironment);
    RunMainLoop(t.sys(), 30);  // 60 ticks: a little over three seconds
    // The refresh's update, the next one, and one a second after that are drawn.
    const long drawn = t.sys().core.passes - t.sys().core.updates_skipped;
    EXPECT_GE(drawn, 4);
    EXPECT_LE(drawn, 6);
    // An update drawn now, over what the passes left, changes nothing.
    const auto planes = t.sys().video.planes;
    ForgetDisplayUpdate(t.sys());
    ASSERT_TRUE(sky::display_update(t.sys(), DisplayUpdateDriver(t.sys())));
    EXPECT_TRUE(t.sys().video.planes == planes);
  }
}

TEST(MainLoop, AKeyOrAScriptLineBringsTheFullUpdateBack) {
  // A key on every pass: nothing is left out.
  std::string keys;
  for (int tick = 3; tick < 60; tick += 2) keys += "at " + std::to_string(tick) + " key x\n";
  test::TestSystem typing(keys);
  RunPasses(typing, 25);
  EXPECT_EQ(typing.sys().core.updates_skipped, 0);
  // A running script: nothing is left out either.
  test::TestSystem scripted("at 3 key 5\n");
  scripted.WriteFile("TVLSCR5.DAT", {"GRID 60"});  // a pause of 60 s after the line
  RunPasses(scripted, 25);
  EXPECT_TRUE(scripted.sys().commands.script.open());
  EXPECT_LE(scripted.sys().core.updates_skipped, 2);  // only before the script started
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

// Every way the program waits for the user: the main loop, the prompts opened from the map
// (C, P, Down, S, U), the prompt again after an invalid command, the text screen's line.
struct WaitCase {
  const char* name;
  const char* open;  // script lines that bring the program into the wait
  bool graphic_prompt;
};
const WaitCase kWaits[] = {
    {"main loop", "", false},
    {"C", "at 3 key c\nat 6 keys GR\n", true},
    {"P", "at 3 key p\n", true},
    {"Down", "at 3 key Down\n", true},
    {"S", "at 3 key s\n", true},
    {"U", "at 3 key u\n", true},
    {"after an invalid command", "at 3 key c\nat 6 keys XYZZY\nat 8 key Enter\n", true},
    // The palette editor, left with an empty answer, leaves the text screen's command line.
    {"text screen", "at 3 key c\nat 6 keys cset\nat 8 key Enter\nat 10 key Enter\n", false},
};
// Keys that would get out of any of these waits if a close were ignored, long after it.
constexpr const char* kWayOut =
    "at 150 key Enter\nat 152 key Enter\nat 154 key Enter\nat 160 key Escape\nat 161 key Escape\n";

TEST(Program, AClosedWindowEndsTheProgramInOrderFromEveryWait) {
  const int32_t n = 8000 + static_cast<int32_t>(::getpid() % 1000);
  const std::string buffer = commands::ExternalBufferName(::geteuid(), n);
  for (const WaitCase& w : kWaits) {
    test::TestSystem t(std::string(w.open) + "at 24 close\n" + kWayOut);
    RunOptions o;
    o.commands = {"NOMAP", "BLANK", "NONE", "EXTERN" + std::to_string(n)};
    o.passes = 200;
    EXPECT_EQ(RunProgram(t.pc(), o, kNoEnvironment), 0) << w.name;
    EXPECT_LT(t.pc().Ticks(), 100u) << w.name << ": the close was not taken where it waited";
    // In order: no banner (that is the fatal exit's; the help's comes before its message),
    // the external buffer removed.
    const size_t help = t.Output().find(" TERVALIN.HLP file missing or bad");
    EXPECT_EQ(t.Output().find("the world map clock", help == std::string::npos ? 0 : help),
              std::string::npos)
        << w.name;
    EXPECT_FALSE(commands::ExternalBufferInUse(buffer)) << w.name;
    EXPECT_EQ(commands::MapExternalBuffer(buffer, false), nullptr) << w.name;
    if (std::string(w.name) == "text screen") {
      EXPECT_NE(t.Output().find("Enter command (null to end) - "), std::string::npos);
    }
  }
}

// The share of the pixels of the rectangle that have colour rgb.
double ShareOf(const platform::Image& img, int x0, int y0, int x1, int y1, uint32_t rgb) {
  int n = 0, of = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x, ++of) n += img.At(x, y) == rgb;
  return of == 0 ? 0 : static_cast<double>(n) / of;
}

TEST(Program, ASnapshotTakenWhileAPromptWaitsShowsThePrompt) {
  for (const WaitCase& w : kWaits) {
    if (!w.graphic_prompt) continue;
    test::TestSystem t(std::string(w.open) + "at 20 snapshot open.png\nat 22 close\n" + kWayOut);
    RunOptions o;
    o.commands = {"NOMAP", "BLANK", "NONE"};
    o.passes = 200;
    ASSERT_EQ(RunProgram(t.pc(), o, kNoEnvironment), 0) << w.name;
    platform::Image img;
    std::string error;
    ASSERT_TRUE(platform::ReadPng((t.dir() / "open.png").string(), img, &error)) << w.name << error;
    // The prompt's text in white on light red from (8, 8), and nothing of it below.
    EXPECT_GT(ShareOf(img, 8, 8, 100, 21, 0xFF5555), 0.6) << w.name;
    EXPECT_GT(ShareOf(img, 8, 8, 100, 21, 0xFFFFFF), 0.05) << w.name;
    EXPECT_EQ(ShareOf(img, 8, 40, 100, 60, 0xFF5555), 0) << w.name;
  }
}

TEST(Program, TheSnapshotOfAnAbnormalEndShowsTheFinalTextScreen) {
  struct Case {
    const char* input;
    std::vector<std::string> commands;
    int code;
    const char* line;
  } cases[] = {
      {"", {"QUIT"}, 50, "Abnormal end to Tervalin, Error 50, Quit requested  (0)"},
      // Typed at the prompt over the map: the picture is still the text screen.
      {"at 3 key c\nat 6 keys QUIT\nat 8 key Enter\n",
       {"NOMAP", "BLANK"},
       50,
       "Abnormal end to Tervalin, Error 50, Quit requested  (0)"},
  };
  for (const Case& c : cases) {
    test::TestSystem t(c.input);
    RunOptions o;
    o.commands = c.commands;
    o.passes = 100;
    o.snapshot = (t.dir() / "end.png").string();
    ASSERT_EQ(RunProgram(t.pc(), o, kNoEnvironment), c.code);
    ASSERT_NE(t.Output().find(c.line), std::string::npos) << t.Output();
    platform::Image img;
    ASSERT_TRUE(platform::ReadPng(o.snapshot, img));
    // The picture is the text screen as the user is left with it: banner and error line.
    EXPECT_EQ(img, platform::RenderText(t.pc().Console())) << c.line;
    EXPECT_EQ(t.pc().Console().Cell(0, 0).ch, 'T');
    EXPECT_EQ(t.pc().Console().Cell(0, 5).ch, 'A');
  }
}

TEST(Program, NoPointerIsDrawnBeforeTheMouseIsSeen) {
  // A snapshot with no mouse event: the corner where a pointer at the driver's first
  // position used to be drawn is as plain as the rest of the screen.
  for (const char* cls : {"EGA", "VGA"}) {
    test::TestSystem t;
    RunOptions o;
    o.commands = {cls, "NOMAP", "BLANK", "NONE"};
    o.passes = 2;
    o.snapshot = (t.dir() / "plain.png").string();
    ASSERT_EQ(RunProgram(t.pc(), o, kNoEnvironment), 0);
    platform::Image img;
    ASSERT_TRUE(platform::ReadPng(o.snapshot, img));
    const uint32_t plain = img.At(30, 30);
    EXPECT_EQ(ShareOf(img, 1, 1, 20, 20, plain), 1.0) << cls;
  }
}

}  // namespace
}  // namespace tvl::core
