// FormatTime: CalendarOf, then the optional sync step, then the fixed 17-character
// text "yy/mm/dd hh:mm:ss" which the weekday, month-name, century and seconds switches
// rewrite in that order.

#include "astro/time_format.h"

#include "astro/calendar.h"
#include "astro/state.h"
#include "settings/display_settings.h"

namespace tvl::astro {

namespace {

constexpr double kOneSecond = 1.0 / 86400.0;  // (days)
constexpr size_t kNameLimit = 8;              // name-table entries hold at most 8 characters
constexpr size_t kTextLimit = 255;

// Writes the last two digits of value, zero-padded, at the 1-based position pos.
void PutTwoDigits(std::string& text, size_t pos, int value) {
  const int v = ((value % 100) + 100) % 100;
  text[pos - 1] = static_cast<char>('0' + v / 10);
  text[pos] = static_cast<char>('0' + v % 10);
}

std::string Name(const std::string& s) {
  return s.substr(0, kNameLimit);
}

}  // namespace

std::string FormatTime(const TimeNames& names, DayNumber d, bool month_name, bool century,
                       bool weekday, bool seconds, bool sync_seconds, int pc_second) {
  DateTimeRecord r = CalendarOf(d);

  if (sync_seconds) {
    pc_second = ((pc_second % 60) + 60) % 60;
    // Each step moves the shown second by one, so at most 30 steps reach the PC's second;
    // the bound only guards against a floating-point step that skips a second.
    for (int steps = 0; r.second != pc_second && steps < 60; ++steps) {
      const int ahead = (r.second - pc_second + 120) % 60;
      d += ahead <= 30 ? -kOneSecond : kOneSecond;
      r = CalendarOf(d);
    }
  }

  std::string text = "yy/mm/dd hh:mm:ss";
  PutTwoDigits(text, 16, r.second);
  PutTwoDigits(text, 13, r.minute);
  PutTwoDigits(text, 10, r.hour);
  PutTwoDigits(text, 7, r.day);
  PutTwoDigits(text, 4, r.month);
  PutTwoDigits(text, 1, r.year);

  if (weekday) {
    // The weekday of the date shown (the rounded calendar date, not Int(d)).
    const int wd = WeekdayOf(DayNumberOf(DateTimeRecord{0, 0, 0, r.day, r.month, r.year}));
    text = text.substr(0, 9) + Name(names.day_names[wd]) + " " + text.substr(9);
  }
  if (month_name) {
    const std::string name =
        r.month >= 1 && r.month <= 12 ? Name(names.month_names[r.month - 1]) : "";
    text = text.substr(0, 2) + " " + name + " " + text.substr(6);
  }
  if (century) {
    std::string cc = "00";
    PutTwoDigits(cc, 1, r.year / 100);
    text = cc + text;
  }
  if (!seconds) text.resize(text.size() - 3);
  if (text.size() > kTextLimit) text.resize(kTextLimit);
  return text;
}

std::string FormatTime(const settings::DisplayExtras& x, const State& a, DayNumber d,
                       bool month_name, bool century, bool weekday, bool seconds,
                       bool sync_seconds) {
  return FormatTime(TimeNames{x.day_names, x.month_names}, d, month_name, century, weekday, seconds,
                    sync_seconds, static_cast<int>(a.seconds_of_day % 60));
}

}  // namespace tvl::astro
