#pragma once
// The display-settings record, held twice (working and base copy), and the other display
// values that the setting commands store. Commands write; the drawing code reads.

#include <array>
#include <cstdint>
#include <string>

namespace tvl::settings {

enum ShadingMode : uint8_t {
  kShadeNormal = 0,
  kShadeReversed = 1,
  kShadeLight = 2,
  kShadeDark = 3,
  kShadeBlank = 4
};

struct DisplaySettings {
  double sun_shift = 0;                 // degrees added to the sun's longitude when shading
  uint8_t shading_mode = kShadeNormal;  // ShadingMode
  uint8_t line_label_spacing = 255;     // 255 = labels hidden
  double sun_limit_sine = -0.0145438976515827;
  double sunrise_altitude = -0.83333333;  // degrees
  double twilight_altitude = 0;           // degrees
  std::array<uint8_t, 4> twilight_pattern{0x11, 0x44, 0x11, 0x44};
  double sunrise_sine = -0.014543897593, twilight_sine = 0;
  double sunrise_cosine = 0.99989423193, twilight_cosine = 1;
  double latitude_spacing = -10;   // degrees
  double longitude_spacing = -10;  // degrees
  struct LabelPosition {
    int16_t x = -1, y = 1, colour = 15, background = -1;
    bool operator==(const LabelPosition&) const = default;
  } map_label_position;
  int16_t mark_line_first = -1, mark_line_second = -1;
  uint8_t twilight_below_sunrise = 0;
  uint8_t map_label_shown = 0;
  uint8_t lines_shown = 0;
  uint8_t cities_shown = 0;
  uint8_t mark_mode = 0;  // 0 none, 1 marks, 2 forced marks
  uint8_t quiet = 1;
  uint8_t unused_flag = 0;
  uint8_t no_fill = 0;
  uint8_t panel_mode = 4;   // 0 none, 2 time, 3 sun, 4 full
  uint8_t font_choice = 2;  // 0 E, 1 S, 2 M, 3 T, 4 X
  uint8_t grid = 0;
  uint8_t home_hidden = 0;
  uint8_t moon_mode = 0;
  uint8_t date_character = 0;
  uint8_t line_plane_mask = 8, line_colour = 14, label_plane_mask = 7, label_colour = 15;

  bool operator==(const DisplaySettings&) const = default;
};

struct SpecialLine {
  uint8_t kind = 0;  // 0 free, 1 latitude, 2 longitude
  double position_deg = 0;
};

// Display values outside the settings record (single global values).
struct DisplayExtras {
  std::array<SpecialLine, 20> special_lines{};
  uint8_t countries_shown = 0;
  int16_t text_background = 4;
  int16_t fill_colour = 15;
  bool no_flash = false;
  // Palettes: 16 EGA palette codes and the border each. The current palette is the video
  // layer's (video::State::palette); markers alternate between blink palettes A and B; the
  // extra palette is used for maps whose colour-set letter is E.
  // As they start: the measuring palettes (markers blink between A and B) and colour set "E".
  std::array<uint8_t, 17> blink_palette_a{60, 9,  2,  18, 0,  62, 0,  63, 0,
                                          62, 60, 60, 62, 62, 63, 63, 0};
  std::array<uint8_t, 17> blink_palette_b{60, 9, 2,  18, 0,  62, 0,  63, 0,
                                          62, 0, 60, 0,  62, 0,  63, 0};
  std::array<uint8_t, 17> extra_palette{0,  1,  16, 2,  58, 6,  62, 20, 56,
                                        57, 58, 59, 60, 61, 62, 63, 0};
  std::array<std::array<uint8_t, 3>, 16> colour_table{};  // VGA DAC values (6-bit r, g, b)
  uint16_t colour_table_entries = 0;                      // bit i: entry i was set (by PAL)
  bool colour_table_changed = false;
  bool palette_changed = false;
  std::array<std::string, 12> month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 7> day_names{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  bool month_names_shown = false;
  bool day_names_shown = false;
  bool seconds_shown = true;
  bool four_digit_year = false;
  double distance_factor = 0.621371192237334;  // kilometres to the unit
  std::string distance_unit = "mi";
};

// Frees every special-line slot (`CLINE`; also done when another map is loaded).
inline void ClearSpecialLines(DisplayExtras& x) {
  for (SpecialLine& slot : x.special_lines) slot = SpecialLine{};
}

}  // namespace tvl::settings
