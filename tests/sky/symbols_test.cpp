// The sun and moon pictures.

#include "sky/symbols.h"

#include <gtest/gtest.h>

#include <bit>

namespace tvl::sky {
namespace {

// Counts set bits over all 16 rows; the phase test below compares these totals between
// neighbouring pictures.
int Pixels(const SymbolShape& s) {
  int n = 0;
  for (uint16_t row : s) n += std::popcount(row);
  return n;
}

// Lit pixels in the left and right halves of a picture.
std::pair<int, int> Halves(const SymbolShape& s) {
  int left = 0, right = 0;
  for (uint16_t row : s) {
    // The high byte of each row holds the left eight columns and the low byte the right eight, so
    // these two masks split the picture down its middle.
    left += std::popcount(static_cast<uint16_t>(row & 0xFF00));
    right += std::popcount(static_cast<uint16_t>(row & 0x00FF));
  }
  return {left, right};
}

TEST(Symbols, SunPictureByDisplayState) {
  // The test compares addresses, so SunPicture must return the stored pictures themselves: state 0
  // the EGA one, states 1 and 2 the same VGA one.
  EXPECT_EQ(&SunPicture(0), &kSunEga);
  EXPECT_EQ(&SunPicture(1), &kSunVga);
  EXPECT_EQ(&SunPicture(2), &kSunVga);
  EXPECT_EQ(kSunVga[7], 0xEFF7);
  EXPECT_EQ(kSunEga[0], 0x0000);
  EXPECT_EQ(kSunEga[7], 0xCFF3);
  // Both suns are symmetric left to right and top to bottom.
  for (const SymbolShape* s : {&kSunVga, &kSunEga}) {
    for (int r = 0; r < 16; ++r) {
      // Reverses a row's bit order, bit b going to bit 15-b (a row with only bit 15 set becomes
      // one with only bit 0 set), so equality means the row reads the same both ways.
      uint16_t mirrored = 0;
      for (int b = 0; b < 16; ++b)
        if ((*s)[r] & (1u << b)) mirrored |= static_cast<uint16_t>(1u << (15 - b));
      EXPECT_EQ(mirrored, (*s)[r]) << r;
      EXPECT_EQ((*s)[r], (*s)[15 - r]) << r;
    }
  }
}

TEST(Symbols, MoonPicturesRows) {
  const SymbolShape expected0{0x0000, 0x0000, 0x03C0, 0x0420, 0x0810, 0x1008, 0x2004, 0x2004,
                              0x2004, 0x2004, 0x1008, 0x0810, 0x0420, 0x03C0, 0x0000, 0x0000};
  EXPECT_EQ(MoonPicture(0), expected0);
  const SymbolShape expected6{0x0000, 0x0000, 0x03C0, 0x07E0, 0x0FF0, 0x1FF8, 0x3FFC, 0x3FFC,
                              0x3FFC, 0x3FFC, 0x1FF8, 0x0FF0, 0x07E0, 0x03C0, 0x0000, 0x0000};
  EXPECT_EQ(MoonPicture(6), expected6);
  EXPECT_EQ(MoonPicture(11)[6], 0x3804);
  EXPECT_EQ(MoonPicture(3)[3], 0x04E0);
  // Only the middle rows may change with the phase: rows 0, 1, 14 and 15 stay empty and rows 2 and
  // 13 always equal their full-moon value.
  for (int p = 0; p < kMoonPhases; ++p) {
    const SymbolShape& s = MoonPicture(p);
    EXPECT_EQ(s[0] | s[1] | s[14] | s[15], 0) << p;
    EXPECT_EQ(s[2], 0x03C0) << p;
    EXPECT_EQ(s[13], 0x03C0) << p;
  }
}

// The pictures fill up towards full and empty again; 1-5 lit on the right, 7-11 on the left.
TEST(Symbols, MoonPhasesGrowAndShrink) {
  // Both runs are strict, so no two neighbouring phases may have the same pixel count.
  for (int p = 0; p < 6; ++p) EXPECT_LT(Pixels(MoonPicture(p)), Pixels(MoonPicture(p + 1))) << p;
  for (int p = 6; p < 11; ++p) EXPECT_GT(Pixels(MoonPicture(p)), Pixels(MoonPicture(p + 1))) << p;
  for (int p = 1; p <= 5; ++p) {
    const auto [l, r] = Halves(MoonPicture(p));
    EXPECT_GT(r, l) << p;
  }
  for (int p = 7; p <= 11; ++p) {
    const auto [l, r] = Halves(MoonPicture(p));
    EXPECT_GT(l, r) << p;
  }
}

TEST(Symbols, OutOfRangePhaseShowsNewMoon) {
  // Phases on either side of the valid range must both give the new-moon picture.
  EXPECT_EQ(MoonPicture(12), MoonPicture(0));
  EXPECT_EQ(MoonPicture(-1), MoonPicture(0));
}

}  // namespace
}  // namespace tvl::sky
