// `I @file` names an extra overlay file for the current map by every route a command takes:
// the command line, the command file, the command prompt, a script and the external buffer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/system.h"
#include "support/clock_run.h"
#include "support/command_routes.h"

namespace tvl::core {
namespace {

using tvl::test::ClockRun;
using tvl::test::Input;
using tvl::test::Route;
using tvl::test::Routes;
using tvl::test::UtcInstant;

TEST(ExtraOverlayCommand, NamesTheFileForTheCurrentMapByEveryRoute) {
  const struct {
    const char* line;
    const char* file;  // expected extra overlay file; empty: none
    bool in_scripts;   // a script runs each word by itself, so "I" and "@x" come apart
    bool typed;        // the prompt's field takes no "{"
  } cases[] = {
      {"I@extra.dat", "extra.dat", true, true},
      {"I @extra.dat", "extra.dat", false, true},
      {"I @extra.dat { a comment", "extra.dat", false, false},
      {"MAP2", "", true, true},  // no I command: nothing is named
  };
  for (const auto& c : cases) {
    for (const Route& route : Routes()) {
      if ((route.splits_words && !c.in_scripts) || (route.typed && !c.typed)) continue;
      ClockRun run(UtcInstant(2026, 6, 10, 9, 0), Input(route, c.line));
      run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
      run.WriteMap(2, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
      run.WriteFile("extra.dat", {"51.5N 0.1W Extra"});
      route.start(run, c.line);
      run.Passes(3);
      const System& sys = run.sys();
      const std::string where = std::string(c.line) + " by " + route.name;
      if (*c.file == '\0') {
        EXPECT_EQ(sys.maps.extra_overlay_map, -1) << where;
        EXPECT_EQ(sys.overlay.extra_overlay_file, "") << where;
        continue;
      }
      EXPECT_EQ(sys.overlay.extra_overlay_file, c.file) << where;
      EXPECT_EQ(sys.maps.extra_overlay_map, 1) << where;
    }
  }
}

// At the prompt the file must exist, and a plain `I file` names it too.
TEST(ExtraOverlayCommand, AtThePromptTheFileMustExist) {
  for (const char* line : {"I @missing.dat", "I missing.dat"}) {
    ClockRun run(UtcInstant(2026, 6, 10, 9, 0), tvl::test::PromptKeys(line));
    run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
    run.Start({});
    run.Passes(3);
    EXPECT_EQ(run.sys().maps.extra_overlay_map, -1) << line;
  }
  ClockRun run(UtcInstant(2026, 6, 10, 9, 0), tvl::test::PromptKeys("I extra.dat"));
  run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
  run.WriteFile("extra.dat", {"51.5N 0.1W Extra"});
  run.Start({});
  run.Passes(3);
  EXPECT_EQ(run.sys().maps.extra_overlay_map, 1);
  EXPECT_EQ(run.sys().overlay.extra_overlay_file, "extra.dat");
}

}  // namespace
}  // namespace tvl::core
