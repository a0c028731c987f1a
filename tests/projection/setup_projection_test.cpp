/*
 * Verifies SetupProjection, which turns a trailer's projection name, bounds and text parameters,
 * plus map and screen resolution codes, into a ProjectionState. The expected limits show codes 0,
 * 1 and 2 giving screens with maxima 639×349, 639×479 and 799×599. Text parameters are read either
 * as decimal numbers by ParseNumberText and NumberText or as runs of digits by ReadPixelNumbers.
 * The last test builds a raw 128-byte trailer of 8-byte fields to check
 * ProjectionParametersFromTrailer and TrailerField.
 */
#include "projection/setup_projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "projection/polar.h"
#include "projection_fixtures.h"

namespace tvl::projection {
namespace {

using test::trailer;

TEST(SetupProjection, WorldMapOnEga) {
  const ProjectionState ps = test::world_ega();
  EXPECT_EQ(ps.projection, kRectangular);
  EXPECT_DOUBLE_EQ(ps.rectangular.x_scale, 640.0 / 360);
  EXPECT_DOUBLE_EQ(ps.rectangular.y_scale, 350.0 / 180);
  EXPECT_EQ(ps.rectangular.x_origin, 0);
  // A y origin of -1 puts 90N on row -1, one above the screen, so 90S lands on row 349 = max_y.
  EXPECT_EQ(ps.rectangular.y_origin, -1);
  EXPECT_EQ(ps.wrap_min, -180);
  EXPECT_EQ(ps.wrap_max, 180);
  EXPECT_EQ(ps.max_x, 639);
  EXPECT_EQ(ps.max_y, 349);
}

TEST(SetupProjection, WindowFollowsMapsThatCrossTheDateLine) {
  // The window keeps the unnormalised east bound 380. The 360-degree span gives the same x scale
  // as a world map, while 120 degrees of latitude share 480 rows.
  const ProjectionState ps = SetupProjection(trailer("", 60, -60, 20, 380), 1, 1);
  EXPECT_EQ(ps.wrap_min, 20);
  EXPECT_EQ(ps.wrap_max, 380);
  EXPECT_DOUBLE_EQ(ps.rectangular.x_scale, 640.0 / 360);
  EXPECT_DOUBLE_EQ(ps.rectangular.y_scale, 480.0 / 120);
}

TEST(SetupProjection, ProjectionNames) {
  const struct {
    const char* name;
    uint8_t code;
  } cases[] = {{"POLAR", kPolar},       {"EQAZ", kEquiAzimuthal}, {"ORTHO", kOrthographic},
               {"", kRectangular},      {"RECT", kRectangular},   {"polar", kRectangular},
               {"ORTHOX", kRectangular}};
  // Only these exact upper-case names are recognised. Lower-case or longer names fall back to
  // rectangular.
  for (const auto& c : cases) EXPECT_EQ(ProjectionCode(c.name), c.code) << c.name;
}

TEST(SetupProjection, PolarScales) {
  const ProjectionState n = test::north_polar_vga();
  EXPECT_EQ(n.projection, kPolar);
  EXPECT_TRUE(IsNorthPolar(n));
  EXPECT_EQ(n.polar.cx, 320);
  EXPECT_EQ(n.polar.cy, 240);
  // The pole sits at the screen centre. The x scale spreads the 90-degree span over half the
  // width, and the y scale also divides by 0.75. The south map spans -10..-90, 80 degrees, hence
  // 400/80.
  EXPECT_DOUBLE_EQ(n.polar.xscale, 320.0 / 90);
  EXPECT_DOUBLE_EQ(n.polar.yscale, 240.0 / 90 / 0.75);
  const ProjectionState s = test::south_polar_svga();
  EXPECT_FALSE(IsNorthPolar(s));
  EXPECT_EQ(s.polar.cx, 400);
  EXPECT_EQ(s.polar.cy, 300);
  EXPECT_DOUBLE_EQ(s.polar.xscale, 400.0 / 80);
}

TEST(SetupProjection, EquiAzimuthalPixelsScaleToTheDisplay) {
  const struct {
    const char* p3;
    const char* p4;
    int map_res, screen_res;
    int16_t cx, cy, rx, ry;
  } cases[] = {
      {"320,175", "310,170", 0, 0, 320, 175, 310, -170},
      // EGA map on a VGA display: heights scale by 480/350.
      {"320,175", "310,170", 0, 1, 320, 240, 310, -233},
      // EGA map on SVGA: widths by 800/640, heights by 600/350.
      {"320,175", "310,170", 0, 2, 400, 300, 388, -291},
      // A minus sign ends an empty first number; the fifth number is ignored.
      {"-5,20", "300,300", 0, 0, 0, 5, 20, -300},
      {"", "", 1, 1, 0, 0, 0, 0},
  };
  // Worked scaling: EGA to VGA turns 175 into 175 × 480/350 = 240 and 170 into 233.1, so -233. On
  // SVGA, 310 × 800/640 = 387.5 rounds to 388 and 170 × 600/350 = 291.4 becomes -291.
  for (const auto& c : cases) {
    const ProjectionState ps = SetupProjection(
        trailer("EQAZ", 90, -90, -180, 180, "45.5", "-10", c.p3, c.p4), c.map_res, c.screen_res);
    SCOPED_TRACE(std::string(c.p3) + "," + c.p4);
    EXPECT_EQ(ps.projection, kEquiAzimuthal);
    EXPECT_EQ(ps.equi_azimuthal.cx, c.cx);
    EXPECT_EQ(ps.equi_azimuthal.cy, c.cy);
    EXPECT_EQ(ps.equi_azimuthal.rx, c.rx);
    // ry comes out negated in every case, which is how the forward projection draws north upward.
    EXPECT_EQ(ps.equi_azimuthal.ry, c.ry);
    EXPECT_DOUBLE_EQ(ps.equi_azimuthal.lat0_deg, 45.5);
    EXPECT_DOUBLE_EQ(ps.equi_azimuthal.long0_deg, -10);
    EXPECT_NEAR(ps.equi_azimuthal.sin_lat0, std::sin(45.5 * M_PI / 180), 1e-15);
    EXPECT_NEAR(ps.equi_azimuthal.long0, -10 * M_PI / 180, 1e-15);
  }
}

TEST(SetupProjection, PixelNumbersAreUnsignedAndSeparatedByAnyNonDigit) {
  EXPECT_EQ(ReadPixelNumbers("320,175,310,170"), (std::array<int32_t, 4>{320, 175, 310, 170}));
  // Only digits are read and any other character separates numbers; missing numbers are 0. An
  // over-long digit run yields 99999 and supplies no further numbers.
  EXPECT_EQ(ReadPixelNumbers("-5,20,300,300"), (std::array<int32_t, 4>{0, 5, 20, 300}));
  EXPECT_EQ(ReadPixelNumbers("1 2x3"), (std::array<int32_t, 4>{1, 2, 3, 0}));
  EXPECT_EQ(ReadPixelNumbers("99999999999"), (std::array<int32_t, 4>{99999, 0, 0, 0}));
}

TEST(SetupProjection, OrthographicGlobe) {
  const struct {
    const char* centre;
    int map_res, screen_res;
    double cx, cy;
  } cases[] = {
      {"400 175", 0, 0, 400, 175},
      {"400 175", 0, 1, 400, 240},                 // heights scale by 480/350
      {"400 1755", 0, 0, 0.625 * 639, 0.5 * 349},  // 8 characters: default centre
      {"400 1", 0, 0, 0.625 * 639, 0.5 * 349},     // 5 characters: default centre
      {"4x0 175", 0, 0, 0.625 * 639, 0.5 * 349},   // not a number: default centre
      {"", 2, 2, 0.625 * 799, 0.5 * 599},
  };
  // Here the seven-character centres are read, and the other texts give the default 0.625 × max_x
  // by 0.5 × max_y. EGA to VGA scales y by 480/350: 175 becomes 240.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.centre);
    const ProjectionState ps = SetupProjection(
        trailer("ORTHO", 90, -90, -180, 180, "-30", "30", "90", "", c.centre, "0.8"), c.map_res,
        c.screen_res);
    EXPECT_EQ(ps.projection, kOrthographic);
    EXPECT_DOUBLE_EQ(ps.orthographic.cx, c.cx);
    EXPECT_DOUBLE_EQ(ps.orthographic.cy, c.cy);
    // The globe's half-axes are 0.375 × max_x and 0.5 × max_y times the size parameter 0.8, with y
    // negated. The _q copies divide by 16384 to undo the fixed-point sine scale.
    EXPECT_DOUBLE_EQ(ps.orthographic.xs, 0.375 * ps.max_x * 0.8);
    EXPECT_DOUBLE_EQ(ps.orthographic.ys, -0.5 * ps.max_y * 0.8);
    EXPECT_DOUBLE_EQ(ps.orthographic.xs_q, ps.orthographic.xs / 16384);
    EXPECT_DOUBLE_EQ(ps.orthographic.ys_q, ps.orthographic.ys / 16384);
    // Parameter 1 "-30" is the centre longitude and parameter 2 "30" the tilt: sin 30 = 0.5 →
    // 8192, cos 30 → 14189. Parameter 3 "90" is the turn: sin 16384, cos 0.
    EXPECT_NEAR(ps.orthographic.long0, -30 * M_PI / 180, 1e-15);
    EXPECT_NEAR(ps.orthographic.sin_tilt, 0.5, 1e-15);
    EXPECT_EQ(ps.orthographic.sin_tilt_q, 8192);
    EXPECT_EQ(ps.orthographic.cos_tilt_q, 14189);  // Round(cos 30 * 16384)
    EXPECT_EQ(ps.orthographic.sin_turn_q, 16384);
    EXPECT_EQ(ps.orthographic.cos_turn_q, 0);
    // Fixed-point arithmetic is off after setup; the other tests switch it on by hand.
    EXPECT_FALSE(ps.orthographic.fixed);
  }
}

TEST(SetupProjection, NumberText) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"90", true, 90},      {"  -12.5", true, -12.5}, {"+7", true, 7},
               {"0.25 ", true, 0.25}, {"-.5", true, -0.5},      {"", false, 0},
               {"abc", false, 0},     {"12x", false, 0},        {"-", false, 0},
               {"0x10", false, 0},    {"inf", false, 0},        {"1 2", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Surrounding spaces, a sign and a leading-dot decimal are accepted. Empty text, trailing
    // characters, hexadecimal, "inf" and embedded spaces are rejected, and NumberText then returns
    // 0.
    const auto v = ParseNumberText(c.text);
    EXPECT_EQ(v.has_value(), c.ok);
    EXPECT_DOUBLE_EQ(NumberText(c.text), c.value);
  }
}

// Field k starts at byte 8k: one length byte, then up to 7 text bytes. len_byte overrides the
// stored length so out-of-range lengths can be tested.
void put_field(std::array<uint8_t, 128>& t, int k, const char* text, int len_byte = -1) {
  const size_t n = std::strlen(text);
  t[8 * k] = static_cast<uint8_t>(len_byte >= 0 ? len_byte : static_cast<int>(n));
  std::memcpy(&t[8 * k + 1], text, std::min<size_t>(n, 7));
}

TEST(SetupProjection, FieldsFromARawTrailer) {
  std::array<uint8_t, 128> t{};
  // Blank-filling pads each field's unused text bytes with spaces, which TrailerField returns as
  // part of the field.
  t.fill(' ');
  put_field(t, 0, "EQAZ");
  put_field(t, 1, "90");
  put_field(t, 2, "-90");
  put_field(t, 3, "-180");
  put_field(t, 4, "180");
  put_field(t, 5, "51.5");
  put_field(t, 6, "-0.1");
  put_field(t, 7, "320,175");
  put_field(t, 8, "310,170");
  put_field(t, 9, "400 175");
  put_field(t, 10, "1.0");
  put_field(t, 11, "xyzw", 200);  // a length byte above 7 is cut to 7
  // Field order here: the name, then north, south, west and east, then parameters 1 to 4 in fields
  // 5 to 8, the globe centre in field 9 and the size in field 10.
  const ProjectionParameters p = ProjectionParametersFromTrailer(t.data());
  EXPECT_EQ(p.projection_name, "EQAZ");
  EXPECT_EQ(p.north, 90);
  EXPECT_EQ(p.south, -90);
  EXPECT_EQ(p.west, -180);
  EXPECT_EQ(p.east, 180);
  EXPECT_EQ(p.parameter1, "51.5");
  EXPECT_EQ(p.parameter3, "320,175");
  EXPECT_EQ(p.globe_centre, "400 175");
  EXPECT_EQ(TrailerField(t.data(), 11), "xyzw   ");
  // With EGA codes on both sides the disc centre stays 320, and the y radius 170 is stored as
  // -170.
  const ProjectionState ps = SetupProjection(p, 0, 0);
  EXPECT_EQ(ps.equi_azimuthal.cx, 320);
  EXPECT_EQ(ps.equi_azimuthal.ry, -170);
  EXPECT_DOUBLE_EQ(ps.equi_azimuthal.lat0_deg, 51.5);
}

}  // namespace
}  // namespace tvl::projection
