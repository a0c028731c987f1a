#include "zones/zone_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "astro/calendar.h"
#include "base/words.h"
#include "zones/system_zone.h"

namespace tvl::zones {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Cut(const std::string& s) {
  return s.substr(0, kZoneNameMax);
}

// A real number as the command language writes one; anything else is 0.
double RealValue(const std::string& word) {
  return base::ParseReal(word).value_or(0.0);
}

// An integer written in full; anything else (or out of 16-bit range) is 0.
int IntegerValue(const std::string& word) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (first != last && *first == '+') ++first;
  int v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || first == last) return 0;
  if (v < -32768 || v > 32767) return 0;
  return v;
}

// Reads one date group starting at word `w`: year, month, day, hour, minute, second, the
// later ones only while they were joined to the previous word by something other than a
// blank. Returns the group's day number and advances w past the words taken.
double ReadDateGroup(const base::WordTable& t, int& w) {
  int fields[6] = {0, 0, 0, 0, 0, 0};  // year, month, day, hour, minute, second
  int taken = 0;
  while (taken < 6 && w <= base::WordTable::kWordCount && (taken == 0 || t.Preceding(w) != ' ')) {
    fields[taken++] = IntegerValue(t.Word(w));
    ++w;
  }
  int year = fields[0];
  if (year < 100) year += year <= 45 ? 2000 : 1900;
  astro::DateTimeRecord r;  // 16-bit fields, as the calendar record keeps them
  r.year = static_cast<uint16_t>(year);
  r.month = static_cast<uint16_t>(fields[1]);
  r.day = static_cast<uint16_t>(fields[2]);
  r.hour = static_cast<uint16_t>(fields[3]);
  r.minute = static_cast<uint16_t>(fields[4]);
  r.second = static_cast<uint16_t>(fields[5]);
  return astro::DayNumberOf(r);
}

}  // namespace

void DefineZone(State& zones, std::string_view line) {
  base::WordTable t;
  base::SplitWords(t, line);
  // Names are compared as they are stored (7 characters), so that a long name given twice
  // replaces its entry instead of filling the table with copies.
  const std::string name = Cut(Upper(t.Word(2)));

  int entry = 0;
  for (int i = 1; i <= zones.zone_count; ++i)
    if (zones.table[i].zone_name == name) entry = i;
  if (entry == 0) {
    if (zones.zone_count < kMaxZones) ++zones.zone_count;
    entry = zones.zone_count;
  }

  ZoneRecord& z = zones.table[entry];
  z.zone_name = name;
  z.standard_name = Cut(t.Word(3));
  z.standard_offset = RealValue(t.Word(4));
  z.daylight_name = Cut(t.Word(5));
  if (z.standard_name.size() > z.daylight_name.size())
    z.daylight_name.resize(z.standard_name.size(), ' ');
  else
    z.standard_name.resize(z.daylight_name.size(), ' ');

  if (t.Word(5).empty()) {
    z.daylight_start = 0;
    z.daylight_end = 0;
    z.daylight_offset = z.standard_offset;
    return;
  }
  z.daylight_offset = RealValue(t.Word(6));
  int w = 7;
  z.daylight_start = ReadDateGroup(t, w);
  z.daylight_end = ReadDateGroup(t, w);
}

int FindZone(const State& zones, std::string_view text) {
  size_t i = 0;
  if (text.size() > 6 && text.substr(0, 6) == "PCZONE") i = 6;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = i;
  while (end < text.size() && text[end] != ' ') ++end;
  const std::string_view name = text.substr(i, end - i);
  if (name.size() > kZoneNameMax) return 0;
  int found = 0;
  for (int e = 1; e <= zones.zone_count; ++e)
    if (zones.table[e].zone_name == name) found = e;
  return found;
}

bool DaylightInForce(const ZoneRecord& z, double t) {
  if (z.system_zone)
    if (const auto now = SystemZoneAt(t)) return now->daylight;
  const double s = z.daylight_start, f = z.daylight_end;
  if (s <= f) return s <= t && t <= f;
  return t < f || t > s;  // southern hemisphere: the season spans the new year
}

double ZoneOffset(const ZoneRecord& z, double t, const SolarTime& solar) {
  if (z.standard_offset >= kSolarTimeOffset)
    return (solar.longitude_deg - solar.sun_time_correction_deg) / 360.0;
  if (z.system_zone)
    if (const auto now = SystemZoneAt(t)) return now->state.offset_s / 86400.0;
  return (DaylightInForce(z, t) ? z.daylight_offset : z.standard_offset) / 24.0;
}

std::string ZoneName(const ZoneRecord& z, double t) {
  if (z.system_zone) {
    if (const auto now = SystemZoneAt(t)) {
      // As wide as the record's names, so that the line keeps its length at a change.
      std::string name = Cut(now->state.abbreviation);
      const size_t width = std::max(z.standard_name.size(), z.daylight_name.size());
      if (name.size() < width) name.resize(width, ' ');
      return name;
    }
  }
  return Cut(DaylightInForce(z, t) ? z.daylight_name : z.standard_name);
}

void MoveDaylightDates(State& zones, int year_index, int first_dst_year, int last_dst_year) {
  if (year_index == zones.last_move_year || year_index <= first_dst_year ||
      year_index > last_dst_year)
    return;
  auto move = [year_index](ZoneRecord& z) {
    if (z.daylight_start != 0) z.daylight_start = astro::MoveToYear(z.daylight_start, year_index);
    if (z.daylight_end != 0) z.daylight_end = astro::MoveToYear(z.daylight_end, year_index);
  };
  for (int i = 1; i <= zones.zone_count; ++i) move(zones.table[i]);
  move(zones.local_zone());
  move(zones.pc_zone());
  zones.last_move_year = year_index;
}

double ZoneOffsetInItsYear(const ZoneRecord& z, double t, int first_dst_year, int last_dst_year,
                           std::span<const double> place_longitudes, int place,
                           double sun_time_correction_deg) {
  ZoneRecord moved = z;
  if (!z.system_zone) {
    const int y = astro::YearIndex(t);
    if (y > first_dst_year && y <= last_dst_year) {
      if (moved.daylight_start != 0)
        moved.daylight_start = astro::MoveToYear(moved.daylight_start, y);
      if (moved.daylight_end != 0) moved.daylight_end = astro::MoveToYear(moved.daylight_end, y);
    }
  }
  return ZoneOffset(moved, t, place_longitudes, place, sun_time_correction_deg);
}

double ZoneOffset(const ZoneRecord& z, double t, std::span<const double> place_longitudes,
                  int place, double sun_time_correction_deg) {
  SolarTime solar;
  if (place >= 0 && static_cast<size_t>(place) < place_longitudes.size())
    solar.longitude_deg = place_longitudes[static_cast<size_t>(place)];
  solar.sun_time_correction_deg = sun_time_correction_deg;
  return ZoneOffset(z, t, solar);
}

}  // namespace tvl::zones
