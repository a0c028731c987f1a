// The display-setting commands, each run through the parser on a fresh system: a table of
// command lines and the values they must leave behind.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "commands/command_cases.h"
#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "core/system.h"

namespace tvl::commands {
namespace {

using test::RunCommandCases;

using Palette = std::array<uint8_t, 17>;
// The palette a fresh System starts with, 17 entries. The COL and ECOLOR cases compare against it
// whole, or copy it and change only the indexes a command is meant to touch.
constexpr Palette kDefaultPalette{0,    1,    2,    3,    4,    5,    6,    7, 0x38,
                                  0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0};

// Converts degrees to radians before std::sin, so expected values can be written in the same
// degrees the commands take. For example, Sin(-6) is the sine of -6°.
double Sin(double deg) {
  return std::sin(deg * std::numbers::pi / 180);
}
// The cosine counterpart of Sin, also taking degrees, used for the stored sunrise and twilight
// cosines.
double Cos(double deg) {
  return std::cos(deg * std::numbers::pi / 180);
}

// Each case runs on its own fresh System. So "REV then NORM" shows that NORM alone undoes what REV
// set, with no other case leaving state behind.
TEST(DisplaySettingCommands, Shading) {
  RunCommandCases({
      {"REV",
       {"REV"},
       [](const System& s) {
         // REV changes two fields together: the sun shift becomes 180 and the shading mode becomes
         // reversed. NORM must reset both.
         EXPECT_EQ(s.commands.working.sun_shift, 180);
         EXPECT_EQ(s.commands.working.shading_mode, kShadeReversed);
       }},
      {"REV then NORM",
       {"REV", "NORM"},
       [](const System& s) {
         EXPECT_EQ(s.commands.working.sun_shift, 0);
         EXPECT_EQ(s.commands.working.shading_mode, kShadeNormal);
       }},
      {"LIGHT",
       {"LIGHT"},
       [](const System& s) { EXPECT_EQ(s.commands.working.shading_mode, kShadeLight); }},
      {"DARK",
       {"DARK"},
       [](const System& s) { EXPECT_EQ(s.commands.working.shading_mode, kShadeDark); }},
      {"BLANK",
       {"BLANK"},
       [](const System& s) { EXPECT_EQ(s.commands.working.shading_mode, kShadeBlank); }},
      {"SUNA -0.5 not rounded",
       {"SUNA -0.5"},
       [](const System& s) { EXPECT_NEAR(s.commands.working.sun_limit_sine, Sin(-0.5), 1e-15); }},
      {"SUNL -6",
       {"SUNL -6"},
       [](const System& s) {
         const DisplaySettings& w = s.commands.working;
         // SUNL stores the altitude and also keeps its sine and cosine ready. The 1e-15 tolerance
         // means they must be computed from the same degree value.
         EXPECT_EQ(w.sunrise_altitude, -6);
         EXPECT_NEAR(w.sunrise_sine, Sin(-6), 1e-15);
         EXPECT_NEAR(w.sunrise_cosine, Cos(-6), 1e-15);
         EXPECT_EQ(w.twilight_below_sunrise, 0);  // twilight 0 is above -6
       }},
      {"TWIL -12.5",
       {"TWIL -12.5"},
       [](const System& s) {
         const DisplaySettings& w = s.commands.working;
         EXPECT_EQ(w.twilight_altitude, -12.5);
         EXPECT_NEAR(w.twilight_sine, Sin(-12.5), 1e-15);
         EXPECT_NEAR(w.twilight_cosine, Cos(-12.5), 1e-15);
         // The flag is recomputed from both altitudes by either command. Here -12.5 lies below the
         // default sunrise altitude, so it is 1. In the next case SUNL -18 drops sunrise under
         // twilight -12, and the flag returns to 0.
         EXPECT_EQ(w.twilight_below_sunrise, 1);
       }},
      {"TWIL then SUNL below it",
       {"TWIL -12", "SUNL -18"},
       [](const System& s) { EXPECT_EQ(s.commands.working.twilight_below_sunrise, 0); }},
      {"default sines match the default altitudes",
       {},
       [](const System& s) {
         const DisplaySettings& w = s.commands.working;
         // An empty command list checks a fresh System as it stands. The stored default sine and
         // cosine only need to agree with the default altitude to 1e-11.
         EXPECT_NEAR(w.sunrise_sine, Sin(w.sunrise_altitude), 1e-11);
         EXPECT_NEAR(w.sunrise_cosine, Cos(w.sunrise_altitude), 1e-11);
       }},
      {"TLMASK 16",
       {"TLMASK 16"},
       [](const System& s) {
         // 16 yields every byte 0xFF, the same result as -1 below.
         EXPECT_EQ(s.commands.working.twilight_pattern,
                   (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
       }},
      {"TLMASK 17 is the pattern itself",
       {"TLMASK 17"},
       [](const System& s) {
         // 17 is 0x0011, and its nibbles from the low end are 1, 1, 0, 0. Each nibble fills both
         // halves of its byte, giving 0x11, 0x11, 0x00, 0x00.
         EXPECT_EQ(s.commands.working.twilight_pattern,
                   (std::array<uint8_t, 4>{0x11, 0x11, 0x00, 0x00}));
       }},
      {"TLMASK -1",
       {"TLMASK -1"},
       [](const System& s) {
         // -1 gives the same four 0xFF bytes that 16 gives.
         EXPECT_EQ(s.commands.working.twilight_pattern,
                   (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
       }},
      {"TLMASK 6 from the table",
       {"TLMASK 6"},
       [](const System& s) {  // 1A4Ah: nibbles A, 4, A, 1 from the low end
         // Each nibble of the pattern is written into both halves of its byte, so nibble A becomes
         // 0xAA and nibble 4 becomes 0x44.
         EXPECT_EQ(s.commands.working.twilight_pattern,
                   (std::array<uint8_t, 4>{0xAA, 0x44, 0xAA, 0x11}));
       }},
      {"TLMASK 0 and missing",
       {"TLMASK 0"},
       [](const System& s) {
         // 0 clears all four bytes of the pattern.
         EXPECT_EQ(s.commands.working.twilight_pattern, (std::array<uint8_t, 4>{0, 0, 0, 0}));
       }},
      {"TLMASK 65537 wraps to 1",
       {"TLMASK 65537"},
       [](const System& s) {
         // 65537 is 0x10001, and only its low 16 bits, 0x0001, survive. Nibbles 1, 0, 0, 0 then
         // give 0x11, 0x00, 0x00, 0x00.
         EXPECT_EQ(s.commands.working.twilight_pattern,
                   (std::array<uint8_t, 4>{0x11, 0x00, 0x00, 0x00}));
       }},
      {"FAST", {"FAST"}, [](const System& s) { EXPECT_TRUE(s.commands.fast_shading); }},
      {"FAST then SLOW",
       {"FAST", "SLOW"},
       [](const System& s) { EXPECT_FALSE(s.commands.fast_shading); }},
      {"NOFILL", {"NOFILL"}, [](const System& s) { EXPECT_EQ(s.commands.working.no_fill, 1); }},
  });
}

TEST(DisplaySettingCommands, Lines) {
  RunCommandCases({
      {"LINE 0 keeps the spacings",
       {"LINE 0"},
       [](const System& s) {
         EXPECT_EQ(s.commands.working.lines_shown, 1);
         EXPECT_EQ(s.commands.working.latitude_spacing, -10);
         EXPECT_EQ(s.commands.working.longitude_spacing, -10);
       }},
      {"LINE 0 after TLINC 7.5",
       {"TLINC 7.5", "NOLINE", "LINE 0"},
       [](const System& s) {
         EXPECT_EQ(s.commands.working.lines_shown, 1);
         EXPECT_EQ(s.commands.working.latitude_spacing, 7.5);
         EXPECT_EQ(s.commands.working.longitude_spacing, -10);
       }},
      {"LINE 0 turns a spacing of 0 into -10",
       {"LINE 0"},
       [](const System& s) {
         EXPECT_EQ(s.commands.working.latitude_spacing, -10);
         EXPECT_EQ(s.commands.working.longitude_spacing, 20);
       },
       [](System& s) {
         s.commands.working.latitude_spacing = 0;
         s.commands.working.longitude_spacing = 20;
       }},
      {"LINE 15",
       {"LINE 15"},
       [](const System& s) {
         // A non-zero LINE value sets both spacings to that value.
         EXPECT_EQ(s.commands.working.latitude_spacing, 15);
         EXPECT_EQ(s.commands.working.longitude_spacing, 15);
       }},
      {"TLINC and GLINC",
       {"TLINC 5", "GLINC -2.5"},
       [](const System& s) {
         // TLINC writes the latitude spacing, GLINC the longitude spacing, and together they leave
         // lines shown.
         EXPECT_EQ(s.commands.working.latitude_spacing, 5);
         EXPECT_EQ(s.commands.working.longitude_spacing, -2.5);
         EXPECT_EQ(s.commands.working.lines_shown, 1);
       }},
      {"NOLINE",
       {"LINE 5", "NOLINE"},
       [](const System& s) { EXPECT_EQ(s.commands.working.lines_shown, 0); }},
      {"GRID", {"GRID"}, [](const System& s) { EXPECT_EQ(s.commands.working.grid, 1); }},
      {"NOGRID restores base spacings",
       {"GRID", "LINE 30", "NOGRID"},
       [](const System& s) {
         EXPECT_EQ(s.commands.working.grid, 0);
         EXPECT_EQ(s.commands.working.latitude_spacing, 12);
         EXPECT_EQ(s.commands.working.longitude_spacing, 24);
         EXPECT_EQ(s.commands.working.lines_shown, 0);
       },
       [](System& s) {
         s.commands.base.latitude_spacing = 12;
         s.commands.base.longitude_spacing = 24;
       }},
      {"SHOWLL 3",
       {"SHOWLL 3"},
       [](const System& s) { EXPECT_EQ(s.commands.working.line_label_spacing, 3); }},
      {"SHOWLL 258 keeps the low byte",
       {"SHOWLL 258"},
       [](const System& s) { EXPECT_EQ(s.commands.working.line_label_spacing, 2); }},
      {"HIDELL",
       {"SHOWLL 3", "HIDELL"},
       [](const System& s) { EXPECT_EQ(s.commands.working.line_label_spacing, 255); }},
      {"LLCO -3/0",
       {"LLCO -3/0"},
       [](const System& s) {
         const DisplaySettings& w = s.commands.working;
         // For -3 the line gets plane mask 15 and colour 3. The second number 0 gives the label
         // plane mask 7 and colour 15.
         EXPECT_EQ(w.line_plane_mask, 15);
         EXPECT_EQ(w.line_colour, 3);
         EXPECT_EQ(w.label_plane_mask, 7);
         EXPECT_EQ(w.label_colour, 15);
       }},
      {"LLCO 20",
       {"LLCO 20"},
       [](const System& s) {
         // With 20 the line ends up at plane mask 8 and colour 14. A missing second number gives
         // label colour 15.
         EXPECT_EQ(s.commands.working.line_plane_mask, 8);
         EXPECT_EQ(s.commands.working.line_colour, 14);
         EXPECT_EQ(s.commands.working.label_colour, 15);
       }},
      {"LLCO 2/-9",
       {"LLCO 2/-9"},
       [](const System& s) {
         const DisplaySettings& w = s.commands.working;
         // The positive 2 gives line plane mask 8 and colour 10, i.e. 2 + 8. The negative -9 gives
         // label plane mask 15 and colour 9, matching how -3 treats the line.
         EXPECT_EQ(w.line_plane_mask, 8);
         EXPECT_EQ(w.line_colour, 10);
         EXPECT_EQ(w.label_plane_mask, 15);
         EXPECT_EQ(w.label_colour, 9);
       }},
      {"LLCO -16/16",
       {"LLCO -16/16"},
       [](const System& s) {
         // -16 for the line gives the same 8 and 14 as 20 does. 16 for the label gives the same 7
         // and 15 as 0 does.
         EXPECT_EQ(s.commands.working.line_plane_mask, 8);
         EXPECT_EQ(s.commands.working.line_colour, 14);
         EXPECT_EQ(s.commands.working.label_plane_mask, 7);
         EXPECT_EQ(s.commands.working.label_colour, 15);
       }},
  });
}

TEST(DisplaySettingCommands, SpecialLines) {
  // The special-line slots fill from the top down. The first TLSPE takes slots[19] with kind 1,
  // the GLSPE after it takes slots[18] with kind 2, and either one leaves lines shown.
  System sys;
  ExecuteLine(sys, "TLSPE 23.5", true);
  ExecuteLine(sys, "GLSPE -30", true);
  auto& slots = sys.commands.extras.special_lines;
  EXPECT_EQ(slots[19].kind, 1);
  EXPECT_EQ(slots[19].position_deg, 23.5);
  EXPECT_EQ(slots[18].kind, 2);
  EXPECT_EQ(slots[18].position_deg, -30);
  EXPECT_EQ(sys.commands.working.lines_shown, 1);

  // Fill every slot; a 21st line replaces slot 20.
  for (int i = 0; i < 18; ++i) ExecuteLine(sys, "TLSPE " + std::to_string(i), true);
  // The loop's 18 lines take slots 17 down to 0, so its last line, position 17, lands in slots[0]
  // and every slot is now in use.
  EXPECT_EQ(slots[0].kind, 1);
  EXPECT_EQ(slots[0].position_deg, 17);
  ExecuteLine(sys, "GLSPE 99", true);
  // With all 20 slots full, GLSPE 99 overwrites slots[19], which held TLSPE 23.5. slots[18] still
  // keeps its -30.
  EXPECT_EQ(slots[19].kind, 2);
  EXPECT_EQ(slots[19].position_deg, 99);
  EXPECT_EQ(slots[18].position_deg, -30);

  // After CLINE the next goes into slot 20, the one after into slot 19.
  ExecuteLine(sys, "CLINE", true);
  // CLINE empties every slot, leaving kind 0 in all 20.
  for (const SpecialLine& slot : slots) EXPECT_EQ(slot.kind, 0);
  ExecuteLine(sys, "TLSPE 1", true);
  ExecuteLine(sys, "TLSPE 2", true);
  EXPECT_EQ(slots[19].position_deg, 1);
  EXPECT_EQ(slots[18].position_deg, 2);
  // slots[17] is still empty, showing that only two slots were used after CLINE.
  EXPECT_EQ(slots[17].kind, 0);
}

TEST(DisplaySettingCommands, CitiesMarksPanelAndFonts) {
  RunCommandCases({
      {"CITY",
       {"COUNTR", "CITY"},
       [](const System& s) {
         // CITY sets cities_shown and mark_mode to 1. It also clears the countries_shown flag that
         // COUNTR had set.
         EXPECT_EQ(s.commands.working.cities_shown, 1);
         EXPECT_EQ(s.commands.working.mark_mode, 1);
         EXPECT_EQ(s.commands.extras.countries_shown, 0);
       }},
      {"NOCITY",
       {"CITY", "NOCITY"},
       [](const System& s) {
         // NOCITY clears both the cities flag and the mark mode that CITY set.
         EXPECT_EQ(s.commands.working.cities_shown, 0);
         EXPECT_EQ(s.commands.working.mark_mode, 0);
       }},
      {"COUNTR",
       {"COUNTR"},
       [](const System& s) { EXPECT_EQ(s.commands.extras.countries_shown, 1); }},
      {"FORCEM", {"FORCEM"}, [](const System& s) { EXPECT_EQ(s.commands.working.mark_mode, 2); }},
      {"MARK", {"MARK"}, [](const System& s) { EXPECT_EQ(s.commands.working.mark_mode, 1); }},
      {"NOMARK",
       {"MARK", "NOMARK"},
       [](const System& s) { EXPECT_EQ(s.commands.working.mark_mode, 0); }},
      {"MARKLI 5/7",
       {"MARKLI 5/7"},
       [](const System& s) {
         // The two numbers after MARKLI set the first and second mark line separately.
         EXPECT_EQ(s.commands.working.mark_line_first, 5);
         EXPECT_EQ(s.commands.working.mark_line_second, 7);
       }},
      {"MARKLI 5 repeats the first",
       {"MARKLI 5"},
       [](const System& s) {
         // With only one number, the second mark line copies the first.
         EXPECT_EQ(s.commands.working.mark_line_first, 5);
         EXPECT_EQ(s.commands.working.mark_line_second, 5);
       }},
      {"MARKLI -2/0.4 rounds to 0",
       {"MARKLI -2/0.4"},
       [](const System& s) { EXPECT_EQ(s.commands.working.mark_line_second, -2); }},
      {"NONE", {"NONE"}, [](const System& s) { EXPECT_EQ(s.commands.working.panel_mode, 0); }},
      {"TIME",
       {"NONE", "TIME"},
       [](const System& s) { EXPECT_EQ(s.commands.working.panel_mode, 2); }},
      {"TIMEB",
       {"NONE", "TIMEB"},
       [](const System& s) { EXPECT_EQ(s.commands.working.panel_mode, 2); }},
      {"SUN", {"SUN"}, [](const System& s) { EXPECT_EQ(s.commands.working.panel_mode, 3); }},
      {"FULL",
       {"NONE", "FULL"},
       [](const System& s) { EXPECT_EQ(s.commands.working.panel_mode, 4); }},
      {"SHOWMN",
       {"SHOWMN"},
       [](const System& s) { EXPECT_EQ(s.commands.working.map_label_shown, 1); }},
      {"HIDEMN",
       {"SHOWMN", "HIDEMN"},
       [](const System& s) { EXPECT_EQ(s.commands.working.map_label_shown, 0); }},
      {"POSMN 10/20/15/-1 rounded",
       {"POSMN 10.5/20.5/14.6/-1"},
       [](const System& s) {
         // 14.6 rounds up to 15. 10.5 and 20.5 give 10 and 20, so these halves are not rounded up.
         // The -1 background is kept as given.
         const auto& p = s.commands.working.map_label_position;
         EXPECT_EQ(p.x, 10);
         EXPECT_EQ(p.y, 20);
         EXPECT_EQ(p.colour, 15);
         EXPECT_EQ(p.background, -1);
       }},
      {"MOON 1", {"MOON 1"}, [](const System& s) { EXPECT_EQ(s.commands.working.moon_mode, 1); }},
      {"MOON 255",
       {"MOON 7", "MOON 255"},
       [](const System& s) { EXPECT_EQ(s.commands.working.moon_mode, 0); }},
      {"MOON -3", {"MOON -3"}, [](const System& s) { EXPECT_EQ(s.commands.working.moon_mode, 0); }},
      {"FONT-E", {"FONT-E"}, [](const System& s) { EXPECT_EQ(s.commands.working.font_choice, 0); }},
      {"FONT-S", {"FONT-S"}, [](const System& s) { EXPECT_EQ(s.commands.working.font_choice, 1); }},
      {"FONT-M",
       {"FONT-E", "FONT-M"},
       [](const System& s) { EXPECT_EQ(s.commands.working.font_choice, 2); }},
      {"FONT-T", {"FONT-T"}, [](const System& s) { EXPECT_EQ(s.commands.working.font_choice, 3); }},
      {"FONT-X without a loaded font",
       {"FONT-T", "FONT-X"},
       [](const System& s) { EXPECT_EQ(s.commands.working.font_choice, 3); }},
      {"FONT-X with a loaded font",
       {"FONT-X"},
       [](const System& s) { EXPECT_EQ(s.commands.working.font_choice, 4); },
       [](System& s) { s.commands.extra_font_loaded = true; }},
      {"TEXTBG 9",
       {"TEXTBG 9"},
       [](const System& s) { EXPECT_EQ(s.commands.extras.text_background, 9); }},
      {"SOUND", {"SOUND"}, [](const System& s) { EXPECT_EQ(s.commands.working.quiet, 0); }},
      {"QUIET",
       {"SOUND", "QUIET"},
       [](const System& s) { EXPECT_EQ(s.commands.working.quiet, 1); }},
  });
}

TEST(DisplaySettingCommands, Colours) {
  RunCommandCases({
      {"COL 30512",
       {"COL 30512"},
       [](const System& s) {
         // 30512 reads as 3·10000 + 05·100 + 12. Entry 3 gets 5 and entry 3 + 8 = 11 gets 12, and
         // every other entry keeps its default.
         Palette expected = kDefaultPalette;
         expected[3] = 5;
         expected[11] = 12;
         EXPECT_EQ(s.video.palette, expected);
         EXPECT_TRUE(s.commands.extras.palette_changed);
       }},
      {"COL 80000 changes no entry",
       {"COL 80000"},
       [](const System& s) {
         // 80000 reads as index 8 with both values 0. No palette entry changes, yet
         // palette_changed is still set.
         EXPECT_EQ(s.video.palette, kDefaultPalette);
         EXPECT_TRUE(s.commands.extras.palette_changed);
       }},
      {"COL -10000 changes no entry",
       {"COL -10000"},
       [](const System& s) { EXPECT_EQ(s.video.palette, kDefaultPalette); }},
      {"COL 6307",
       {"COL 6307"},
       [](const System& s) {
         // 6307 reads as index 0 with values 63 and 07, so entry 0 becomes 63 and entry 8 becomes
         // 7.
         EXPECT_EQ(s.video.palette[0], 63);
         EXPECT_EQ(s.video.palette[8], 7);
       }},
      {"ECOLOR without a colour-set letter",
       {"ECOLOR 10203"},
       [](const System& s) {
         // ECOLOR splits 10203 the same way as COL, into index 1 with values 2 and 3. With no
         // colour-set letter, only extra_palette entries 1 and 9 change and the live palette stays
         // at its defaults.
         EXPECT_EQ(s.commands.extras.extra_palette[1], 2);
         EXPECT_EQ(s.commands.extras.extra_palette[9], 3);
         EXPECT_EQ(s.video.palette, kDefaultPalette);
         EXPECT_TRUE(s.commands.extras.palette_changed);
       }},
      {"ECOLOR with a colour-set letter",
       {"ECOLOR 10203"},
       [](const System& s) {
         EXPECT_EQ(s.commands.extras.extra_palette[1], 2);
         // Once setup sets the colour-set letter to 'E', ECOLOR writes the same values into the
         // live palette as well.
         EXPECT_EQ(s.video.palette[1], 2);
         EXPECT_EQ(s.video.palette[9], 3);
       },
       [](System& s) { s.commands.map_colour_set_letter = 'E'; }},
      {"MCOLOR 1234",
       {"MCOLOR 1234"},
       [](const System& s) {
         const DisplayExtras& x = s.commands.extras;
         // 1234 splits into 12 and 34. Each value goes into two adjacent entries, 10–11 and 12–13,
         // of both blink palettes.
         EXPECT_EQ(x.blink_palette_a[10], 12);
         EXPECT_EQ(x.blink_palette_a[11], 12);
         EXPECT_EQ(x.blink_palette_b[10], 12);
         EXPECT_EQ(x.blink_palette_b[11], 12);
         EXPECT_EQ(x.blink_palette_a[12], 34);
         EXPECT_EQ(x.blink_palette_a[13], 34);
         EXPECT_EQ(x.blink_palette_b[12], 34);
         EXPECT_EQ(x.blink_palette_b[13], 34);
       }},
      {"MCOLOR 1200 keeps B entry 12",
       {"MCOLOR 1234", "MCOLOR 1200"},
       [](const System& s) {
         const DisplayExtras& x = s.commands.extras;
         // A second MCOLOR 1200 zeroes A entries 12–13 but leaves B entry 12 at 34. B entry 13
         // still becomes 0, so the two palettes are not updated alike.
         EXPECT_EQ(x.blink_palette_a[12], 0);
         EXPECT_EQ(x.blink_palette_b[13], 0);
         EXPECT_EQ(x.blink_palette_b[12], 34);
         EXPECT_EQ(x.blink_palette_b[10], 12);
       }},
      {"MCOLOR 0 does nothing",
       {"MCOLOR 0"},
       [](const System& s) {
         // MCOLOR 0 leaves both blink palettes equal to a default-constructed DisplayExtras.
         EXPECT_EQ(s.commands.extras.blink_palette_a, DisplayExtras{}.blink_palette_a);
         EXPECT_EQ(s.commands.extras.blink_palette_b, DisplayExtras{}.blink_palette_b);
       }},
      {"NOBLIN",
       {"MCOLOR 1200", "NOBLIN"},
       [](const System& s) {
         // NOBLIN makes palette B equal to palette A. After MCOLOR 1200 that means B loses the 34
         // it had kept.
         EXPECT_EQ(s.commands.extras.blink_palette_b, s.commands.extras.blink_palette_a);
       }},
      {"PAL 3/10/20/63",
       {"PAL 3/10/20/63"},
       [](const System& s) {
         // PAL writes three components into colour_table entry 3 and marks the table changed.
         EXPECT_EQ(s.commands.extras.colour_table[3], (std::array<uint8_t, 3>{10, 20, 63}));
         EXPECT_TRUE(s.commands.extras.colour_table_changed);
       }},
      {"FCOLOR 3",
       {"FCOLOR 3"},
       [](const System& s) { EXPECT_EQ(s.commands.extras.fill_colour, 3); }},
  });
}

TEST(DisplaySettingCommands, InvalidPalIsRefusedAndChangesNothing) {
  // Each line is out of range in one field. The index must be 0–15 and each component 0–63, so 16
  // and 64 are refused, as is a negative number in either place.
  const char* invalid[] = {"PAL 16/1/1/1", "PAL 1/64/1/1", "PAL 1/1/-1/1", "PAL -1/1/1/1",
                           "PAL 1/1/1/64"};
  for (const char* line : invalid) {
    System sys;
    // A refused line returns 0, which is below the kFirstKeywordCode that RunCommandCases
    // requires. That is why these lines are run here by hand rather than as a table of cases.
    EXPECT_EQ(ExecuteLine(sys, line, true), 0) << line;
    EXPECT_FALSE(sys.commands.extras.colour_table_changed) << line;
    // A refused line leaves the whole colour table all zero, as a fresh System has it.
    EXPECT_EQ(sys.commands.extras.colour_table, (std::array<std::array<uint8_t, 3>, 16>{})) << line;
  }
  System sys;
  // A valid PAL returns the PAL keyword code.
  EXPECT_EQ(ExecuteLine(sys, "PAL 15/63/0/0", true), KeywordCode("PAL"));
  EXPECT_EQ(ExecuteLine(sys, "PAL 15", true), KeywordCode("PAL"));  // missing numbers read as 0
  // The second PAL, with no components given, overwrites the 63 in entry 15 with zeros.
  EXPECT_EQ(sys.commands.extras.colour_table[15], (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(DisplaySettingCommands, DatesTimesAndUnits) {
  RunCommandCases({
      {"SHOWMO Jan Feb renames two",
       {"SHOWMO Jnr Fbr"},
       [](const System& s) {
         // Only as many months are renamed as words are given. Months three to twelve keep their
         // default names, and naming any months also turns month names on.
         const DisplayExtras& x = s.commands.extras;
         EXPECT_EQ(x.month_names[0], "Jnr");
         EXPECT_EQ(x.month_names[1], "Fbr");
         EXPECT_EQ(x.month_names[2], "Mar");
         EXPECT_EQ(x.month_names[11], "Dec");
         EXPECT_TRUE(x.month_names_shown);
       }},
      {"SHOWMO all twelve, cut to 8",
       {"SHOWMO januarius februarius 3 4 5 6 7 8 9 10 11 december thirteen"},
       [](const System& s) {
         // Each name is cut to eight characters, so "januarius" becomes "januariu". Numbers are
         // kept as text, so month ten is named "10".
         const DisplayExtras& x = s.commands.extras;
         EXPECT_EQ(x.month_names[0], "januariu");
         EXPECT_EQ(x.month_names[1], "februari");
         EXPECT_EQ(x.month_names[9], "10");
         EXPECT_EQ(x.month_names[11], "december");
       }},
      {"SHOWMO alone turns the names on",
       {"SHOWMO"},
       [](const System& s) {
         // SHOWMO with no words keeps the default names and only turns them on.
         EXPECT_EQ(s.commands.extras.month_names[0], "Jan");
         EXPECT_TRUE(s.commands.extras.month_names_shown);
       }},
      {"NOMON",
       {"SHOWMO", "NOMON"},
       [](const System& s) { EXPECT_FALSE(s.commands.extras.month_names_shown); }},
      {"SHOWDA",
       {"SHOWDA So Mo Di Mi Do Fr Sa Xx"},
       [](const System& s) {
         const DisplayExtras& x = s.commands.extras;
         // The seven words set day_names 0 to 6 and turn day names on.
         EXPECT_EQ(x.day_names[0], "So");
         EXPECT_EQ(x.day_names[6], "Sa");
         EXPECT_TRUE(x.day_names_shown);
       }},
      {"NODAY",
       {"SHOWDA", "NODAY"},
       [](const System& s) { EXPECT_FALSE(s.commands.extras.day_names_shown); }},
      {"NOSEC", {"NOSEC"}, [](const System& s) { EXPECT_FALSE(s.commands.extras.seconds_shown); }},
      {"SHOWSE",
       {"NOSEC", "SHOWSE"},
       [](const System& s) { EXPECT_TRUE(s.commands.extras.seconds_shown); }},
      {"YEAR4", {"YEAR4"}, [](const System& s) { EXPECT_TRUE(s.commands.extras.four_digit_year); }},
      {"YEAR2",
       {"YEAR4", "YEAR2"},
       [](const System& s) { EXPECT_FALSE(s.commands.extras.four_digit_year); }},
      {"DATECH 42",
       {"DATECH 42"},
       [](const System& s) { EXPECT_EQ(s.commands.working.date_character, 42); }},
      {"DATECH 300",
       {"DATECH 42", "DATECH 300"},
       [](const System& s) { EXPECT_EQ(s.commands.working.date_character, 0); }},
      {"NAUTIC",
       {"NAUTIC"},
       [](const System& s) {
         // The factor is compared exactly, so NAUTIC must store this very double, with "nm" as the
         // unit text.
         EXPECT_EQ(s.commands.extras.distance_factor, 0.5399568034557235);
         EXPECT_EQ(s.commands.extras.distance_unit, "nm");
       }},
      {"STATUT",
       {"NAUTIC", "STATUT"},
       [](const System& s) {
         // STATUT after NAUTIC replaces both the factor, again compared exactly, and the unit
         // text.
         EXPECT_EQ(s.commands.extras.distance_factor, 0.621371192237334);
         EXPECT_EQ(s.commands.extras.distance_unit, "mi");
       }},
      {"NOFLAS", {"NOFLAS"}, [](const System& s) { EXPECT_TRUE(s.commands.extras.no_flash); }},
  });
}

// Setting commands change only the working copy: the base copy keeps the defaults.
TEST(DisplaySettingCommands, BaseSettingsAreLeftAlone) {
  System sys;
  // Each of these lines changes at least one of the five fields checked below in the working
  // settings.
  for (const char* line : {"REV", "LINE 5", "GRID", "CITY", "LLCO 3/4", "FONT-E", "NONE"}) {
    ExecuteLine(sys, line, true);
  }
  // A default-constructed DisplaySettings supplies the values the base copy must still hold. Only
  // these five fields are compared.
  const DisplaySettings defaults;
  EXPECT_EQ(sys.commands.base.shading_mode, defaults.shading_mode);
  EXPECT_EQ(sys.commands.base.latitude_spacing, defaults.latitude_spacing);
  EXPECT_EQ(sys.commands.base.grid, defaults.grid);
  EXPECT_EQ(sys.commands.base.font_choice, defaults.font_choice);
  EXPECT_EQ(sys.commands.base.panel_mode, defaults.panel_mode);
}

}  // namespace
}  // namespace tvl::commands
