// A time entered with `T` is the local time of the zone it is shown in, by every route a
// command takes (command line, command file, command prompt, script, external buffer): the
// universal time is that instant less the zone's offset at that instant, in any year, and
// the panel shows the entered time with the zone's name. The PC clock runs in the system's
// zone (TZ), in summer, and there is no home location: the local zone is the PC's.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "commands/parser.h"
#include "core/system.h"
#include "support/clock_run.h"
#include "support/command_routes.h"

namespace tvl::core {
namespace {

using tvl::test::ClockRun;
using tvl::test::DayNumberOf;
using tvl::test::Input;
using tvl::test::Route;
using tvl::test::Routes;
using tvl::test::ScopedTz;
using tvl::test::UtcInstant;

constexpr double kSecond = 1.0 / 86400;

struct Entered {
  const char* zone;
  const char* digits;   // after "T": yyyymmddhhmmss
  double offset_hours;  // of the zone at that instant
  const char* name;     // the zone's name shown then
};

const Entered kCases[] = {
    // London: this year in and out of summer time, 1993 and 2045, both changes of 2026 and
    // the spring change of 1993.
    {"Europe/London", "20260621120000", 1, "BST"},
    {"Europe/London", "20260115120000", 0, "GMT"},
    {"Europe/London", "19930815123000", 1, "BST"},
    {"Europe/London", "19930110000000", 0, "GMT"},
    {"Europe/London", "20450701120000", 1, "BST"},
    {"Europe/London", "20451201120000", 0, "GMT"},
    {"Europe/London", "20260329003000", 0, "GMT"},
    {"Europe/London", "20260329030000", 1, "BST"},
    {"Europe/London", "19930328003000", 0, "GMT"},
    {"Europe/London", "19930328030000", 1, "BST"},
    {"Europe/London", "20261025003000", 1, "BST"},
    {"Europe/London", "20261025023000", 0, "GMT"},
    // New York: in 1993 summer time began on 4 April and ended on 31 October, not on the
    // dates of this year's rule.
    {"America/New_York", "20260621120000", -4, "EDT"},
    {"America/New_York", "20260115120000", -5, "EST"},
    {"America/New_York", "19930320120000", -5, "EST"},
    {"America/New_York", "19930815123000", -4, "EDT"},
    {"America/New_York", "19931030120000", -4, "EDT"},
    {"America/New_York", "20450115120000", -5, "EST"},
    {"America/New_York", "20451101120000", -4, "EDT"},
    {"America/New_York", "20260308013000", -5, "EST"},
    {"America/New_York", "20260308033000", -4, "EDT"},
    // Sydney: summer time across the new year.
    {"Australia/Sydney", "20260621120000", 10, "AEST"},
    {"Australia/Sydney", "20260115120000", 11, "AEDT"},
    {"Australia/Sydney", "19930815123000", 10, "AEST"},
    {"Australia/Sydney", "19931215120000", 11, "AEDT"},
    {"Australia/Sydney", "20450201120000", 11, "AEDT"},
    {"Australia/Sydney", "20260405013000", 11, "AEDT"},
    {"Australia/Sydney", "20260405033000", 10, "AEST"},
    {"Australia/Sydney", "20261004013000", 10, "AEST"},
    {"Australia/Sydney", "20261004033000", 11, "AEDT"},
    // Without daylight saving.
    {"Asia/Kolkata", "20260621120000", 5.5, "IST"},
    {"Asia/Kolkata", "19930815123000", 5.5, "IST"},
    {"Asia/Kolkata", "20450101000000", 5.5, "IST"},
    {"Asia/Tokyo", "20260621120000", 9, "JST"},
    {"Asia/Tokyo", "19930815123000", 9, "JST"},
    {"Asia/Tokyo", "20451231235000", 9, "JST"},
};

std::string TrimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

TEST(EnteredTime, IsLocalTimeOfTheZoneInForceByEveryRoute) {
  // The PC clock in June of this year, in summer time in the north.
  const auto wall = UtcInstant(2026, 6, 10, 9, 0);
  for (const Entered& c : kCases) {
    if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone)) {
      ADD_FAILURE() << c.zone << " is not installed";
      continue;
    }
    ScopedTz tz(c.zone);
    const std::string d = c.digits;
    const astro::DayNumber local =
        astro::DayNumberOf(astro::DateTimeRecord{static_cast<uint16_t>(std::stoi(d.substr(12, 2))),
                                                 static_cast<uint16_t>(std::stoi(d.substr(10, 2))),
                                                 static_cast<uint16_t>(std::stoi(d.substr(8, 2))),
                                                 static_cast<uint16_t>(std::stoi(d.substr(6, 2))),
                                                 static_cast<uint16_t>(std::stoi(d.substr(4, 2))),
                                                 static_cast<uint16_t>(std::stoi(d.substr(0, 4)))});
    const double want_ut = local - c.offset_hours / 24;
    // "yy/mm/dd hh:mm" as the panel shows it.
    const std::string want_text = d.substr(2, 2) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2) +
                                  " " + d.substr(8, 2) + ":" + d.substr(10, 2);
    for (const Route& route : Routes()) {
      const std::string line = "T" + d;
      ClockRun run(wall, Input(route, line));
      run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
      route.start(run, line);
      // Without a home location the refresh shows the PC's zone.
      run.sys().zones.local_zone() = run.sys().zones.pc_zone();
      run.Passes(4);
      const System& sys = run.sys();
      const std::string where = std::string(c.zone) + " " + line + " by " + route.name;
      // The clock has run on for the passes since the time was taken.
      EXPECT_NEAR(sys.astro.universal_time, want_ut, 3 * kSecond)
          << where << ": off by " << (sys.astro.universal_time - want_ut) * 24 << " hours";
      const std::string shown = sys.sky.update.local_time_line;
      EXPECT_EQ(shown.substr(0, 14), want_text) << where << ": " << shown;
      EXPECT_EQ(TrimRight(shown.substr(std::min<size_t>(18, shown.size()))), c.name)
          << where << ": " << shown;
    }
  }
}

// Fast mode across a year end while the PC clock stands in summer time: each pass moves the
// shown time by the step, without the hour that the real clock's daylight saving would add.
TEST(EnteredTime, FastModeRunsAcrossTheYearEndWithoutAJump) {
  ScopedTz tz("Europe/London");
  ClockRun run(UtcInstant(2026, 6, 10, 9, 0));
  run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
  run.Start({"T20261231220000", "F1"});
  run.sys().zones.local_zone() = run.sys().zones.pc_zone();
  run.Passes(1);
  const System& sys = run.sys();
  const double first = sys.astro.universal_time;
  EXPECT_NEAR(first, astro::DayNumberOf({0, 0, 22, 31, 12, 2026}), 3 * kSecond);
  run.Passes(4);
  EXPECT_NEAR(sys.astro.universal_time, first + 4.0 / 24, 1e-7);
  EXPECT_EQ(sys.sky.update.local_time_line.substr(0, 14), "27/01/01 02:00");
  EXPECT_EQ(TrimRight(sys.sky.update.local_time_line.substr(18)), "GMT");
}

}  // namespace
}  // namespace tvl::core
