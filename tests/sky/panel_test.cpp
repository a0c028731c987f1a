// The panel texts and both layouts for every panel mode and moon mode.

#include "sky/panel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tvl::sky {
namespace {

// The cases pin the number formats. FixedText pads on the left to the given width and grows past
// it when it must, so 1234.567 becomes "1234.57", 7 characters for a width of 6. lat_long_text
// prints absolute values with N/S and E/W after them, and a zero latitude or longitude counts as N
// or E. moon_phase_line prints the fraction times 100 as a whole number right-aligned in 3
// columns, then \x18 when the flag is true and \x19 when it is false. So 0.015 gives 1.5, which
// goes to the even 2.
TEST(PanelTexts, Formats) {
  EXPECT_EQ(FixedText(3.14159, 7, 2), "   3.14");
  EXPECT_EQ(FixedText(-12.5, 6, 2), "-12.50");
  EXPECT_EQ(FixedText(1234.567, 6, 2), "1234.57");  // wider when it must be
  EXPECT_EQ(lat_long_text(-23.03, 0.83), " 23.03S   0.83E");
  EXPECT_EQ(lat_long_text(0, -179.994), "  0.00N 179.99W");
  EXPECT_EQ(lat_long_text(5.5, 0), "  5.50N   0.00E");
  EXPECT_EQ(sun_az_el_text(180, 38.5), " 180.00  38.50");
  EXPECT_EQ(sun_az_el_text(95.25, -12.126), "  95.25 -12.13");
  EXPECT_EQ(moon_az_el_text(270.5, -3.25), " 270.50  -3.25");
  EXPECT_EQ(moon_phase_line(0.5, true), "Moon Phase  50\x18");
  EXPECT_EQ(moon_phase_line(0.996, false), "Moon Phase 100\x19");
  EXPECT_EQ(moon_phase_line(0.005, false), "Moon Phase   0\x19");  // 0.5 rounds to even
  EXPECT_EQ(moon_phase_line(0.015, false), "Moon Phase   2\x19");
}

// Every layout case starts from these inputs: a 640 by 480 screen with 14-pixel lines and display
// state 1. The strings are built with the formatters tested above, so the k* constants below can
// spell out the expected texts once.
PanelInputs Inputs(int panel_mode, int moon_mode, bool left) {
  PanelInputs in;
  in.panel_mode = panel_mode;
  in.moon_mode = moon_mode;
  in.left_layout = left;
  in.display_state = 1;
  in.max_x = 639;
  in.max_y = 479;
  in.line_height = 14;
  in.local_time_line = "00/01/01 13:27 GMT";
  in.here_name = "London";
  in.sunrise_text = "Sun Rise/Set=08:06/16:02";
  in.sun_az_el = sun_az_el_text(195.5, 14.25);
  in.sun_lat_long = lat_long_text(-23.03, -20.5);
  in.moon_phase = moon_phase_line(0.25, true);
  in.moon_lat_long = lat_long_text(10, 45);
  in.moon_az_el = moon_az_el_text(90, 30);
  return in;
}

// time_column and time_row are where the hour digits of the local-time text land. The cases that
// draw no time line expect -1 and 0.
struct LayoutCase {
  const char* name;
  PanelInputs in;
  std::vector<PanelText> texts;
  int time_column, time_row;
};

// The size is asserted before the loop so that out.texts is never read past its end. Each failure
// names the index and the expected text.
void Check(const LayoutCase& c) {
  SCOPED_TRACE(c.name);
  const PanelLayout out = layout_panel(c.in);
  ASSERT_EQ(out.texts.size(), c.texts.size());
  for (size_t i = 0; i < c.texts.size(); ++i) {
    EXPECT_EQ(out.texts[i].x, c.texts[i].x) << i << " " << c.texts[i].text;
    EXPECT_EQ(out.texts[i].y, c.texts[i].y) << i << " " << c.texts[i].text;
    EXPECT_EQ(out.texts[i].text, c.texts[i].text) << i;
  }
  EXPECT_EQ(out.time_column, c.time_column);
  EXPECT_EQ(out.time_row, c.time_row);
}

const std::string kTime = "00/01/01 13:27 GMT";
const std::string kSunAzEl = " 195.50  14.25";
const std::string kSunLL = " 23.03S  20.50W";
const std::string kPhase = "Moon Phase  25\x18";
const std::string kMoonLL = " 10.00N  45.00E";
const std::string kMoonAzEl = "  90.00  30.00";
// The hour digits of the time text drawn at column 2: "00/01/01 13" -> 2 + 8 * 9.
constexpr int kLeftHour = 2 + 8 * 9;

// In the left column the time line sits at 479 - 14 - 2 = 463, and the other texts step down 14
// pixels from y = 7. The full mode leaves one empty line before Sun Lat/Long (77 is skipped) and
// another before the moon phase at 133 = 7 + 9 * 14. Moon mode 1 adds nothing, mode 2 adds only
// the phase line, and mode 3 adds the phase plus two label/value pairs. The time-only and none
// modes put the phase at 119 = 7 + 8 * 14.
TEST(PanelLayout, LeftColumnEveryPanelMode) {
  const LayoutCase cases[] = {
      {"full, moon 3",
       Inputs(4, 3, true),
       {{2, 463, kTime},
        {2, 7, "London"},
        {2, 21, "Sun Rise/Set   "},
        {10, 35, "08:06/16:02   "},
        {2, 49, "Sun Az/El"},
        {2, 63, kSunAzEl},
        {2, 91, "Sun Lat/Long"},
        {2, 105, kSunLL},
        {2, 133, kPhase},
        {2, 147, "Moon Lat/Long"},
        {2, 161, kMoonLL},
        {2, 175, "Moon Az/El"},
        {2, 189, kMoonAzEl}},
       kLeftHour,
       463},
      {"sun, moon 2",  // y0 = 479 - 56 - 2 = 421; the moon block at 9 lines
       Inputs(3, 2, true),
       {{2, 463, kTime},
        {2, 421, "London"},
        {2, 435, "Sun Rise/Set   "},
        {10, 449, "08:06/16:02   "},
        {2, 126, kPhase}},
       kLeftHour,
       463},
      {"time, moon 1", Inputs(2, 1, true), {{2, 463, kTime}}, kLeftHour, 463},
      {"time, moon 2", Inputs(2, 2, true), {{2, 463, kTime}, {2, 7 + 112, kPhase}}, kLeftHour, 463},
      {"none, moon 3",
       Inputs(0, 3, true),
       {{2, 119, kPhase},
        {2, 133, "Moon Lat/Long"},
        {2, 147, kMoonLL},
        {2, 161, "Moon Az/El"},
        {2, 175, kMoonAzEl}},
       -1,
       0},
      {"none, moon 0", Inputs(0, 0, true), {}, -1, 0},
  };
  for (const auto& c : cases) Check(c);
}

// A sunrise text without a time pair is split after its comma instead. The second half is still
// indented to x = 10, but both halves are padded with two trailing spaces rather than three.
TEST(PanelLayout, LeftColumnAllDayTextsAreSplitAtTheComma) {
  PanelInputs in = Inputs(3, 0, true);
  in.sunrise_text = "No Sunrise, Dark all day";
  const PanelLayout out = layout_panel(in);
  // Four texts in panel mode 3 with moon mode 0: the time, the place name and the two halves.
  ASSERT_EQ(out.texts.size(), 4u);
  EXPECT_EQ(out.texts[2], (PanelText{2, 435, "No Sunrise,  "}));
  EXPECT_EQ(out.texts[3], (PanelText{10, 449, "Dark all day  "}));
  in.sunrise_text = "No Sunset, Light all day";
  EXPECT_EQ(layout_panel(in).texts[3].text, "Light all day  ");
}

// Beside the station panel the block starts 11 lines above the bottom and the moon block
// moves right, by display state; VGA shows at most the phase line.
TEST(PanelLayout, LeftColumnBesideTheStationPanel) {
  // Each case gives the display state, the screen size, the line height, the expected x of the
  // moon block and how many moon texts are drawn. For state 1, y0 = 479 - 11 * 14 - 2 = 323.
  struct {
    int state, max_x, max_y, lh, moon_x;
    size_t moon_texts;
  } const cases[] = {
      {0, 639, 349, 8, 172, 5},
      {1, 639, 479, 14, 290, 1},
      {2, 799, 599, 14, 300, 5},
  };
  for (const auto& c : cases) {
    PanelInputs in = Inputs(4, 3, true);
    in.station_panel = true;
    in.display_state = c.state;
    in.max_x = c.max_x;
    in.max_y = c.max_y;
    in.line_height = c.lh;
    const PanelLayout out = layout_panel(in);
    const int y0 = c.max_y - 11 * c.lh - 2;
    ASSERT_EQ(out.texts.size(), 8 + c.moon_texts) << c.state;
    EXPECT_EQ(out.texts[0], (PanelText{2, c.max_y - c.lh - 2, kTime}));
    EXPECT_EQ(out.texts[1], (PanelText{2, y0, "London"}));
    // Index 7 is the Sun Lat/Long value, at the same 7-line offset as 105 = 7 + 7 * 14 in the top
    // layout.
    EXPECT_EQ(out.texts[7], (PanelText{2, y0 + c.lh + 6 * c.lh, kSunLL}));
    // The phase keeps its 9-line offset but is shifted right to moon_x.
    EXPECT_EQ(out.texts[8], (PanelText{c.moon_x, y0 + c.lh + 8 * c.lh, kPhase}));
    for (size_t i = 8; i < out.texts.size(); ++i) EXPECT_EQ(out.texts[i].x, c.moon_x);
  }
}

// Centre gives the column that centres s in 8-pixel characters, using nearbyint in the default
// rounding mode. For kTime (18 characters), (639 - 144) / 2 = 247.5, which rounds to the even 248.
int Centre(const std::string& s, int max_x = 639) {
  return static_cast<int>(std::nearbyint((max_x - 8.0 * static_cast<double>(s.size())) / 2.0));
}

TEST(PanelLayout, BottomLinesEveryPanelMode) {
  const std::string lower4 = "Sun Lat/Long= " + kSunLL + "   " + kTime;
  const std::string upper4 = "London Sun Rise/Set=08:06/16:02  Sun Az/El=" + kSunAzEl;
  const std::string line3 = "London Sun Rise/Set=08:06/16:02  " + kTime;
  const std::string moon3 = kPhase + "  Lat/Long=" + kMoonLL + "  Az/El=" + kMoonAzEl;
  const LayoutCase cases[] = {
      {"full, moon 3",
       Inputs(4, 3, false),
       {{Centre(lower4), 465, lower4}, {Centre(upper4), 451, upper4}, {Centre(moon3), 437, moon3}},
       Centre(lower4) + 8 * (static_cast<int>(lower4.size() - kTime.size()) + 9),
       465},
      {"sun, moon 2",
       Inputs(3, 2, false),
       {{Centre(line3), 465, line3}, {Centre(kPhase), 451, kPhase}},
       Centre(line3) + 8 * (static_cast<int>(line3.size() - kTime.size()) + 9),
       465},
      {"time, moon 3",
       Inputs(2, 3, false),
       {{Centre(kTime), 465, kTime}, {Centre(moon3), 451, moon3}},
       Centre(kTime) + 8 * 9,
       465},
      {"none, moon 2", Inputs(0, 2, false), {{Centre(kPhase), 465, kPhase}}, -1, 0},
      {"full, moon 1",
       Inputs(4, 1, false),
       {{Centre(lower4), 465, lower4}, {Centre(upper4), 451, upper4}},
       Centre(lower4) + 8 * (static_cast<int>(lower4.size() - kTime.size()) + 9),
       465},
  };
  for (const auto& c : cases) Check(c);
}

// A line too wide for the screen would start at a column of 0 or less: the local-time line
// is then not drawn at all.
TEST(PanelLayout, BottomTimeLineWiderThanTheScreenIsNotDrawn) {
  PanelInputs in = Inputs(4, 0, false);
  in.local_time_line = "2000 January 01 Saturday 13:27:41 Greenwich Mean Time, London and Lisbon";
  in.here_name = "Llanfairpwllgwyngyll";
  const PanelLayout out = layout_panel(in);
  ASSERT_EQ(out.texts.size(), 1u);  // only the upper line
  EXPECT_EQ(out.texts[0].y, 451);
  EXPECT_EQ(out.time_column, -1);
}

}  // namespace
}  // namespace tvl::sky
