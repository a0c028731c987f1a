// Surveying a zone: localtime_r is sampled every three hours through the year; where the
// offset or abbreviation differs from the previous sample, the change instant is found to the
// second by bisection. Time zones never change twice within three hours.
#include "zones/system_zone.h"

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "astro/calendar.h"

namespace tvl::zones {
namespace {

constexpr int64_t kStep = 3 * 3600;

int64_t UnixOfUtc(int year, int month, int day) {
  astro::DateTimeRecord r;
  r.year = static_cast<uint16_t>(year);
  r.month = static_cast<uint16_t>(month);
  r.day = static_cast<uint16_t>(day);
  return static_cast<int64_t>((astro::DayNumberOf(r) - kUnixEpochDayNumber) * 86400.0 + 0.5);
}

ZoneState StateAt(int64_t unix_seconds) {
  const time_t t = static_cast<time_t>(unix_seconds);
  struct tm tm {};
  localtime_r(&t, &tm);
  return ZoneState{static_cast<int>(tm.tm_gmtoff), tm.tm_zone ? tm.tm_zone : ""};
}

// The day number at which a change at unix time u is written. Day numbers near the present
// have a resolution of about 0.1 microsecond; the instant is stored exactly as computed from
// whole seconds, as the ZONE line's date group would give it.
double ChangeDay(int64_t u) {
  const time_t t = static_cast<time_t>(u);
  struct tm tm {};
  gmtime_r(&t, &tm);
  astro::DateTimeRecord r;
  r.year = static_cast<uint16_t>(tm.tm_year + 1900);
  r.month = static_cast<uint16_t>(tm.tm_mon + 1);
  r.day = static_cast<uint16_t>(tm.tm_mday);
  r.hour = static_cast<uint16_t>(tm.tm_hour);
  r.minute = static_cast<uint16_t>(tm.tm_min);
  r.second = static_cast<uint16_t>(tm.tm_sec);
  return astro::DayNumberOf(r);
}

std::string Cut(const std::string& s) {
  return s.substr(0, kZoneNameMax);
}

}  // namespace

std::optional<SystemZoneState> SystemZoneAt(double t) {
  // Day numbers from year 1 to far beyond any clock; others have no local time.
  if (!(t >= 0 && t <= 1.0e7)) return std::nullopt;
  const time_t u = static_cast<time_t>(std::llround((t - kUnixEpochDayNumber) * 86400.0));
  struct tm tm {};
  if (localtime_r(&u, &tm) == nullptr) return std::nullopt;
  return SystemZoneState{{static_cast<int>(tm.tm_gmtoff), tm.tm_zone ? tm.tm_zone : ""},
                         tm.tm_isdst > 0};
}

ZoneYear SurveyLocalZone(int year) {
  tzset();
  ZoneYear y;
  y.year = year;
  const int64_t t0 = UnixOfUtc(year, 1, 1);
  const int64_t t1 = UnixOfUtc(year + 1, 1, 1);
  y.first = StateAt(t0);
  ZoneState prev = y.first;
  for (int64_t t = t0 + kStep;; t += kStep) {
    const int64_t probe = t < t1 ? t : t1 - 1;
    const ZoneState s = StateAt(probe);
    if (!(s == prev)) {
      int64_t lo = probe - kStep, hi = probe;  // state(lo) == prev, state(hi) == s
      if (lo < t0) lo = t0;
      while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (StateAt(mid) == prev)
          lo = mid;
        else
          hi = mid;
      }
      y.changes.push_back({hi, StateAt(hi)});
      prev = StateAt(probe);
    }
    if (probe >= t1 - 1) break;
  }
  return y;
}

ZoneYear SurveyNamedZone(const std::string& tz, int year) {
  const char* old = std::getenv("TZ");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("TZ", (":" + tz).c_str(), 1);
  ZoneYear y = SurveyLocalZone(year);
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  return y;
}

ZoneRecord ZoneRecordOfYear(const ZoneYear& y, const std::string& zone_name, bool* exact) {
  ZoneRecord z;
  z.zone_name = Cut(zone_name);
  auto fill_plain = [&z](const ZoneState& s) {
    z.standard_name = z.daylight_name = Cut(s.abbreviation);
    z.standard_offset = z.daylight_offset = s.offset_s / 3600.0;
    z.daylight_start = z.daylight_end = 0;
  };
  auto fill_pair = [&z](const ZoneState& standard, const ZoneState& daylight) {
    z.standard_name = Cut(standard.abbreviation);
    z.daylight_name = Cut(daylight.abbreviation);
    if (z.standard_name.size() > z.daylight_name.size())
      z.daylight_name.resize(z.standard_name.size(), ' ');
    else
      z.standard_name.resize(z.daylight_name.size(), ' ');
    z.standard_offset = standard.offset_s / 3600.0;
    z.daylight_offset = daylight.offset_s / 3600.0;
  };
  if (exact) *exact = true;
  const int64_t year_end = UnixOfUtc(y.year + 1, 1, 1);
  const auto& c = y.changes;
  const bool two_states = (c.size() == 1) || (c.size() == 2 && c[1].to == y.first);
  if (c.empty()) {
    fill_plain(y.first);
  } else if (two_states) {
    const ZoneState& a = y.first;
    const ZoneState& b = c[0].to;
    const bool b_is_daylight = b.offset_s > a.offset_s || (b.offset_s == a.offset_s);
    if (b_is_daylight) {
      // Daylight from the first change to the second (or to the end of the year).
      fill_pair(a, b);
      z.daylight_start = ChangeDay(c[0].at_unix);
      z.daylight_end = c.size() == 2 ? ChangeDay(c[1].at_unix) : ChangeDay(year_end);
    } else {
      // Daylight at the start of the year: the season ends at the first change and starts
      // again at the second, so the start lies after the end (the southern rule).
      fill_pair(b, a);
      z.daylight_end = ChangeDay(c[0].at_unix);
      z.daylight_start = c.size() == 2 ? ChangeDay(c[1].at_unix) : ChangeDay(year_end);
    }
  } else {
    if (exact) *exact = false;
    // Keep the state in force for the longest time.
    std::map<std::pair<int, std::string>, int64_t> spent;
    const int64_t year_start = UnixOfUtc(y.year, 1, 1);
    int64_t from = year_start;
    ZoneState s = y.first;
    for (const auto& ch : c) {
      spent[{s.offset_s, s.abbreviation}] += ch.at_unix - from;
      from = ch.at_unix;
      s = ch.to;
    }
    spent[{s.offset_s, s.abbreviation}] += year_end - from;
    auto best = spent.begin();
    for (auto it = spent.begin(); it != spent.end(); ++it)
      if (it->second > best->second) best = it;
    fill_plain(ZoneState{best->first.first, best->first.second});
  }
  return z;
}

}  // namespace tvl::zones
