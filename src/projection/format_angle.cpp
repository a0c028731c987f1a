/*
 * Turns an angle into panel text. The value is normalised first, its sign picks the second letter
 * of the NS or EW pair, and the magnitude is written either with printf width and precision or as
 * degrees, minutes and seconds.
 */
#include "projection/format_angle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "projection/project.h"

namespace tvl::projection {

std::string format_angle(double value_deg, uint8_t format, int kind) {
  static constexpr char kLetters[] = "NSEW";
  double v = NormalizeLongitude(value_deg);
  if (!std::isfinite(v)) v = 0;
  // The letter pairs "NS" and "EW" of the table "NSEW", chosen by kind (0 or 2) and sign.
  int letter = kind;
  if (v < 0) {
    v = -v;
    ++letter;
  }
  letter = std::clamp(letter, 0, 3);
  char buf[64];
  std::string text;
  if (format != 0) {
    const int width = format / 16;
    const int decimals = format % 16;
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    text = buf;
    if (text.size() > 12) text.resize(12);
    // Format 0xA5 is width 10 with 5 decimals. For example, 12.5 prints as "  12.50000", and
    // blanking index 9 gives "  12.5000 ".
    if (format == 0xA5 && text.size() >= 10) text[9] = ' ';
  } else {
    const double whole = std::trunc(v);
    const double minutes_real = (v - whole) * 60;
    const int minutes = static_cast<int>(std::trunc(minutes_real));
    // Minutes and seconds are truncated, not rounded, so 12.99999 degrees shows as 12, 59 and 59.
    const int seconds = static_cast<int>(std::trunc((minutes_real - minutes) * 60));
    std::snprintf(buf, sizeof buf, "%4d\xF8%02d'%02d", static_cast<int>(whole), minutes, seconds);
    text = buf;
  }
  text += kLetters[letter];
  return text;
}

}  // namespace tvl::projection
