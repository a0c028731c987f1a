// Day numbers and calendar dates (Meeus, Astronomical Formulae for Calculators, ch. 3).
// A day number is the Julian Date less 1721409.5; every step below runs in extended
// precision so that the half-second rounding of CalendarOf holds to the last second.

#include "astro/calendar.h"

#include "astro/real.h"

namespace tvl::astro {

namespace {

// The sum of step 3 of DayNumberOf at which the Gregorian reform takes effect
// (1582-10-15 00:00).
constexpr Real kGregorianSum = 578176.0L;
// Day number 0 is Julian Date 1721409.5: t + 1720996 - 1721411.
constexpr Real kSumToDayNumber = 1720996.0L - 1721411.0L;
// Z of CalendarOf at the last Julian day.
constexpr Real kLastJulianZ = 2299161.0L;

}  // namespace

DayNumber DayNumberOf(const DateTimeRecord& r) {
  Real y = r.year;
  Real m = r.month;
  if (r.month <= 2) {
    y = y - 1;
    m = m + 12;
  }
  const Real a = static_cast<Real>(Trunc(y / 100.0L));
  const Real b = 2.0L - a + static_cast<Real>(Trunc(a / 4.0L));
  Real t = r.second / 86400.0L + r.minute / 1440.0L + r.hour / 24.0L + r.day +
           Int(30.6001L * (m + 1)) + Int(365.25L * y);
  if (t >= kGregorianSum) t = t + b;
  return static_cast<DayNumber>(t + kSumToDayNumber);
}

DateTimeRecord CalendarOf(DayNumber d) {
  const Real x = static_cast<Real>(d) + 1.0L / 172800.0L;  // half a second: round the seconds
  Real z = Int(x);
  const Real f = x - z;
  z = z + 1721411.0L;

  Real b;
  if (z <= kLastJulianZ) {
    b = z + 1523.0L;
  } else {
    const Real alpha = static_cast<Real>(Trunc((z - 1867216.25L) / 36524.25L));
    b = z + 1524.0L + alpha - static_cast<Real>(Trunc(alpha / 4.0L));
  }
  const Real k = static_cast<Real>(Trunc((b - 122.1L) / 365.25L));
  const Real dd = b - Int(365.25L * k);
  const Real e = static_cast<Real>(Trunc(dd / 30.6001L));

  DateTimeRecord r;
  r.day = static_cast<uint16_t>(Trunc(dd - 30.6001L * e) + 1);
  const long long month = e <= 13 ? static_cast<long long>(e) - 1 : static_cast<long long>(e) - 13;
  r.month = static_cast<uint16_t>(month);
  r.year = static_cast<uint16_t>(month >= 3 ? static_cast<long long>(k) - 4716
                                            : static_cast<long long>(k) - 4715);

  const Real h24 = 24.0L * f;
  const long long hour = Trunc(h24);
  const long long minute = Trunc((h24 - hour) * 60.0L);
  const long long second = Trunc(((h24 - hour) * 60.0L - minute) * 60.0L);
  r.hour = static_cast<uint16_t>(hour);
  r.minute = static_cast<uint16_t>(minute);
  r.second = static_cast<uint16_t>(second);

  // The shifted Z makes the century correction of step 2 start one day late, which
  // yields 29 February in Gregorian century years that are not leap years.
  if (r.month == 2 && r.day == 29 && r.year > 1699 && r.year % 100 == 0 && r.year % 400 != 0)
    r.day = 28;
  return r;
}

uint16_t YearIndex(DayNumber d) {
  return static_cast<uint16_t>(Trunc((Int(static_cast<Real>(d)) + 365.0L) / 365.25L) + 1);
}

DayNumber MoveToYear(DayNumber d, int y) {
  const Real dr = static_cast<Real>(d);
  const Real x = Int(dr);
  const long long w0 = RoundEven(x - 7.0L * Int(x / 7.0L));
  const Real yd = YearIndex(d);
  if (y < 100) y += 1900;
  const Real f = Int(365.25L * (y - 1)) + (dr - Int(365.25L * (yd - 1)));
  const Real fi = Int(f);
  const long long w1 = RoundEven(fi - 7.0L * Int(fi / 7.0L));
  const long long k = ((w1 - w0 + 14) % 7 + 7) % 7;
  return static_cast<DayNumber>(k > 3 ? f - k + 7 : f - k);
}

int WeekdayOf(DayNumber d) {
  const long long n = Trunc(static_cast<Real>(d)) - 1;
  return static_cast<int>(((n % 7) + 7) % 7);
}

}  // namespace tvl::astro
