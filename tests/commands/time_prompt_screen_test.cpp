// The time prompt over a map in a running clock: what it shows (a stored picture), and an
// edit typed into it that moves the clock shown on the panel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "core/system.h"
#include "platform/png_image.h"
#include "platform/scripted_input.h"
#include "support/clock_run.h"
#include "support/golden.h"

namespace tvl::commands {
namespace {

using test::ClockRun;
using test::UtcInstant;

TEST(TimePromptScreen, TypedTimeMovesTheClock) {
  test::ScopedTz tz("Europe/London");
  const std::string shot = "/tmp/tvl_time_prompt_" + std::to_string(::getpid()) + ".png";
  const platform::ScriptParseResult script = platform::ParseScript(
      "at 4 key t\nat +2 snapshot " + shot + "\nat +1 keys 30/01/15 12:00:00\nat +1 key Enter\n");
  ASSERT_TRUE(script.ok()) << script.error;
  ClockRun run(UtcInstant(2026, 6, 10, 9, 0), script.events);
  run.WriteMap(1, test::MakeMapBytes(test::WorldSpec(1)));
  run.Start({"MAP1"});
  run.sys().zones.local_zone() = run.sys().zones.pc_zone();
  run.Passes(60);
  // London in January: GMT, so the universal time is the time typed (and the seconds the
  // passes took since).
  const std::string shown = run.sys().sky.update.local_time_line;
  EXPECT_EQ(shown.substr(0, 14), "30/01/15 12:00") << shown;
  EXPECT_NE(shown.find("GMT"), std::string::npos) << shown;
  EXPECT_NEAR(run.sys().astro.universal_time, astro::DayNumberOf({0, 0, 12, 15, 1, 2030}),
              30.0 / 86400);
  platform::Image img;
  ASSERT_TRUE(platform::ReadPng(shot, img)) << "the snapshot while the prompt waited";
  std::remove(shot.c_str());
  test::ExpectMatchesGolden(img, "time_prompt", "the time prompt over the map");
}

}  // namespace
}  // namespace tvl::commands
