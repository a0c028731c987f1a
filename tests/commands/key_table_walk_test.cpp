// Every key of the key table, and the keys that stand for them (F1, Up, Down, "/", ";", "H",
// "P"), through the keyboard dispatcher on a headless PC: the action each one gives and what
// it did. Also two Escapes 9, 10 and 11 ticks apart, and the state of Alt and the shift
// keys given back on exit.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "astro/calendar.h"
#include "commands/key_action.h"
#include "core/system.h"
#include "platform/platform.h"
#include "support/fake_maps.h"
#include "support/test_system.h"
#include "video/display.h"

namespace tvl::commands {
namespace {

// Waits (in small steps of the manual clock) for the first scripted key, then performs one
// action and returns its number. The help viewer and the measuring modes wait for keys of
// their own: their cases end them with an Escape.
int OneAction(test::TestSystem& t) {
  for (int wait = 0; wait < 2000 && !t.pc().KeyWaiting(); ++wait) t.pc().WaitEvents(5);
  return KeyAction(t.sys());
}

void Prepare(test::TestSystem& t) {
  video::EnterGraphics(t.sys().video, t.sys().pc, t.sys().commands.program);
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World"});
  test::WriteFakeMap({2, "", 60, 30, -10, 30, "Europe"});
  t.sys().maps.current_map = 2;
  // The clock as a display update leaves it: 2026-12-13 01:02:03 local time and UT.
  t.sys().astro.local_time = t.sys().astro.universal_time =
      astro::DayNumberOf({3, 2, 1, 13, 12, 2026});
}

TEST(KeyTableWalk, EveryKeyGivesItsAction) {
  struct Case {
    const char* input;  // the key and what the action reads after it
    int action;
    std::function<void(System&)> before;
    std::function<void(System&)> check;
  };
  const auto nothing = [](System&) {};
  const Case cases[] = {
      {"at 1 key ?\nat +2 key Escape\n", 0, nothing, nothing},
      {"at 1 key F1\nat +2 key Escape\n", 0, nothing, nothing},
      {"at 1 key Up\nat +2 key Escape\n", 0, nothing, nothing},
      {"at 1 key /\nat +2 key Escape\n", 0, nothing, nothing},
      {"at 1 key ;\nat +2 key Escape\n", 0, nothing, nothing},
      {"at 1 key h\nat +2 key Escape\n", 0, nothing, nothing},
      {"at 1 key q\n", 1, nothing, [](System& s) { EXPECT_EQ(s.core.pending_key, 27); }},
      {"at 1 key r\n", 2,
       [](System& s) {
         s.astro.time_offset = 0.25;
         s.astro.fast_step = 2;
         s.astro.time_changed = 1;
       },
       [](System& s) {
         EXPECT_EQ(s.astro.time_offset, 0);
         EXPECT_EQ(s.astro.fast_step, 0);
         EXPECT_EQ(s.astro.time_changed, 0);
       }},
      {"at 1 key s\nat +1 keys 0.5\nat +1 key Enter\n", 6, nothing,
       [](System& s) {
         EXPECT_EQ(s.astro.fast_step, 0.5);
         EXPECT_TRUE(s.video.GraphicsActive);
       }},
      {"at 1 key t\nat +1 key Enter\n", 7, nothing,
       [](System& s) { EXPECT_TRUE(s.astro.time_entered); }},
      {"at 1 key u\nat +1 keys 7\nat +1 key Enter\n", 8, nothing,
       [](System& s) { EXPECT_EQ(s.astro.update_interval, 7); }},
      {"at 1 key l\n", 9, nothing,
       [](System& s) {
         EXPECT_EQ(s.commands.working.grid, 1);
         EXPECT_EQ(s.commands.base.grid, 1);
         EXPECT_FALSE(s.core.screen_current);
       }},
      {"at 1 key !\n", 10, nothing, [](System& s) { EXPECT_TRUE(s.maps.picture_requested); }},
      {"at 1 key y\n", 11, nothing,
       [](System& s) { EXPECT_EQ(s.commands.extras.countries_shown, 1); }},
      {"at 1 key @\nat +4 key Escape\n", 12, nothing, nothing},
      {"at 1 key d\nat +4 key Escape\n", 13, nothing, nothing},
      {"at 1 key 7\n", 15, nothing,
       [](System& s) {
         EXPECT_EQ(s.core.script_selector, '7');
         EXPECT_EQ(s.core.pending_key, 0);
       }},
      {"at 1 key -\n", 15, nothing, [](System& s) { EXPECT_EQ(s.core.script_selector, '-'); }},
      {"at 1 key #\n", 16, nothing, [](System& s) { EXPECT_EQ(s.maps.current_map, 1); }},
      {"at 1 key k\n", 19, [](System& s) { s.maps.previous_map = 1; },
       [](System& s) {
         EXPECT_EQ(s.maps.current_map, 1);
         EXPECT_FALSE(s.core.screen_current);
       }},
      {"at 1 key f\nat +1 key Home\nat +1 key Enter\n", 20, nothing,
       [](System& s) { EXPECT_EQ(s.maps.current_map, 1); }},
      {"at 1 key m\nat +1 key Home\nat +1 key Enter\n", 21, nothing,
       [](System& s) { EXPECT_EQ(s.maps.current_map, 1); }},
      {"at 1 key c\nat +1 keys year4\nat +1 key Enter\n", 28, nothing,
       [](System& s) {
         EXPECT_TRUE(s.commands.extras.four_digit_year);
         EXPECT_EQ(s.core.pending_key, ' ');
       }},
      {"at 1 key p\nat +1 keys grid\nat +1 key Enter\n", 28, nothing,
       [](System& s) { EXPECT_EQ(s.commands.base.grid, 1); }},
      {"at 1 key Down\nat +1 key Enter\n", 28, nothing, nothing},
      // Shift gives the same action; a letter outside the table and one Escape give none.
      {"at 1 key Q\n", 1, nothing, [](System& s) { EXPECT_EQ(s.core.pending_key, 27); }},
      {"at 1 key x\n", 29, nothing, nothing},
      {"at 1 key Escape\n", 29, nothing, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    test::TestSystem t(c.input);
    Prepare(t);
    c.before(t.sys());
    EXPECT_EQ(OneAction(t), c.action);
    c.check(t.sys());
  }
}

TEST(KeyTableWalk, TwoEscapesQuitOnlyFewerThanTenTicksApart) {
  struct Case {
    int apart;
    int second_action;
  } cases[] = {{1, 1}, {9, 1}, {10, 29}, {11, 29}, {40, 29}};
  for (const Case& c : cases) {
    test::TestSystem t("at 3 key Escape\nat +" + std::to_string(c.apart) + " key Escape\n");
    Prepare(t);
    EXPECT_EQ(OneAction(t), 29) << "one Escape does nothing";
    EXPECT_EQ(t.sys().core.pending_key, ' ');
    EXPECT_EQ(OneAction(t), c.second_action) << c.apart << " ticks apart";
  }
}

TEST(KeyTableWalk, AltAndShiftStateComeBackAsTheyWere) {
  test::TestSystem t("at 1 key c\nat +1 keys grid\nat +1 key Enter\n");
  Prepare(t);
  System& s = t.sys();
  s.core.alt_seen = true;
  s.core.alt_handled = false;
  s.core.accumulated_shift_flags = platform::kAlt | platform::kLeftShift;
  EXPECT_EQ(OneAction(t), 28);
  EXPECT_TRUE(s.core.alt_seen);
  EXPECT_FALSE(s.core.alt_handled);
  EXPECT_EQ(s.core.accumulated_shift_flags, platform::kAlt | platform::kLeftShift);
}

// `?` and HELP at the command prompt: the text screen, the help screens (without a help file:
// the banner and the message, until a key), then the text screen's command line until an
// empty one; an unknown word there is reported in words.
TEST(TextScreenCommands, HelpThenTheCommandLine) {
  test::TestSystem t(
      "at 1 key c\nat +1 keys ?\nat +1 key Enter\nat +1 key x\nat +1 keys bogus\n"
      "at +1 key Enter\nat +1 keys help\nat +1 key Enter\nat +1 key y\nat +1 key Enter\n");
  Prepare(t);
  EXPECT_EQ(OneAction(t), 28);
  const std::string out = t.Output();
  const size_t first = out.find(" TERVALIN.HLP file missing or bad");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(" TERVALIN.HLP file missing or bad", first + 1), std::string::npos) << out;
  EXPECT_NE(
      out.find("Enter command (null to end) - bogus\nInvalid command - enter HELP for help\n"),
      std::string::npos)
      << out;
  EXPECT_FALSE(t.sys().video.GraphicsActive);
  EXPECT_FALSE(t.sys().core.screen_current);
  EXPECT_TRUE(t.pc().Tones().empty());
  EXPECT_FALSE(t.pc().KeyWaiting()) << "every key was read";
}

}  // namespace
}  // namespace tvl::commands
