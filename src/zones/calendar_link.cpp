// INTERIM stand-in for the astro subsystem's calendar (see calendar_link.h).
#include "zones/calendar_link.h"

#include <cmath>
#include <cstdio>

namespace tvl::zones::cal {

// January and February count as months 13 and 14 of the year before. Sums of 578176 or more get
// the century correction b, and 415 is then subtracted. Example: year 2000, month 1, day 1,
// midnight gives y = 1999, m = 13, b = -13 and t = 1 + 428 + 730134 = 730563, so the result is
// 730135.
double day_number_of(const DateTime& r) {
  long y = r.year, m = r.month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const long a = y / 100;
  const long b = 2 - a + a / 4;
  long double t = r.second / 86400.0L + r.minute / 1440.0L + r.hour / 24.0L + r.day +
                  std::trunc(30.6001L * (m + 1)) + std::trunc(365.25L * y);
  if (t >= 578176) t += b;
  return static_cast<double>(t - 415);
}

// Half a second (1/172800 day) is added so that truncating the time of day cannot drop a second.
// Example: day 730135 runs through z = 2451546, alpha = 15, b = 2453082, k = 6715, dd = 429 and e
// = 14, giving day 1, month 1, year 2000.
DateTime calendar_of(double d) {
  long double x = d + 1.0L / 172800;
  long double z = std::trunc(x);
  const long double f = x - z;
  z += 1721411;
  long double b;
  if (z <= 2299161) {
    b = z + 1523;
  } else {
    const long alpha = static_cast<long>((z - 1867216.25L) / 36524.25L);
    b = z + 1524 + alpha - alpha / 4;
  }
  const long k = static_cast<long>((b - 122.1L) / 365.25L);
  const long double dd = b - std::trunc(365.25L * k);
  const long e = static_cast<long>(dd / 30.6001L);
  DateTime r;
  r.day = static_cast<int16_t>(static_cast<long>(dd - 30.6001L * e) + 1);
  r.month = static_cast<int16_t>(e <= 13 ? e - 1 : e - 13);
  r.year = static_cast<int16_t>(r.month >= 3 ? k - 4716 : k - 4715);
  const long double h = 24 * f;
  r.hour = static_cast<int16_t>(h);
  r.minute = static_cast<int16_t>((h - r.hour) * 60);
  r.second = static_cast<int16_t>(((h - r.hour) * 60 - r.minute) * 60);
  if (r.month == 2 && r.day == 29 && r.year > 1699 && r.year % 100 == 0 && r.year % 400 != 0)
    r.day = 28;
  return r;
}

int year_index(double d) {
  return static_cast<int>((std::trunc(d) + 365) / 365.25L) + 1;
}

// The offset of d within its year index is placed into year y (two-digit years get 1900 added).
// The result then moves back or forward at most three days, to the nearest day with the same
// residue modulo 7 as d.
double move_to_year(double d, int y) {
  const long double x = std::trunc(d);
  const long double w0 = std::nearbyint(x - 7 * std::trunc(x / 7));
  const int yd = year_index(d);
  if (y < 100) y += 1900;
  const long double f = std::trunc(365.25L * (y - 1)) + (d - std::trunc(365.25L * (yd - 1)));
  const long double fi = std::trunc(f);
  const long double w1 = std::nearbyint(fi - 7 * std::trunc(fi / 7));
  const long k = (static_cast<long>(w1 - w0) + 14) % 7;
  return static_cast<double>(k > 3 ? f - k + 7 : f - k);
}

// The text starts as "YY/MM/DD HH:MM:SS". The day name is inserted after position 9, and the month
// name replaces "/MM/" between year and day. The century digits are prefixed last, and without
// seconds the final three characters are cut.
std::string format_time(double d, bool month_name, bool century, bool weekday, bool seconds) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const DateTime r = calendar_of(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d:%02d", r.year % 100, r.month % 100,
                r.day % 100, r.hour % 100, r.minute % 100, r.second % 100);
  std::string s = buf;
  if (weekday) {
    const long w = (static_cast<long>(std::trunc(d)) - 1) % 7;
    s = s.substr(0, 9) + kDays[(w + 7) % 7] + " " + s.substr(9);
  }
  if (month_name && r.month >= 1 && r.month <= 12)
    s = s.substr(0, 2) + " " + kMonths[r.month - 1] + " " + s.substr(6);
  if (century) s = std::to_string(r.year / 100 % 100) + s;
  if (!seconds) s.resize(s.size() - 3);
  return s;
}

}  // namespace tvl::zones::cal
