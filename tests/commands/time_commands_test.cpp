// The time, place, zone and station commands, each run through the parser on a fresh system:
// tables of command lines and the values they must leave behind.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "commands/command_cases.h"
#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "core/system.h"
#include "support/day.h"
#include "support/test_system.h"
#include "zones/zone_files.h"
#include "zones/zone_table.h"

namespace tvl::commands {
namespace {

using test::Day;
using test::RunCommandCases;

// A displayed local time and an offset already in force.
constexpr double kLocal = 740000.25;
// ClockRunning writes these into sys.astro so tests can tell whether a command kept the offset.
constexpr double kOffset = 3.5;
void ClockRunning(System& sys) {
  sys.astro.local_time = kLocal;
  sys.astro.time_offset = kOffset;
}

// The digits after T fill the year, month, day, hour, minute and second in turn. A two-digit year
// of 45 gives 1945, while 44 or a single 9 falls in the 2000s. Month 00 reads as January 1, and a
// last field may have one digit. The offset stays as it was, and the instant is only stored as
// entered.
TEST(TimeCommands, SetTimeDistributesTheDigits) {
  const struct {
    const char* line;
    double instant;
  } cases[] = {
      {"T930815123000", Day(1993, 8, 15, 12, 30, 0)},
      {"T19930815", Day(1993, 8, 15)},
      {"T45", Day(1945, 1, 1)},
      {"T44", Day(2044, 1, 1)},
      {"T930000", Day(1993, 1, 1)},
      {"T2026", Day(2026, 1, 1)},
      {"T20260704235959", Day(2026, 7, 4, 23, 59, 59)},
      {"T9308151", Day(1993, 8, 15, 1)},  // a field with one digit
      {"t930815", Day(1993, 8, 15)},
      {"T9", Day(2009, 1, 1)},
  };
  for (const auto& c : cases) {
    System sys;
    ClockRunning(sys);
    ASSERT_EQ(ExecuteLine(sys, c.line, true), KeywordCode("T")) << c.line;
    // The entered local time waits for the next update, which knows the zone it is shown in.
    EXPECT_TRUE(sys.astro.time_entered) << c.line;
    EXPECT_EQ(sys.astro.entered_time, c.instant) << c.line;
    EXPECT_EQ(sys.astro.time_offset, kOffset) << c.line;
    EXPECT_EQ(astro::DayNumberOf(sys.astro.date_time_fields), c.instant) << c.line;
    EXPECT_EQ(sys.astro.time_changed, 1) << c.line;
  }
}

// Entering the instant already shown is no change: time_changed stays 0. A blank after T, a
// trailing letter or a colon gives kCodeUnknown and enters nothing.
TEST(TimeCommands, SetTimeRefusalsAndNoChange) {
  RunCommandCases({
      {"the same instant is no change",
       {"T20260101"},
       [](const System& s) {
         EXPECT_DOUBLE_EQ(s.astro.time_offset, kOffset);
         EXPECT_EQ(s.astro.time_changed, 0);
       },
       [](System& s) {
         ClockRunning(s);
         s.astro.local_time = Day(2026, 1, 1);
       }},
  });
  for (const char* refused : {"T 930815", "T93-08-15x", "T93:08"}) {
    System sys;
    ClockRunning(sys);
    EXPECT_EQ(ExecuteLine(sys, refused, true), kCodeUnknown) << refused;
    EXPECT_EQ(sys.astro.time_offset, kOffset) << refused;
    EXPECT_FALSE(sys.astro.time_entered) << refused;
    EXPECT_EQ(sys.astro.time_changed, 0) << refused;
  }
  System sys;
  EXPECT_EQ(ExecuteLine(sys, "T 930815", false), KeywordCode("T"));  // classifying only
}

// running gives the clock a simulated time and an accumulation of 12, so the tests can see which
// of them F, R and U keep or clear.
TEST(TimeCommands, FastRealAndUpdate) {
  auto running = [](System& s) {
    ClockRunning(s);
    s.astro.simulated_time = 740001.5;
    s.astro.fast_accumulation = 12;
  };
  RunCommandCases({
      {"F0.5 freezes the clock where it stands",
       {"F0.5"},
       [](const System& s) {
         EXPECT_EQ(s.astro.fast_step, 0.5);
         // fast_base is the simulated time less the offset and one step: 740001.5 - 3.5 - 0.5 =
         // 739997.5.
         EXPECT_DOUBLE_EQ(s.astro.fast_base, 740001.5 - kOffset - 0.5);
         EXPECT_EQ(s.astro.time_changed, 1);
       },
       running},
      {"F-1.5 runs backwards",
       {"F-1.5"},
       [](const System& s) { EXPECT_EQ(s.astro.fast_step, -1.5); },
       running},
      {"F0 stops fast mode and keeps offset and accumulation",
       {"F0"},
       [](const System& s) {
         EXPECT_EQ(s.astro.fast_step, 0);
         EXPECT_EQ(s.astro.time_offset, kOffset);
         EXPECT_EQ(s.astro.fast_accumulation, 12);
         EXPECT_EQ(s.astro.time_changed, 1);
       },
       [&running](System& s) {
         running(s);
         s.astro.fast_step = 2;
       }},
      {"the same step is no change",
       {"F2"},
       [](const System& s) { EXPECT_EQ(s.astro.time_changed, 0); },
       [&running](System& s) {
         running(s);
         s.astro.fast_step = 2;
       }},
      {"R returns to the plain clock",
       {"F3", "U30", "R"},
       [](const System& s) {
         EXPECT_EQ(s.astro.time_offset, 0);
         EXPECT_EQ(s.astro.fast_step, 0);
         EXPECT_EQ(s.astro.fast_accumulation, 0);
         EXPECT_EQ(s.astro.update_interval, 0);
       },
       running},
      {"U30",
       {"U30"},
       [](const System& s) {
         EXPECT_EQ(s.astro.update_interval, 30);
         EXPECT_EQ(s.astro.time_changed, 1);
       }},
      {"U0.5", {"U0.5"}, [](const System& s) { EXPECT_EQ(s.astro.update_interval, 0.5); }},
  });
  // running sets no step and no interval, so 0 afterwards shows that the refused line changed
  // neither.
  for (const char* refused : {"F0:30", "F+1", "F 1", "U1/2"}) {
    System sys;
    running(sys);
    EXPECT_EQ(ExecuteLine(sys, refused, true), kCodeUnknown) << refused;
    EXPECT_EQ(sys.astro.fast_step, 0) << refused;
    EXPECT_EQ(sys.astro.update_interval, 0) << refused;
  }
}

// A first year from 1 to 99 gains 1900, while 0 stays 0. A last year of 0 or below means 31999,
// and 5 becomes 1905 but 100 stays 100. Fractions are cut, and DST alone covers 0 to 31999.
TEST(TimeCommands, DaylightSavingYears) {
  const struct {
    const char* line;
    int first, last;
  } cases[] = {
      {"DST 93/0", 1993, 31999}, {"DST 0/5", 0, 1905},      {"DST 1990/2030", 1990, 2030},
      {"DST 99/100", 1999, 100}, {"DST 1/-4", 1901, 31999}, {"DST 1984.5/2000.5", 1984, 2000},
      {"DST", 0, 31999},
  };
  for (const auto& c : cases) {
    System sys;
    ASSERT_EQ(ExecuteLine(sys, c.line, true), KeywordCode("DST")) << c.line;
    EXPECT_EQ(sys.astro.first_dst_year, c.first) << c.line;
    EXPECT_EQ(sys.astro.last_dst_year, c.last) << c.line;
  }
}

// "PCZONE EST" finds the zone defined as "est". With the keyword written "pczone" the PC zone
// stays GMT. SHOWZO copies the PC and local zones into the slots after the defined zones.
TEST(TimeCommands, ZonesAndThePcZone) {
  RunCommandCases({
      {"ZONE defines and PCZONE copies",
       {"ZONE est EST -5", "ZONE CET CET 1 CEST 2 26/03/29/01:00 26/10/25/01:00", "PCZONE EST"},
       [](const System& s) {
         EXPECT_EQ(s.zones.zone_count, 2);
         EXPECT_EQ(s.zones.pc_zone(), s.zones.table[1]);
       }},
      {"pczone looks for a zone named pczone",
       {"ZONE EST EST -5", "pczone EST"},
       [](const System& s) { EXPECT_EQ(s.zones.pc_zone().zone_name, "GMT"); }},
      {"an unknown name changes nothing",
       {"ZONE EST EST -5", "PCZONE EST", "PCZONE XYZ"},
       [](const System& s) { EXPECT_EQ(s.zones.pc_zone().zone_name, "EST"); }},
      {"SHOWZO copies the PC and local zones behind the table",
       {"ZONE EST EST -5", "PCZONE EST", "SHOWZO"},
       [](const System& s) {
         EXPECT_EQ(s.zones.table[2].zone_name, "EST");
         EXPECT_EQ(s.zones.table[3].zone_name, "GMT");
       }},
  });
}

// Rows 0 and 1 come from the table (GMT, then EST from TVLZONES.DAT) and row 2 is IND. Row 3 is
// IND again, the PC-zone copy, and row 4 is the local zone, still GMT. Each row lists the name,
// two abbreviations, both offsets and, where set, the switch dates.
TEST(TimeCommands, ShowZonesListsTheTableOnTheTextScreen) {
  test::TestSystem t;
  t.WriteFile("TVLZONES.DAT", {"ZONE EST EST -5 EDT -4 2026/03/08/07:00 2026/11/01/06:00"});
  zones::LoadZoneTable(t.sys().zones);
  ExecuteLine(t.sys(), "ZONE IND IST 5.5", true);
  ExecuteLine(t.sys(), "PCZONE IND", true);
  ASSERT_EQ(ExecuteLine(t.sys(), "SHOWZO", true), KeywordCode("SHOWZO"));
  EXPECT_EQ(t.Output(),
            "   0     GMT     GMT     GMT   0.00   0.00\n"
            "   1     EST     EST     EDT  -5.00  -4.00  26/03/08 07:00:00-26/11/01 06:00:00\n"
            "   2     IND     IST           5.50   5.50\n"
            "   3     IND     IST           5.50   5.50\n"
            "   4     GMT     GMT     GMT   0.00   0.00\n");
}

// HTA rebuilds the text from the coordinate words and the name, with '_' turned into blanks, and
// sets style 2. HTS keeps the old text unless a name follows and sets style 1. A zone word that
// matches no defined zone gives zone 0 and, with HTA, stays in the text. West is negative, and
// quoted coordinates read as degrees, minutes and seconds.
TEST(TimeCommands, HomeLocation) {
  auto with_zones = [](System& s) {
    zones::DefineZone(s.zones, "ZONE EST EST -5 EDT -4 26/03/08/07:00 26/11/01/06:00");
    s.commands.working.home_hidden = 1;
    s.overlay.home.text = "old text";
  };
  const struct {
    const char* line;
    double lat, lon;
    int zone;
    const char* text;
    int style;
  } cases[] = {
      {"HTA 51.5N 0.12W GMT London", 51.5, -0.12, 0, " 51.5N 0.12W London", 2},
      {"HTS 40N 74W EST", 40, -74, 1, "old text", 1},
      {"HTA 40.7N 74W EST New_York City/USA", 40.7, -74, 1, " 40.7N 74W New York City/USA", 2},
      {"HTA '51 28 40 N' \"0 7 W\" EST Green_wich", 51 + 28 / 60.0 + 40 / 3600.0, -(7 / 60.0), 1,
       " 51 28 40 N 0 7 W Green wich", 2},
      // ":" separates words: the degrees and minutes fall apart into words 2 to 5.
      {"HTA 51:28N 0:07W EST", 51, 28, 0, " 51 28N 07W EST", 2},
      {"HTS 40N 74W est Somewhere", 40, -74, 0, " 40N 74W Somewhere", 1},
  };
  for (const auto& c : cases) {
    System sys;
    with_zones(sys);
    ASSERT_GE(ExecuteLine(sys, c.line, true), kFirstKeywordCode) << c.line;
    EXPECT_EQ(sys.commands.working.home_hidden, 0) << c.line;
    EXPECT_NEAR(sys.overlay.home.latitude_deg, c.lat, 1e-12) << c.line;
    EXPECT_NEAR(sys.overlay.home.longitude_deg, c.lon, 1e-12) << c.line;
    EXPECT_EQ(sys.overlay.home.zone, c.zone) << c.line;
    EXPECT_EQ(sys.overlay.home.text, c.text) << c.line;
    EXPECT_EQ(sys.overlay.home.style, c.style) << c.line;
  }
  // However long the words run, the home text is cut to 80 characters.
  System sys;
  ExecuteLine(sys,
              "HTA 1N 2E EST A_very_long_name_that_goes_on " + std::string(20, 'x') +
                  " and_on_and_on_and_on_and_on_and_on_and_on",
              true);
  EXPECT_EQ(sys.overlay.home.text.size(), 80u);
  // NOHT sets home_hidden back to 1.
  ExecuteLine(sys, "NOHT", true);
  EXPECT_EQ(sys.commands.working.home_hidden, 1);
}

// The call sign is upper-cased with blanks removed, may follow '=' or a blank, is cut to 30
// characters, and is empty when none is given.
TEST(TimeCommands, Station) {
  const struct {
    const char* line;
    const char* call;
  } cases[] = {
      {"CALL=w1aw", "W1AW"},
      {"CALL W1AW", "W1AW"},
      {"call  dl1 abc/p", "DL1ABC/P"},
      {"CALL 123456789012345678901234567890XYZ", "123456789012345678901234567890"},
      {"CALL", ""},
  };
  for (const auto& c : cases) {
    System sys;
    sys.radio.call_sign = "OLD";
    ASSERT_EQ(ExecuteLine(sys, c.line, true), KeywordCode("CALL")) << c.line;
    EXPECT_EQ(sys.radio.call_sign, c.call) << c.line;
  }
  RunCommandCases({
      {"HAM", {"HAM"}, [](const System& s) { EXPECT_EQ(s.radio.radio_display, 1); }},
      {"NOHAM", {"HAM", "NOHAM"}, [](const System& s) { EXPECT_EQ(s.radio.radio_display, 0); }},
      // Only the first database of a run is loaded: a later HAMDB changes nothing.
      {"HAMDB",
       {"HAMDB cty.dat"},
       [](const System& s) { EXPECT_EQ(s.radio.database_file, "first.db"); },
       [](System& s) {
         s.radio.database.loaded = true;
         s.radio.database_file = "first.db";
       }},
  });
}

// The README's examples of T: every `T...` it shows in backquotes is a command that sets the
// date it describes, and the README shows no form with a blank after the keyword.
TEST(TimeCommands, TheReadmesTimeExamplesWork) {
  // TVL_SOURCE_DIR must be defined by the build for this file to compile.
  std::ifstream in(std::string(TVL_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "README.md";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::map<std::string, double> described = {
      {"T20260621143000", Day(2026, 6, 21, 14, 30, 0)},
      {"T20260621", Day(2026, 6, 21)},
      {"T2026", Day(2026, 1, 1)},
      {"T930815", Day(1993, 8, 15)},
  };
  std::set<std::string> seen;
  // Matches backquoted text that starts with T, an optional blank, then a digit or 'y'. The
  // optional blank lets a wrongly written example be caught by the check below rather than missed.
  const std::regex example("`(T ?[0-9y][^`]*)`");
  for (std::sregex_iterator it(text.begin(), text.end(), example), end; it != end; ++it) {
    const std::string command = (*it)[1];
    EXPECT_NE(command[1], ' ') << command << ": a blank after T is refused";
    // Examples containing an ellipsis are skipped.
    if (command.find("\u2026") != std::string::npos) continue;  // "T26..." shows a misreading
    // A placeholder form may only be written exactly as Tyyyymmddhhmmss.
    if (command[1] == 'y' || command[1] == ' ') {
      EXPECT_EQ(command, "Tyyyymmddhhmmss") << "the form of the command";
      continue;
    }
    System sys;
    ClockRunning(sys);
    EXPECT_EQ(ExecuteLine(sys, command, true), KeywordCode("T")) << command;
    ASSERT_TRUE(described.count(command)) << command << " is not one of the examples";
    EXPECT_EQ(sys.astro.entered_time, described.at(command)) << command;
    seen.insert(command);
  }
  // Each described example must appear in the README at least once.
  EXPECT_EQ(seen.size(), described.size());
}

}  // namespace
}  // namespace tvl::commands
