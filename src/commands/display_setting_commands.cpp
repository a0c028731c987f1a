// The display-setting commands: shading style, latitude/longitude lines and their labels,
// cities and marks, the text panel, fonts, palettes, date and time formats, distance units
// and the sound switch. Every handler reads its line from `command buffer` and only stores
// values in the working settings or the display extras; the drawing code reads them when it
// next draws. The table at the end holds one row per keyword: the handler, or, for a
// keyword that only sets a value, the field and the value it sets.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "commands/keyword_table.h"
#include "core/system.h"

namespace tvl::commands {
namespace {

DisplaySettings& Working(System& sys) {
  return sys.commands.working;
}
DisplayExtras& Extras(System& sys) {
  return sys.commands.extras;
}

// N<n> of the current line, not rounded; a missing argument reads as 0.
double Argument(System& sys, int n) {
  return NumberArgument(sys, sys.commands.buffer, n);
}
// N<n> of the current line, rounded (halves to even).
int32_t RoundedArgument(System& sys, int n) {
  return RoundHalfEven(Argument(sys, n));
}

// The record a field of the table's rows belongs to: the working settings, the display
// extras or the command state.
DisplaySettings& RecordOf(System& sys, DisplaySettings*) {
  return Working(sys);
}
DisplayExtras& RecordOf(System& sys, DisplayExtras*) {
  return Extras(sys);
}
State& RecordOf(System& sys, State*) {
  return sys.commands;
}
template <class Record, class Field>
Record* RecordType(Field Record::*);

// The handler of a keyword that only sets a value: stores `value` in `field`.
template <auto field, auto value>
void Set(System& sys) {
  auto& target = RecordOf(sys, decltype(RecordType(field)){}).*field;
  target = static_cast<std::remove_reference_t<decltype(target)>>(value);
}

long double Radians(double degrees) {
  return static_cast<long double>(degrees) * std::numbers::pi_v<long double> / 180.0L;
}

// ----- Shading

void Norm(System& sys) {
  Working(sys).sun_shift = 0;
  Working(sys).shading_mode = kShadeNormal;
}
void Rev(System& sys) {
  Working(sys).sun_shift = 180;
  Working(sys).shading_mode = kShadeReversed;
}

void Suna(System& sys) {
  Working(sys).sun_limit_sine = static_cast<double>(std::sin(Radians(Argument(sys, 1))));
}

void UpdateTwilightBelowSunrise(DisplaySettings& s) {
  s.twilight_below_sunrise = s.twilight_altitude < s.sunrise_altitude ? 1 : 0;
}

void Sunl(System& sys) {
  DisplaySettings& s = Working(sys);
  s.sunrise_altitude = Argument(sys, 1);
  s.sunrise_sine = static_cast<double>(std::sin(Radians(s.sunrise_altitude)));
  s.sunrise_cosine = static_cast<double>(std::cos(Radians(s.sunrise_altitude)));
  UpdateTwilightBelowSunrise(s);
}

void Twil(System& sys) {
  DisplaySettings& s = Working(sys);
  s.twilight_altitude = Argument(sys, 1);
  s.twilight_sine = static_cast<double>(std::sin(Radians(s.twilight_altitude)));
  s.twilight_cosine = static_cast<double>(std::cos(Radians(s.twilight_altitude)));
  UpdateTwilightBelowSunrise(s);
}

// Twilight fill patterns from empty (0) to full (16): four 4-bit rows of a 4x4 dither.
constexpr uint16_t kTwilightPatterns[17] = {0x0000, 0x0001, 0x0104, 0x0141, 0x1414, 0x1454,
                                            0x1A4A, 0x1A5A, 0x5A5A, 0xE5A5, 0xE5B5, 0xEBAB,
                                            0xEBEB, 0xFEBE, 0xFEFB, 0xFFFE, 0xFFFF};

void Tlmask(System& sys) {
  uint16_t n = static_cast<uint16_t>(RoundedArgument(sys, 1));
  if (n <= 16) n = kTwilightPatterns[n];
  for (int i = 0; i < 4; ++i) {
    Working(sys).twilight_pattern[static_cast<std::size_t>(i)] =
        static_cast<uint8_t>(17 * ((n >> (4 * i)) & 15));
  }
}

// ----- Latitude and longitude lines

// After every line command: the lines are shown, and a spacing of exactly 0 becomes -10.
void ApplySpacingRule(DisplaySettings& s) {
  s.lines_shown = 1;
  if (s.longitude_spacing == 0) s.longitude_spacing = -10;
  if (s.latitude_spacing == 0) s.latitude_spacing = -10;
}

void Line(System& sys) {
  double spacing = Argument(sys, 1);
  if (spacing != 0) Working(sys).latitude_spacing = Working(sys).longitude_spacing = spacing;
  ApplySpacingRule(Working(sys));
}

void Tlinc(System& sys) {
  double spacing = Argument(sys, 1);
  if (spacing != 0) Working(sys).latitude_spacing = spacing;
  ApplySpacingRule(Working(sys));
}

void Glinc(System& sys) {
  double spacing = Argument(sys, 1);
  if (spacing != 0) Working(sys).longitude_spacing = spacing;
  ApplySpacingRule(Working(sys));
}

// A special line takes the highest-numbered free slot, or the last slot when none is free.
void AddSpecialLine(System& sys, uint8_t kind) {
  auto& slots = Extras(sys).special_lines;
  std::size_t slot = slots.size() - 1;
  for (std::size_t i = slots.size(); i-- > 0;) {
    if (slots[i].kind == 0) {
      slot = i;
      break;
    }
  }
  slots[slot].kind = kind;
  slots[slot].position_deg = Argument(sys, 1);
  ApplySpacingRule(Working(sys));
}

void Tlspe(System& sys) {
  AddSpecialLine(sys, 1);
}
void Glspe(System& sys) {
  AddSpecialLine(sys, 2);
}

void Cline(System& sys) {
  settings::ClearSpecialLines(Extras(sys));
}

void Nogrid(System& sys) {
  DisplaySettings& s = Working(sys);
  const DisplaySettings& base = sys.commands.base;
  s.grid = 0;
  s.latitude_spacing = base.latitude_spacing;
  s.longitude_spacing = base.longitude_spacing;
  s.lines_shown = base.lines_shown;
}

void Showll(System& sys) {
  Working(sys).line_label_spacing = static_cast<uint8_t>(RoundedArgument(sys, 1));
}

void Llco(System& sys) {
  DisplaySettings& s = Working(sys);
  int32_t a = RoundedArgument(sys, 1);
  if (a == 0 || a > 15 || a < -15) a = 14;
  if (a < 0) {
    s.line_plane_mask = 15;
    s.line_colour = static_cast<uint8_t>(-a);
  } else {
    s.line_plane_mask = 8;
    s.line_colour = static_cast<uint8_t>(a | 8);
  }
  int32_t b = RoundedArgument(sys, 2);
  if (b == 0 || b > 15 || b < -15) b = 15;
  s.label_plane_mask = b < 0 ? 15 : 7;
  s.label_colour = static_cast<uint8_t>(b < 0 ? -b : b);
}

// ----- Cities, countries and marks

void City(System& sys) {
  Working(sys).cities_shown = 1;
  Working(sys).mark_mode = 1;
  Extras(sys).countries_shown = 0;
}
void Nocity(System& sys) {
  Working(sys).cities_shown = 0;
  Working(sys).mark_mode = 0;
}

void Markli(System& sys) {
  int16_t first = static_cast<int16_t>(RoundedArgument(sys, 1));
  int16_t second = static_cast<int16_t>(RoundedArgument(sys, 2));
  Working(sys).mark_line_first = first;
  Working(sys).mark_line_second = second == 0 ? first : second;
}

// ----- Panel, map label, fonts and sound

void Posmn(System& sys) {
  DisplaySettings::LabelPosition& p = Working(sys).map_label_position;
  p.x = static_cast<int16_t>(RoundedArgument(sys, 1));
  p.y = static_cast<int16_t>(RoundedArgument(sys, 2));
  p.colour = static_cast<int16_t>(RoundedArgument(sys, 3));
  p.background = static_cast<int16_t>(RoundedArgument(sys, 4));
}

// A value of 1 to 254, else 0 (`MOON`, `DATECH`).
uint8_t ByteOrZero(int32_t n) {
  return (n > 0 && n < 255) ? static_cast<uint8_t>(n) : 0;
}

void Moon(System& sys) {
  Working(sys).moon_mode = ByteOrZero(RoundedArgument(sys, 1));
}

void FontX(System& sys) {
  if (sys.commands.extra_font_loaded) Working(sys).font_choice = 4;
}

void Textbg(System& sys) {
  Extras(sys).text_background = static_cast<int16_t>(RoundedArgument(sys, 1));
}

// ----- Colours

// `COL` and `ECOLOR`: v = i·10000 + hi·100 + lo writes hi into entry i and lo into entry
// i + 8 of `palette` (the current palette of the video layer, or the extra palette), for i from 0
// to 7. Returns false when i is out of range.
bool WritePalettePair(std::array<uint8_t, 17>& palette, int32_t v) {
  int32_t i = v / 10000;  // truncates towards zero, like Pascal's div
  if (i < 0 || i >= 8) return false;
  int32_t r = v - 10000 * i;
  int32_t hi = r / 100;
  int32_t lo = r - 100 * hi;
  palette[static_cast<std::size_t>(i)] = static_cast<uint8_t>(hi);
  palette[static_cast<std::size_t>(i + 8)] = static_cast<uint8_t>(lo);
  return true;
}

void Col(System& sys) {
  WritePalettePair(sys.video.palette, RoundedArgument(sys, 1));
  Extras(sys).palette_changed = true;
}

void Ecolor(System& sys) {
  int32_t v = RoundedArgument(sys, 1);
  WritePalettePair(Extras(sys).extra_palette, v);
  if (sys.commands.map_colour_set_letter != ' ') {
    WritePalettePair(sys.video.palette, v);
  }
  Extras(sys).palette_changed = true;
}

void Mcolor(System& sys) {
  int32_t v = RoundedArgument(sys, 1);
  if (v < 1) return;
  const uint8_t a = static_cast<uint8_t>(v / 100);
  const uint8_t b = static_cast<uint8_t>(v - 100 * (v / 100));
  DisplayExtras& x = Extras(sys);
  x.blink_palette_a[10] = x.blink_palette_a[11] = x.blink_palette_b[11] = a;
  if (a != 0) x.blink_palette_b[10] = a;
  x.blink_palette_a[12] = x.blink_palette_a[13] = x.blink_palette_b[13] = b;
  if (b != 0) x.blink_palette_b[12] = b;
}

void Noblin(System& sys) {
  Extras(sys).blink_palette_b = Extras(sys).blink_palette_a;
}

void Pal(System& sys) {
  const int32_t i = RoundedArgument(sys, 1);
  const int32_t r = RoundedArgument(sys, 2);
  const int32_t g = RoundedArgument(sys, 3);
  const int32_t b = RoundedArgument(sys, 4);
  auto in_range = [](int32_t v) { return v >= 0 && v <= 63; };
  if (!(in_range(i) && in_range(r) && in_range(g) && in_range(b) && i <= 15)) {
    Reject(sys);
    return;
  }
  Extras(sys).colour_table[static_cast<std::size_t>(i)] = {
      static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
  Extras(sys).colour_table_entries |= static_cast<uint16_t>(1u << i);
  Extras(sys).colour_table_changed = true;
}

void Fcolor(System& sys) {
  Extras(sys).fill_colour = static_cast<int16_t>(RoundedArgument(sys, 1));
}

// ----- Date, time and units

constexpr std::size_t kNameLength = 8;

// Words 2, 3, ... of the line rename names[0], names[1], ...; empty words keep the old name.
template <std::size_t N>
void RenameFromWords(System& sys, std::array<std::string, N>& names) {
  SplitWords(sys, sys.commands.buffer);
  for (std::size_t k = 0; k < N; ++k) {
    const std::string& word = sys.commands.words.Word(static_cast<int>(k) + 2);
    if (!word.empty()) names[k] = word.substr(0, kNameLength);
  }
}

void Showmo(System& sys) {
  RenameFromWords(sys, Extras(sys).month_names);
  Extras(sys).month_names_shown = true;
}
void Showda(System& sys) {
  RenameFromWords(sys, Extras(sys).day_names);
  Extras(sys).day_names_shown = true;
}
void Datech(System& sys) {
  Working(sys).date_character = ByteOrZero(RoundedArgument(sys, 1));
}

void Nautic(System& sys) {
  Extras(sys).distance_factor = 0.5399568034557235;
  Extras(sys).distance_unit = "nm";
}
void Statut(System& sys) {
  Extras(sys).distance_factor = 0.621371192237334;
  Extras(sys).distance_unit = "mi";
}

// ----- The table

// `FONTLO` loads a font file into the extra font slot; it is registered with the video
// commands, which load it at once.
// clang-format off
constexpr CommandRow kDisplaySettingCommands[] = {
    // Shading
    {"NORM",   Norm},
    {"REV",    Rev},
    {"LIGHT",  Set<&DisplaySettings::shading_mode, kShadeLight>},
    {"DARK",   Set<&DisplaySettings::shading_mode, kShadeDark>},
    {"BLANK",  Set<&DisplaySettings::shading_mode, kShadeBlank>},
    {"SUNA",   Suna},
    {"SUNL",   Sunl},
    {"TWIL",   Twil},
    {"TLMASK", Tlmask},
    {"FAST",   Set<&State::fast_shading, true>},
    {"SLOW",   Set<&State::fast_shading, false>},
    {"NOFILL", Set<&DisplaySettings::no_fill, 1>},
    // Latitude and longitude lines
    {"LINE",   Line},
    {"TLINC",  Tlinc},
    {"GLINC",  Glinc},
    {"TLSPE",  Tlspe},
    {"GLSPE",  Glspe},
    {"CLINE",  Cline},
    {"NOLINE", Set<&DisplaySettings::lines_shown, 0>},
    {"GRID",   Set<&DisplaySettings::grid, 1>},
    {"NOGRID", Nogrid},
    {"SHOWLL", Showll},
    {"HIDELL", Set<&DisplaySettings::line_label_spacing, 255>},
    {"LLCO",   Llco},
    // Cities, countries and marks
    {"CITY",   City},
    {"NOCITY", Nocity},
    {"COUNTR", Set<&DisplayExtras::countries_shown, 1>},
    {"MARK",   Set<&DisplaySettings::mark_mode, 1>},
    {"NOMARK", Set<&DisplaySettings::mark_mode, 0>},
    {"FORCEM", Set<&DisplaySettings::mark_mode, 2>},
    {"MARKLI", Markli},
    // Panel, map label, fonts and sound
    {"NONE",   Set<&DisplaySettings::panel_mode, 0>},
    {"TIME",   Set<&DisplaySettings::panel_mode, 2>},
    {"TIMEB",  Set<&DisplaySettings::panel_mode, 2>},
    {"SUN",    Set<&DisplaySettings::panel_mode, 3>},
    {"FULL",   Set<&DisplaySettings::panel_mode, 4>},
    {"SHOWMN", Set<&DisplaySettings::map_label_shown, 1>},
    {"HIDEMN", Set<&DisplaySettings::map_label_shown, 0>},
    {"POSMN",  Posmn},
    {"MOON",   Moon},
    {"FONT-E", Set<&DisplaySettings::font_choice, 0>},
    {"FONT-S", Set<&DisplaySettings::font_choice, 1>},
    {"FONT-M", Set<&DisplaySettings::font_choice, 2>},
    {"FONT-T", Set<&DisplaySettings::font_choice, 3>},
    {"FONT-X", FontX},
    {"TEXTBG", Textbg},
    {"SOUND",  Set<&DisplaySettings::quiet, 0>},
    {"QUIET",  Set<&DisplaySettings::quiet, 1>},
    // Colours
    {"COL",    Col},
    {"ECOLOR", Ecolor},
    {"MCOLOR", Mcolor},
    {"NOBLIN", Noblin},
    {"PAL",    Pal},
    {"FCOLOR", Fcolor},
    // Date, time and units
    {"SHOWMO", Showmo},
    {"NOMON",  Set<&DisplayExtras::month_names_shown, false>},
    {"SHOWDA", Showda},
    {"NODAY",  Set<&DisplayExtras::day_names_shown, false>},
    {"SHOWSE", Set<&DisplayExtras::seconds_shown, true>},
    {"NOSEC",  Set<&DisplayExtras::seconds_shown, false>},
    {"YEAR4",  Set<&DisplayExtras::four_digit_year, true>},
    {"YEAR2",  Set<&DisplayExtras::four_digit_year, false>},
    {"DATECH", Datech},
    {"NAUTIC", Nautic},
    {"STATUT", Statut},
    {"NOFLAS", Set<&DisplayExtras::no_flash, true>},
};
// clang-format on

}  // namespace

void RegisterDisplaySettingCommands(DispatchTable& table) {
  Register(table, kDisplaySettingCommands);
}

}  // namespace tvl::commands
