// The trailer record: its sixteen fields, number text, title, resolution tag and the
// special fields of the equi-azimuthal, orthographic and margin information.

#include "maps/map_trailer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tvl::maps {
namespace {

// A field with a raw length byte and up to 7 characters.
ShortField Field(uint8_t length, std::string_view chars) {
  // Tests MapTrailer, a 128-byte record of sixteen 8-byte ShortFields, each a length byte followed
  // by 7 characters. It also tests the readers built on it: numbers as text, the title split over
  // three fields, the resolution tag, equi-azimuthal pixel values, the globe centre and the margin
  // tag. ParseTrailer and SerializeTrailer must keep every raw byte, including length bytes above
  // 7, so each reader decides how to treat bad lengths. Field sets the characters through set()
  // and then puts the raw length back.
  ShortField f;
  f.set(chars);
  f.length = length;
  return f;
}

TEST(MapTrailer, RecordRoundTripIsExact) {
  std::mt19937 random(7);
  for (int i = 0; i < 50; ++i) {
    std::array<uint8_t, kTrailerSize> record;
    // Random bytes include lengths above 7 and any characters, and they must survive unchanged.
    for (auto& b : record) b = static_cast<uint8_t>(random());
    EXPECT_EQ(SerializeTrailer(ParseTrailer(record)), record);
  }
}

TEST(MapTrailer, FieldsLieAtEightByteOffsets) {
  std::array<uint8_t, kTrailerSize> record{};
  for (int k = 0; k < 16; ++k) {
    record[static_cast<size_t>(8 * k)] = 1;
    record[static_cast<size_t>(8 * k + 1)] = static_cast<uint8_t>('A' + k);
  }
  const MapTrailer t = ParseTrailer(record);
  const ShortField* named[16] = {&t.projection_name,
                                 &t.north_bound,
                                 &t.south_bound,
                                 &t.west_bound,
                                 &t.east_bound,
                                 &t.first_projection_parameter,
                                 &t.second_projection_parameter,
                                 &t.third_projection_parameter,
                                 &t.fourth_projection_parameter,
                                 &t.globe_centre,
                                 &t.globe_size_factor,
                                 &t.margin_tag,
                                 &t.resolution_tag,
                                 &t.title_1,
                                 &t.title_2,
                                 &t.title_3};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(named[k]->text(), std::string(1, static_cast<char>('A' + k))) << k;
    // field(k) must return the same member as the name, so index and name agree.
    EXPECT_EQ(&t.field(k), named[k]) << k;
  }
}

TEST(MapTrailer, ParseAtNeedsAWholeRecord) {
  std::vector<uint8_t> file(200, 0);
  // Offset 72 plus 128 ends exactly at byte 200, while 73 would need 201.
  EXPECT_TRUE(ParseTrailerAt(file, 72).has_value());
  EXPECT_FALSE(ParseTrailerAt(file, 73).has_value());
  EXPECT_FALSE(ParseTrailerAt(file, 5000).has_value());
}

TEST(ShortField, TextNeverReadsPastItsCharacters) {
  EXPECT_EQ(Field(3, "ABCDEFG").text(), "ABC");
  EXPECT_EQ(Field(7, "ABCDEFG").text(), "ABCDEFG");
  // The length is clamped to the 7 stored characters.
  EXPECT_EQ(Field(255, "ABCDEFG").text(), "ABCDEFG");
  ShortField f;
  f.set("LONGER THAN SEVEN");
  EXPECT_EQ(f.length, 7);
  // set truncates to 7 characters and stores length 7, so the text keeps the space after LONGER.
  EXPECT_EQ(f.text(), "LONGER ");
  f.set("AB");
  // Shorter text is padded with spaces.
  EXPECT_EQ(f.chars[2], ' ');
}

TEST(NumberText, Table) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"90", 90},   {"-90", -90},     {"  12.5", 12.5}, {"+3", 3}, {"-179.75", -179.75},
      {"1e2", 100}, {"2.5E-1", 0.25}, {".5", 0.5},      {"5.", 5}, {"0", 0},
      {"", 0},      {"   ", 0},       {"-", 0},         {".", 0},  {"12x", 0},
      {"12 ", 0},   {"abc", 0},       {"1,5", 0},       {"1e", 0}, {"--1", 0},
  };
  // Leading spaces, a sign, a fraction and an exponent are accepted. Any trailing character,
  // including a space, or a missing number part gives 0.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumberText(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, FormatFitsSevenCharactersAndReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {180, "180"},         {-180, "-180"},       {0, "0"},
      {-0.0, "0"},          {89.5, "89.5"},       {12.3456789, "12.3457"},
      {-179.75, "-179.75"}, {-0.0001, "-0.0001"}, {359.99999, "360"},
      {1.25, "1.25"},
  };
  for (const Case& c : cases) {
    const std::string text = FormatNumberText(c.value);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_LE(text.size(), 7u);
    // Rounding to fit 7 characters keeps the text within 1e-4 of the value: 12.3456789 becomes
    // 12.3457 and 359.99999 becomes 360, and negative zero prints as 0.
    EXPECT_NEAR(NumberText(text), c.value, 1e-4) << c.value;
  }
}

TEST(MapTrailer, BoundsRoundTrip) {
  MapTrailer t;
  SetBounds(t, {84.5, -60, -170.25, 190});
  const MapBounds b = ReadBounds(t);
  EXPECT_DOUBLE_EQ(b.north, 84.5);
  EXPECT_DOUBLE_EQ(b.south, -60);
  EXPECT_DOUBLE_EQ(b.west, -170.25);
  EXPECT_DOUBLE_EQ(b.east, 190);
}

TEST(MapTrailer, ProjectionCodes) {
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {{"POLAR", 1}, {"ORTHO", 4}, {"EQAZ", 5}, {"", 0},
                        {"RECT", 0},  {"polar", 0}, {"EQAZ ", 0}};
  for (const Case& c : cases) {
    MapTrailer t;
    t.projection_name.set(c.name);
    // Names must match exactly, case and length included; anything else gives 0.
    EXPECT_EQ(ProjectionCode(t), c.code) << c.name;
  }
}

TEST(MapTrailer, TitleRules) {
  struct Case {
    ShortField a, b, c;
    const char* loader;
    const char* joined;
  };
  // LoaderTitle is empty once any of the three lengths exceeds 7. JoinedTitle clamps each field to
  // 7 and joins the results, such as EUROP plus ABCDEFG, or XYZ with its 4 padding spaces.
  const Case cases[] = {
      {Field(7, "WORLD V"), Field(2, "GA"), Field(0, ""), "WORLD VGA", "WORLD VGA"},
      {Field(7, "ABCDEFG"), Field(7, "HIJKLMN"), Field(7, "OPQRSTU"), "ABCDEFGHIJKLMNOPQRSTU",
       "ABCDEFGHIJKLMNOPQRSTU"},
      {Field(5, "EUROPExx"), Field(8, "ABCDEFG"), Field(0, ""), "", "EUROPABCDEFG"},
      {Field(200, "XYZ"), Field(0, ""), Field(0, ""), "", "XYZ    "},
      {Field(0, ""), Field(0, ""), Field(3, "ABC"), "ABC", "ABC"},
  };
  for (const Case& c : cases) {
    MapTrailer t;
    t.title_1 = c.a;
    t.title_2 = c.b;
    t.title_3 = c.c;
    EXPECT_EQ(LoaderTitle(t), c.loader);
    EXPECT_EQ(JoinedTitle(t), c.joined);
  }
}

TEST(MapTrailer, SetTitleSplitsIntoThreeFields) {
  MapTrailer t;
  // title_1 takes the first 7 characters and title_2 the rest, while title_3 gets length 0 and
  // blank characters.
  SetTitle(t, "WORLD CVT");
  EXPECT_EQ(t.title_1.text(), "WORLD C");
  EXPECT_EQ(t.title_2.text(), "VT");
  EXPECT_EQ(t.title_3.length, 0);
  EXPECT_EQ(std::string(t.title_3.chars.data(), 7), "       ");
  SetTitle(t, "A TITLE LONGER THAN TWENTY-ONE");
  // Text beyond 21 characters is dropped.
  EXPECT_EQ(JoinedTitle(t), "A TITLE LONGER THAN T");
  SetTitle(t, "");
  EXPECT_EQ(LoaderTitle(t), "");
}

TEST(ResolutionTag, DefaultAndTests) {
  struct Case {
    ShortField field;
    const char* tag;
    bool vga, svga;
    char letter;
  };
  // A length of 0, 1 or above 7, and the tag !0 itself, all give the default !0. A 2 as the second
  // character marks VGA, and SVGA is found both in !3 and from the 3 in !1xyz3Q. For N0AB the
  // colour letter is B, so the leading N is not used.
  const Case cases[] = {
      {Field(0, ""), "!0", false, false, ' '},
      {Field(1, "2"), "!0", false, false, ' '},
      {Field(8, "!2"), "!0", false, false, ' '},
      {Field(2, "!0"), "!0", false, false, ' '},
      {Field(2, "!2"), "!2", true, false, ' '},
      {Field(2, "!3"), "!3", false, true, ' '},
      {Field(3, "!0N"), "!0N", false, false, 'N'},
      {Field(3, "X2E"), "X2E", true, false, 'E'},
      {Field(4, "N0AB"), "N0AB", false, false, 'B'},  // position 1 is not searched
      {Field(2, "N0"), "N0", false, false, ' '},
      {Field(2, "!N"), "!N", false, false, 'N'},
      {Field(7, "!1xyz3Q"), "!1xyz3Q", false, true, 'Q'},
  };
  for (const Case& c : cases) {
    MapTrailer t;
    t.resolution_tag = c.field;
    const std::string tag = ResolutionTag(t);
    EXPECT_EQ(tag, c.tag);
    EXPECT_EQ(NeedsVga(tag), c.vga) << tag;
    EXPECT_EQ(NeedsSvga(tag), c.svga) << tag;
    EXPECT_EQ(ColourSetLetter(tag), c.letter) << tag;
  }
}

TEST(EquiAzimuthalPixels, Table) {
  struct Case {
    const char* centre;
    const char* radii;
    EquiAzimuthalPixels expected;
  };
  // Both fields are read as one sequence of up to four integers for x, y, rx and ry, split at
  // non-digits. An empty item, such as before the minus in -5 or between two commas, reads as 0.
  // So -5,20 with 300,300 gives 0, 5, 20, 300, and 9999999 in each field fills x and y.
  const Case cases[] = {
      {"320,175", "310,170", {320, 175, 310, 170}},
      {"-5,20", "300,300", {0, 5, 20, 300}},
      {"400", "", {400, 0, 0, 0}},
      {"", "", {0, 0, 0, 0}},
      {"1 2", "3/4", {1, 2, 3, 4}},
      {"12,,3", "9", {12, 0, 3, 9}},
      {"9999999", "9999999", {9999999, 9999999, 0, 0}},
  };
  for (const Case& c : cases) {
    MapTrailer t;
    t.third_projection_parameter.set(c.centre);
    t.fourth_projection_parameter.set(c.radii);
    const EquiAzimuthalPixels p = ReadEquiAzimuthalPixels(t);
    EXPECT_EQ(p.x, c.expected.x) << c.centre << ' ' << c.radii;
    EXPECT_EQ(p.y, c.expected.y) << c.centre << ' ' << c.radii;
    EXPECT_EQ(p.rx, c.expected.rx) << c.centre << ' ' << c.radii;
    EXPECT_EQ(p.ry, c.expected.ry) << c.centre << ' ' << c.radii;
  }
  // Long digit strings saturate instead of overflowing.
  const EquiAzimuthalPixels big = ParseEquiAzimuthalPixels("99999999999999999999");
  EXPECT_GT(big.x, 0);

  MapTrailer t;
  SetEquiAzimuthalPixels(t, {320, 240, 310, 240});
  // The setter writes each pair as x,y.
  EXPECT_EQ(t.third_projection_parameter.text(), "320,240");
  EXPECT_EQ(t.fourth_projection_parameter.text(), "310,240");
}

TEST(GlobeCentre, ExactlySevenCharacters) {
  struct Case {
    ShortField field;
    bool present;
    int x, y;
  };
  // A centre is read only from exactly 7 characters holding two non-negative numbers separated by
  // spaces. A wrong length, letters, a minus sign or blanks give no centre.
  const Case cases[] = {
      {Field(7, "400 175"), true, 400, 175}, {Field(7, " 80  75"), true, 80, 75},
      {Field(8, "400 175"), false, 0, 0},    {Field(5, "400 1"), false, 0, 0},
      {Field(7, "abc 175"), false, 0, 0},    {Field(7, "400 -75"), false, 0, 0},
      {Field(7, "       "), false, 0, 0},
  };
  for (const Case& c : cases) {
    MapTrailer t;
    t.globe_centre = c.field;
    const auto centre = ReadGlobeCentre(t);
    ASSERT_EQ(centre.has_value(), c.present) << c.field.text();
    if (centre) {
      EXPECT_EQ(centre->x, c.x);
      EXPECT_EQ(centre->y, c.y);
    }
  }
  MapTrailer t;
  SetGlobeCentre(t, {400, 75});
  // Each number is right-aligned in 3 characters, with a space between them.
  EXPECT_EQ(t.globe_centre.text(), "400  75");
  ASSERT_TRUE(ReadGlobeCentre(t).has_value());
  EXPECT_EQ(ReadGlobeCentre(t)->y, 75);
}

TEST(MarginTag, RawBytesAndMargins) {
  MapTrailer t;
  // A fresh trailer has no margin tag.
  EXPECT_FALSE(ReadMarginTag(t).has_value());
  SetMarginTag(t, {10, 240, 0, 255});
  const auto raw = ReadMarginTag(t);
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(*raw, (std::array<uint8_t, 4>{10, 240, 0, 255}));
  const auto record = SerializeTrailer(t);
  // The tag lives in field 11 at offset 88: length 7, the marker L, and the raw bytes from offset
  // 92.
  EXPECT_EQ(record[88], 7);
  EXPECT_EQ(record[89], 'L');
  EXPECT_EQ(record[92], 10);
  EXPECT_EQ(record[93], 240);
  EXPECT_EQ(record[95], 255);
  const Margins m = ReadMargins(t);
  EXPECT_EQ(m.west, 10);
  EXPECT_EQ(m.east, 15);
  EXPECT_EQ(m.north, 0);
  EXPECT_EQ(m.south, 0);

  SetMargins(t, {1, 2, 3, 4});
  const Margins back = ReadMargins(t);
  EXPECT_EQ(back.west, 1);
  EXPECT_EQ(back.east, 2);
  EXPECT_EQ(back.north, 3);
  EXPECT_EQ(back.south, 4);

  // A length other than 7, or a first character other than L, means no tag, and ReadMargins then
  // gives 0.
  t.margin_tag.length = 6;
  EXPECT_FALSE(ReadMarginTag(t).has_value());
  EXPECT_EQ(ReadMargins(t).east, 0);
  t.margin_tag.length = 7;
  t.margin_tag.chars[1] = 'X';
  EXPECT_FALSE(ReadMarginTag(t).has_value());
}

}  // namespace
}  // namespace tvl::maps
