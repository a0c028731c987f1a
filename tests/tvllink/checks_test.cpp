// What may reach the clock: call signs, locators and frequencies, case by case; the centres
// of locator squares; home positions; log text.

#include "tvllink/checks.h"

#include <gtest/gtest.h>

#include <string>

namespace tvl::link {
namespace {

// Valid calls come back upper-cased with their slash-separated parts kept. Shell separators,
// braces, '=', non-ASCII bytes, an embedded NUL, leading, trailing or doubled slashes, lengths
// outside the accepted range, and texts lacking a digit or a letter are all refused.
TEST(Checks, CallSigns) {
  const struct {
    std::string_view text;
    const char* want;  // nullptr: refused
  } cases[] = {
      {"K1ABC", "K1ABC"},
      {"dl1abc", "DL1ABC"},
      {"VP2E/K1ABC/P", "VP2E/K1ABC/P"},
      {"3DA0XYZ", "3DA0XYZ"},
      {"K1ABC;QUIT", nullptr},
      {"K1ABC QUIT", nullptr},
      {"K1ABC{", nullptr},
      {"K1ABC=", nullptr},
      {"K1\xC3\x84"
       "BC",
       nullptr},                           // a letter outside ASCII
      {"K1", nullptr},                     // too short
      {"ABCDEFGHIJKLMNOPQRST1", nullptr},  // 21 characters
      {"ABCDEF", nullptr},                 // no digit
      {"12345", nullptr},                  // no letter
      {"/K1ABC", nullptr},
      {"K1ABC/", nullptr},
      {"K1ABC//P", nullptr},
      {"", nullptr},
      {std::string_view("K1A\0C", 5), nullptr},
  };
  for (const auto& c : cases) {
    const auto got = CheckedCall(c.text);
    if (c.want == nullptr) {
      // Refused cases are printed through Printable because some hold control or non-ASCII bytes.
      EXPECT_FALSE(got) << Printable(c.text);
    } else {
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, c.want);
    }
  }
}

// Field and square characters are upper-cased and the subsquare pair lower-cased ("fn42AB" gives
// "FN42ab"). Field letters past R, subsquare letters past X, odd lengths and a digits-first order
// are refused.
TEST(Checks, Locators) {
  const struct {
    std::string_view text;
    const char* want;
  } cases[] = {
      {"FN42", "FN42"},     {"fn42AB", "FN42ab"}, {"IO91wm", "IO91wm"}, {"JO62qm15", "JO62qm15"},
      {"RR99xx", "RR99xx"}, {"SN42", nullptr},    {"FN4", nullptr},     {"FN42a", nullptr},
      {"FN42YA", nullptr},  {"FN42ab1", nullptr}, {"FN42;Q", nullptr},  {"42FN", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto got = CheckedLocator(c.text);
    if (c.want == nullptr) {
      EXPECT_FALSE(got) << c.text;
    } else {
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, c.want);
    }
  }
}

// Zero marks refusal. Accepted text is plain digits with digits on both sides of any point;
// exponents, signs, a bare or trailing point, a second point and the longer numbers listed are
// refused.
TEST(Checks, Kilohertz) {
  const struct {
    std::string_view text;
    double want;  // 0: refused
  } cases[] = {
      {"14025.0", 14025},     {"1840", 1840},    {"10368100.5", 10368100.5},
      {"144300.000", 144300}, {"0.5", 0},        {".5", 0},
      {"14025.", 0},          {"14.025.0", 0},   {"1e4", 0},
      {"-14025", 0},          {"14025;QUIT", 0}, {"", 0},
      {"1234567890123", 0},   {"999999999", 0},
  };
  for (const auto& c : cases) {
    const auto got = CheckedKilohertz(c.text);
    if (c.want == 0) {
      EXPECT_FALSE(got) << c.text;
    } else {
      ASSERT_TRUE(got) << c.text;
      EXPECT_DOUBLE_EQ(*got, c.want);
    }
  }
}

// The expected values trace the grid. For "FN42", F (index 5) and 4 give -180 + 100 + 8 = -72,
// plus half of 2° gives -71. N (13) and 2 give -90 + 130 + 2 = 42, plus 0.5 gives 42.5. Subsquares
// step 1/12° by 1/24°, and extended pairs 1/120° by 1/240°.
TEST(Checks, LocatorCentres) {
  const struct {
    const char* loc;
    double lat, lon;
  } cases[] = {
      {"AA00", -89.5, -179},
      {"RR99", 89.5, 179},
      {"JJ00", 0.5, 1},
      {"FN42", 42.5, -71},
      {"IO91wm", 51 + 12.5 / 24, -2 + 22.5 / 12},
      {"JO62qm15", 52 + 12.0 / 24 + 5.5 / 240, 12 + 16.0 / 12 + 1.5 / 120},
  };
  for (const auto& c : cases) {
    const LatLon p = LocatorCentre(c.loc);
    EXPECT_NEAR(p.lat_deg, c.lat, 1e-9) << c.loc;
    EXPECT_NEAR(p.lon_deg, c.lon, 1e-9) << c.loc;
  }
}

// Both "LAT,LON" and a locator are accepted; a locator gives its square's centre. Latitude past
// 90, longitude past 180, a missing comma and other separators are refused.
TEST(Checks, HomePositions) {
  const auto a = ParsePosition("51.48,0");
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->lat_deg, 51.48);
  EXPECT_DOUBLE_EQ(a->lon_deg, 0);
  const auto b = ParsePosition("-33.9,151.2");
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(b->lon_deg, 151.2);
  const auto c = ParsePosition("FN42");
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->lat_deg, 42.5);
  for (const char* bad : {"91,0", "0,181", "51.48", "51.48;0", "x,y", ""}) {
    EXPECT_FALSE(ParsePosition(bad)) << bad;
  }
}

// ';' passes through unchanged. Newline, 0xFF and backslash become \xHH escapes. The limit cuts
// the text and appends "...".
TEST(Checks, PrintableText) {
  EXPECT_EQ(Printable("K1ABC;QUIT"), "K1ABC;QUIT");
  EXPECT_EQ(Printable("a\nb\xFF\\"), "a\\x0Ab\\xFF\\x5C");
  EXPECT_EQ(Printable("abcdef", 3), "abc...");
}

}  // namespace
}  // namespace tvl::link
