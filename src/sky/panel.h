#pragma once
// The sun and moon text panel: the texts it shows and where they go. Orthographic and
// equi-azimuthal maps leave the left quarter of the screen free and get a left-column
// layout; rectangular and polar maps get centred lines at the bottom.

#include <cstdint>
#include <string>
#include <vector>

namespace tvl::sky {

// Panel modes of the display settings.
inline constexpr int kPanelNone = 0;
inline constexpr int kPanelTime = 2;
inline constexpr int kPanelSun = 3;
inline constexpr int kPanelFull = 4;

// Pascal's Str(value:width:decimals): fixed point, right-aligned in at least width characters.
std::string FixedText(double value, int width, int decimals);

// "|lat|" (6 characters, 2 decimals) + N/S + "|long|" (7, 2) + E/W, e.g. " 23.03S   0.83E".
std::string lat_long_text(double lat_deg, double lon_deg);
// Sun: azimuth (7 characters, 2 decimals), a blank, elevation (6, 2).
std::string sun_az_el_text(double azimuth_deg, double elevation_deg);
// Moon: azimuth and elevation, 7 characters and 2 decimals each, one after the other.
std::string moon_az_el_text(double azimuth_deg, double elevation_deg);
// "Moon Phase" + the illuminated percentage in 4 characters + 0x18 (waxing) or 0x19.
std::string moon_phase_line(double illuminated, bool waxing);

struct PanelText {
  int x = 0, y = 0;  // top-left pixel of the first character cell
  std::string text;
  bool operator==(const PanelText&) const = default;
};

struct PanelInputs {
  int panel_mode = kPanelFull;
  int moon_mode = 0;
  bool left_layout = false;    // orthographic or equi-azimuthal map
  bool station_panel = false;  // radio display on an equi-azimuthal map
  int display_state = 1;       // 0 EGA, 1 VGA, 2 SVGA
  int max_x = 639, max_y = 479;
  int line_height = 14;         // 14, or 8 beside the station panel on a short screen
  std::string local_time_line;  // zone_time_line of the local zone
  std::string here_name;
  std::string sunrise_text;   // SunriseText of the astro code
  std::string sun_az_el;      // sun_az_el_text
  std::string sun_lat_long;   // lat_long_text of the sub-solar point
  std::string moon_phase;     // moon_phase_line
  std::string moon_lat_long;  // lat_long_text of the sub-lunar point
  std::string moon_az_el;     // moon_az_el_text
};

struct PanelLayout {
  std::vector<PanelText> texts;  // in drawing order
  // Where the local time is rewritten in place: the column of its hour digits and the row;
  // -1 when no time text was drawn.
  int time_column = -1;
  int time_row = 0;
};

PanelLayout layout_panel(const PanelInputs& in);

}  // namespace tvl::sky
