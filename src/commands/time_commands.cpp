// The time, place, zone and station commands: the simulated clock (T, F, R, U), the
// daylight-saving year range (DST), the zone table (ZONE, PCZONE, SHOWZO), the home location
// (HTA, HTS, NOHT) and the station (CALL, HAM, NOHAM, HAMDB). Handlers store values only: the
// display update turns the clock state into the shown times, the refresh draws the home
// location and looks the call sign up.

#include "commands/time_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "commands/keyword_table.h"
#include "core/system.h"
#include "radio/prefix_database.h"
#include "zones/zone_list.h"
#include "zones/zone_table.h"

namespace tvl::commands {
namespace {

constexpr double kTimeChangeLimit = 0.000001;
constexpr std::size_t kHomeTextMax = 80;
constexpr std::size_t kCallSignMax = 30;

void NoteChange(System& sys, double before, double after) {
  if (std::fabs(after - before) > kTimeChangeLimit) sys.astro.time_changed = 1;
}

// `T`digits: the digits after the keyword fill year (four digits when the first is 1 or 2,
// else two), month, day, hour, minute and second (two each); the entered instant becomes the
// displayed local time. The instant is local time of the zone it will be shown in, which
// the refresh may set only later (at start-up, before the first one, the local zone record
// is not yet known): compose_clock turns it into the time offset at the next update.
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

// `HTA`/`HTS` lat long zone [name ...]: the home location; the name words, each after the
// separator that stood before it, become the home text with "_" read as a blank.
void HomeLocation(System& sys, uint8_t style) {
  sys.commands.working.home_hidden = 0;
  SplitWords(sys, sys.commands.buffer);
  const WordTable& w = sys.commands.words;
  overlay::HomeLocation& home = sys.overlay.home;
  home.latitude_deg = AngleValue(w.Word(2));
  home.longitude_deg = AngleValue(w.Word(3));
  home.zone = static_cast<uint16_t>(zones::FindZone(sys.zones, w.Word(4)));
  if (!w.Word(5).empty()) {
    std::string text = " " + w.Word(2) + " " + w.Word(3) + " " + w.Word(5);
    for (int n = 6; n <= WordTable::kWordCount; ++n)
      if (!w.Word(n).empty()) text += w.Preceding(n) + w.Word(n);
    std::replace(text.begin(), text.end(), '_', ' ');
    if (text.size() > kHomeTextMax) text.resize(kHomeTextMax);
    home.text = text;
  }
  home.style = style;
}

void HomeAlways(System& sys) {
  HomeLocation(sys, 2);
}
void HomeOnScreen(System& sys) {
  HomeLocation(sys, 1);
}
void NoHome(System& sys) {
  sys.commands.working.home_hidden = 1;
}

// `CALL` sign: the line from its fifth character, upper case, without blanks and "=".
void Call(System& sys) {
  const std::string& line = sys.commands.buffer;
  std::string call;
  for (std::size_t i = 4; i < line.size() && call.size() < kCallSignMax; ++i) {
    const char c = line[i];
    if (c == ' ' || c == '=') continue;
    call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  sys.radio.call_sign = call;
}

void Ham(System& sys) {
  sys.radio.radio_display = 1;
}
void NoHam(System& sys) {
  sys.radio.radio_display = 0;
}

// `HAMDB` file: loads the call-prefix database named by the argument text (only the first
// one of a run).
void HamDatabase(System& sys) {
  SplitWords(sys, sys.commands.buffer);
  if (sys.radio.database.loaded) return;
  sys.radio.database_file = sys.commands.words.argument_text;
  radio::LoadPrefixDatabase(sys.radio.database, sys.radio.database_file);
}

}  // namespace

void EnterLocalTime(System& sys, astro::DateTimeRecord fields) {
  if (fields.year < 100)
    fields.year = static_cast<uint16_t>(fields.year + (fields.year <= 44 ? 2000 : 1900));
  sys.astro.date_time_fields = fields;
  astro::State& a = sys.astro;
  a.entered_time = astro::day_number_of(fields);
  a.time_entered = true;
  NoteChange(sys, a.local_time, a.entered_time);
}

void RegisterTimeCommands(DispatchTable& table) {
  table[KeywordCode("T")] = SetTime;
  table[KeywordCode("F")] = Fast;
  table[KeywordCode("R")] = RealTime;
  table[KeywordCode("U")] = UpdateInterval;
  table[KeywordCode("DST")] = DstYears;
  table[KeywordCode("ZONE")] = Zone;
  table[KeywordCode("PCZONE")] = PcZone;
  table[KeywordCode("SHOWZO")] = ShowZones;
  table[KeywordCode("HTA")] = HomeAlways;
  table[KeywordCode("HTS")] = HomeOnScreen;
  table[KeywordCode("NOHT")] = NoHome;
  table[KeywordCode("CALL")] = Call;
  table[KeywordCode("HAM")] = Ham;
  table[KeywordCode("NOHAM")] = NoHam;
  table[KeywordCode("HAMDB")] = HamDatabase;
}

}  // namespace tvl::commands
