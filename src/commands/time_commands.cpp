// The time and zone commands: the simulated clock (T, F, R, U), the daylight-saving year
// range (DST) and the zone table (ZONE, PCZONE, SHOWZO). Handlers store values only: the
// display update turns the clock state into the shown times. The home location and the
// station (HTA, HTS, CALL, HAM) are in station_commands.cpp.

#include "commands/time_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "commands/keyword_table.h"
#include "core/system.h"
#include "zones/zone_list.h"
#include "zones/zone_table.h"

namespace tvl::commands {
namespace {

constexpr double kTimeChangeLimit = 0.000001;

void NoteChange(System& sys, double before, double after) {
  if (std::fabs(after - before) > kTimeChangeLimit) sys.astro.time_changed = 1;
}

// `T`digits: the digits after the keyword fill year (four digits when the first is 1 or 2,
// else two), month, day, hour, minute and second (two each); the entered instant becomes the
// displayed local time. The instant is local time of the zone it will be shown in, which
// the refresh may set only later (at start-up, before the first one, the local zone record
// is not yet known): ComposeClock turns it into the time offset at the next update.
void SetTime(System& sys) {
  const std::string& line = sys.commands.buffer;
  std::string digits;
  for (std::size_t i = 1; i < line.size(); ++i)
    if (line[i] >= '0' && line[i] <= '9') digits += line[i];

  int fields[6] = {0, 0, 0, 0, 0, 0};  // year, month, day, hour, minute, second
  std::size_t pos = 0;
  for (int f = 0; f < 6 && pos < digits.size(); ++f) {
    const std::size_t width = (f == 0 && (digits[0] == '1' || digits[0] == '2')) ? 4 : 2;
    const std::string part = digits.substr(pos, width);
    pos += part.size();
    fields[f] = std::stoi(part);
  }
  astro::DateTimeRecord r;
  r.year = static_cast<uint16_t>(fields[0]);
  r.month = static_cast<uint16_t>(fields[1] == 0 ? 1 : fields[1]);
  r.day = static_cast<uint16_t>(fields[2] == 0 ? 1 : fields[2]);
  r.hour = static_cast<uint16_t>(fields[3]);
  r.minute = static_cast<uint16_t>(fields[4]);
  r.second = static_cast<uint16_t>(fields[5]);
  EnterLocalTime(sys, r);
}

// `F`number: hours added per main-loop pass. The clock is frozen at the simulated time it has
// now, so that the shown time runs on from where it stands.
void Fast(System& sys) {
  const std::string& line = sys.commands.buffer;
  const double step =
      AngleValue(std::string_view(line).substr(std::min<std::size_t>(1, line.size())));
  astro::State& a = sys.astro;
  // With a time just entered and not yet shown, the clock freezes where it was last read (or
  // stays frozen); the entered time then becomes the time offset against that base.
  const astro::DayNumber frozen = a.fast_step != 0 ? a.fast_base : a.pc_clock_reading;
  NoteChange(sys, a.fast_step, step);
  a.fast_step = step;
  a.fast_base =
      a.time_entered ? frozen : a.simulated_time - a.time_offset - a.fast_accumulation / 24;
}

// `R`: back to the plain clock. A setting that moves counts as a time change.
void RealTime(System& sys) {
  astro::State& a = sys.astro;
  NoteChange(sys, a.time_offset, 0);
  NoteChange(sys, a.fast_step, 0);
  NoteChange(sys, a.fast_accumulation, 0);
  NoteChange(sys, a.update_interval, 0);
  a.time_offset = 0;
  a.fast_step = 0;
  a.fast_accumulation = 0;
  a.update_interval = 0;
  a.time_entered = false;
}

// `U`seconds: the interval between display updates.
void UpdateInterval(System& sys) {
  const double interval = sys.commands.suffix_number;
  NoteChange(sys, sys.astro.update_interval, interval);
  sys.astro.update_interval = interval;
}

// `DST` y1/y2: the years between which daylight-saving dates are moved to the current year.
void DstYears(System& sys) {
  const std::string& line = sys.commands.buffer;
  int first = RoundHalfEven(NumberArgument(sys, line, 1));
  if (first >= 1 && first <= 99) first += 1900;
  int last = RoundHalfEven(NumberArgument(sys, line, 2));
  if (last <= 0)
    last = 31999;
  else if (last <= 99)
    last += 1900;
  sys.astro.first_dst_year = static_cast<int16_t>(first);
  sys.astro.last_dst_year = static_cast<int16_t>(last);
}

void Zone(System& sys) {
  zones::DefineZone(sys.zones, sys.commands.buffer);
}

void PcZone(System& sys) {
  const int entry = zones::FindZone(sys.zones, sys.commands.buffer);
  if (entry > 0) sys.zones.pc_zone() = sys.zones.table[entry];
}

void ShowZones(System& sys) {
  zones::ListZones(sys.zones, sys.commands.extras, sys.astro, &sys.pc.Console());
}

}  // namespace

void EnterLocalTime(System& sys, astro::DateTimeRecord fields) {
  if (fields.year < 100)
    fields.year = static_cast<uint16_t>(fields.year + (fields.year <= 44 ? 2000 : 1900));
  sys.astro.date_time_fields = fields;
  astro::State& a = sys.astro;
  a.entered_time = astro::DayNumberOf(fields);
  a.time_entered = true;
  NoteChange(sys, a.local_time, a.entered_time);
}

void RegisterTimeCommands(DispatchTable& table) {
  static constexpr CommandRow kRows[] = {
      {"T", SetTime},    {"F", Fast},    {"R", RealTime},    {"U", UpdateInterval},
      {"DST", DstYears}, {"ZONE", Zone}, {"PCZONE", PcZone}, {"SHOWZO", ShowZones},
  };
  Register(table, kRows);
}

}  // namespace tvl::commands
