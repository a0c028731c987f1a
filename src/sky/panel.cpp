// The text panel's layouts. Both produce the list of texts in drawing order; the display
// update draws them in the panel colours. The local-time text is placed only at a positive
// column, and its hour digits' column is remembered for rewriting the time in place.

#include "sky/panel.h"

#include <cmath>
#include <cstdio>

namespace tvl::sky {

namespace {

// The column of the hour digits of the local-time text, when that text starts at
// character `start` (0-based) of a text drawn at column x: 8 pixels per character up to
// three before the first ":" of the time.
int HourColumn(int x, const std::string& time_line, size_t start) {
  // The result is the column of the character two places before the colon; e.g. colon at index 5,
  // start 0, x 2 gives 2 + 8 * 3 = 26.
  const size_t colon = time_line.find(':');
  // With no colon the column is simply where the time text itself starts.
  if (colon == std::string::npos) return x + 8 * static_cast<int>(start);
  return x + 8 * (static_cast<int>(start + colon + 1) - 3);
}

void LeftLayout(const PanelInputs& in, PanelLayout& out) {
  const int lh = in.line_height;
  int moon_mode = in.moon_mode;
  int moon_x = 2;
  int y0;
  if (in.station_panel) {
    // Beside the station panel the block starts eleven lines above the bottom, and the moon texts
    // move right by display state.
    y0 = in.max_y - 11 * lh - 2;
    moon_x = in.display_state == 0 ? 172 : in.display_state == 2 ? 300 : 290;
    // On VGA beside the station panel the moon texts shrink to the phase line alone.
    if (in.display_state == 1 && moon_mode > 2) moon_mode = 2;
  } else {
    y0 = in.panel_mode == kPanelSun ? in.max_y - 4 * lh - 2 : lh / 2;
  }

  if (in.panel_mode != kPanelNone) {
    // The local time always takes the bottom line; time-only mode stops there, without the place
    // name.
    const int ty = in.max_y - lh - 2;
    out.texts.push_back({2, ty, in.local_time_line});
    out.time_row = ty;
    out.time_column = HourColumn(2, in.local_time_line, 0);
    if (in.panel_mode != kPanelTime) {
      out.texts.push_back({2, y0, in.here_name});
      y0 += lh;
    }
  }

  if (in.panel_mode == kPanelSun || in.panel_mode == kPanelFull) {
    const std::string& s = in.sunrise_text;
    const size_t comma = s.find(',');
    // The sunrise text is split after its comma; the second part skips the comma and one more
    // character, with that start clamped to the length so substr cannot throw.
    if (comma != std::string::npos) {
      out.texts.push_back({2, y0, s.substr(0, comma + 1) + "  "});
      const size_t rest = std::min(s.size(), comma + 2);
      out.texts.push_back({10, y0 + lh, s.substr(rest) + "  "});
    } else {
      out.texts.push_back({2, y0, "Sun Rise/Set   "});
      // Without a comma a fixed label is shown and the 11 characters from index 13 go on the next
      // row, or nothing when the text is 13 characters or shorter.
      const std::string times = s.size() > 13 ? s.substr(13, 11) : std::string();
      out.texts.push_back({10, y0 + lh, times + "   "});
    }
  }

  if (in.panel_mode == kPanelFull) {
    out.texts.push_back({2, y0 + 2 * lh, "Sun Az/El"});
    out.texts.push_back({2, y0 + 3 * lh, in.sun_az_el});
    out.texts.push_back({2, y0 + 5 * lh, "Sun Lat/Long"});
    out.texts.push_back({2, y0 + 6 * lh, in.sun_lat_long});
  }

  // In sun mode the moon block sits nine lines from the top; otherwise eight lines below y0, which
  // the place name has already moved down one line.
  const int ym = in.panel_mode == kPanelSun ? 9 * lh : y0 + 8 * lh;
  if (moon_mode >= 2) out.texts.push_back({moon_x, ym, in.moon_phase});
  if (moon_mode >= 3) {
    out.texts.push_back({moon_x, ym + lh, "Moon Lat/Long"});
    out.texts.push_back({moon_x, ym + 2 * lh, in.moon_lat_long});
    out.texts.push_back({moon_x, ym + 3 * lh, "Moon Az/El"});
    out.texts.push_back({moon_x, ym + 4 * lh, in.moon_az_el});
  }
}

int CentredColumn(int max_x, const std::string& text) {
  // Rounds to nearest, ties to even; e.g. max_x 639 and 20 characters give (639 - 160) / 2 =
  // 239.5, so column 240.
  return static_cast<int>(std::nearbyint((max_x - 8.0 * static_cast<double>(text.size())) / 2.0));
}

void BottomLayout(const PanelInputs& in, PanelLayout& out) {
  constexpr int kRowStep = 14;
  const int lower = in.max_y - kRowStep;
  const int upper = in.max_y - 2 * kRowStep;

  // A centred line ending with the local-time text: placed only at a positive column.
  auto time_line = [&](const std::string& text, int y) {
    const int x = CentredColumn(in.max_x, text);
    // An 80-character line on a 639-pixel screen gives -0.5, rounded to 0, so it is left out and
    // time_column stays -1.
    if (x <= 0) return;
    out.texts.push_back({x, y, text});
    out.time_row = y;
    // The local time ends the line, so it starts at the line's length minus its own.
    out.time_column = HourColumn(x, in.local_time_line, text.size() - in.local_time_line.size());
  };

  int moon_y = lower;
  switch (in.panel_mode) {
    case kPanelFull: {
      time_line("Sun Lat/Long= " + in.sun_lat_long + "   " + in.local_time_line, lower);
      const std::string up = in.here_name + " " + in.sunrise_text + "  Sun Az/El=" + in.sun_az_el;
      out.texts.push_back({CentredColumn(in.max_x, up), upper, up});
      // Full mode uses both rows, so the moon line goes one line height above the upper row.
      moon_y = upper - in.line_height;
      break;
    }
    case kPanelSun:
      time_line(in.here_name + " " + in.sunrise_text + "  " + in.local_time_line, lower);
      moon_y = upper;
      break;
    case kPanelTime:
      time_line(in.local_time_line, lower);
      moon_y = upper;
      break;
    default:
      break;
  }

  if (in.moon_mode >= 2) {
    std::string line = in.moon_phase;
    if (in.moon_mode >= 3) line += "  Lat/Long=" + in.moon_lat_long + "  Az/El=" + in.moon_az_el;
    out.texts.push_back({CentredColumn(in.max_x, line), moon_y, line});
  }
}

}  // namespace

std::string FixedText(double value, int width, int decimals) {
  char buf[64];
  // Width and precision are passed as arguments; wider values simply widen the text.
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  return buf;
}

std::string lat_long_text(double lat_deg, double lon_deg) {
  return FixedText(std::fabs(lat_deg), 6, 2) + (lat_deg >= 0 ? "N" : "S") +
         FixedText(std::fabs(lon_deg), 7, 2) + (lon_deg >= 0 ? "E" : "W");
}

std::string sun_az_el_text(double azimuth_deg, double elevation_deg) {
  return FixedText(azimuth_deg, 7, 2) + " " + FixedText(elevation_deg, 6, 2);
}

std::string moon_az_el_text(double azimuth_deg, double elevation_deg) {
  return FixedText(azimuth_deg, 7, 2) + FixedText(elevation_deg, 7, 2);
}

std::string moon_phase_line(double illuminated, bool waxing) {
  // E.g. 0.456 illuminated gives 45.6, rounded to 46.
  const long percent = std::lround(std::nearbyint(100.0 * illuminated));
  char buf[32];
  std::snprintf(buf, sizeof buf, "Moon Phase%4ld", percent);
  return std::string(buf) + static_cast<char>(waxing ? 0x18 : 0x19);
}

PanelLayout layout_panel(const PanelInputs& in) {
  PanelLayout out;
  // Orthographic and equi-azimuthal maps get the left column; all others get centred bottom lines.
  if (in.left_layout) {
    LeftLayout(in, out);
  } else {
    BottomLayout(in, out);
  }
  return out;
}

}  // namespace tvl::sky
