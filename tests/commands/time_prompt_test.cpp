// The time prompt: which edits are taken (separators where they were, every field within its
// limits), and an edit typed into the prompt over the map entered as `T` enters a time.

#include "commands/time_prompt.h"

#include <gtest/gtest.h>

#include "astro/calendar.h"
#include "commands/key_action.h"
#include "core/system.h"
#include "support/test_system.h"
#include "video/display.h"

namespace tvl::commands {
namespace {

TEST(TimePrompt, EditsTakenAndRejected) {
  const char* shown = "26/12/13 01:02:03 CET";
  struct Case {
    const char* edited;
    bool taken;
    astro::DateTimeRecord want;  // second, minute, hour, day, month, year
  } cases[] = {
      {"26/12/13 01:02:03 CET", true, {3, 2, 1, 13, 12, 26}},
      {"30/06/15 12:30:59 CET", true, {59, 30, 12, 15, 6, 30}},
      {"99/01/31 23:59:00 CET", true, {0, 59, 23, 31, 1, 99}},
      {"26/12/1  01:02:03 CET", true, {3, 2, 1, 1, 12, 26}},  // a digit blanked out
      {"26-12/13 01:02:03 CET", false, {}},                   // a separator changed
      {"26/12/13 01/02:03 CET", false, {}},
      {"26/12/13 01:02:03 CEST", false, {}},  // the zone name is not edited
      {"26/12/13 01:02:03 XET", false, {}},
      {"26/13/13 01:02:03 CET", false, {}},  // month 13
      {"26/00/13 01:02:03 CET", false, {}},
      {"00/12/13 01:02:03 CET", false, {}},  // year 0
      {"26/12/32 01:02:03 CET", false, {}},
      {"26/12/00 01:02:03 CET", false, {}},
      {"26/12/13 24:02:03 CET", false, {}},
      {"26/12/13 01:60:03 CET", false, {}},
      {"26/12/13 01:02:60 CET", false, {}},
      {"26/12/1x 01:02:03 CET", false, {}},  // not a whole number
      {"26/12/13 01:02:   CET", false, {}},  // a field missing
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const auto got = ReadTimeEdit(shown, c.edited);
    ASSERT_EQ(got.has_value(), c.taken) << c.edited;
    if (got) {
      EXPECT_EQ(*got, c.want) << c.edited;
    }
  }
  // Four-digit years: 1 to 9999.
  EXPECT_EQ(ReadTimeEdit("2026/12/13 01:02:03 UTC", "9999/12/13 01:02:03 UTC")->year, 9999);
  EXPECT_FALSE(ReadTimeEdit("2026/12/13 01:02:03 UTC", "0000/12/13 01:02:03 UTC"));
  EXPECT_EQ(ReadTimeEdit("2026/12/13 01:02:03 UTC", "0001/12/13 01:02:03 UTC")->year, 1);
}

// The prompt over the map, edited with the keyboard (overwriting from its first column).
TEST(TimePrompt, TypedEditIsEnteredAsTheTCommandEntersATime) {
  struct Case {
    const char* typed;
    bool entered;
    astro::DateTimeRecord want;
  } cases[] = {
      {"30/06/15 12:00:00", true, {0, 0, 12, 15, 6, 2030}},
      {"95/02/28", true, {3, 2, 1, 28, 2, 1995}},
      {"30/13/15", false, {}},
      {"30-06-15", false, {}},
  };
  for (const Case& c : cases) {
    test::TestSystem t(std::string("at 1 key t\nat +1 keys ") + c.typed + "\nat +1 key Enter\n");
    System& sys = t.sys();
    video::EnterGraphics(sys.video, sys.pc, sys.commands.program);
    sys.astro.local_time = sys.astro.universal_time = astro::DayNumberOf({3, 2, 1, 13, 12, 2026});
    for (int wait = 0; wait < 100 && !t.pc().KeyWaiting(); ++wait) t.pc().WaitEvents(50);
    EXPECT_EQ(KeyAction(sys), 7);
    EXPECT_EQ(sys.astro.time_entered, c.entered) << c.typed;
    EXPECT_EQ(sys.astro.time_changed, c.entered ? 1 : 0) << c.typed;
    if (c.entered) {
      EXPECT_EQ(sys.astro.date_time_fields, c.want) << c.typed;
      EXPECT_DOUBLE_EQ(sys.astro.entered_time, astro::DayNumberOf(c.want));
    }
    EXPECT_TRUE(sys.video.GraphicsActive);
  }
}

}  // namespace
}  // namespace tvl::commands
