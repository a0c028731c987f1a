#include "platform/pc_fonts.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace tvl::platform {
namespace {

struct FontSet {
  const char* name;
  const uint8_t* data;
  int height;
};

std::vector<FontSet> Sets() {
  return {{"8x14", Cp437Font8x14(), 14}, {"8x8", Cp437Font8x8(), 8}};
}

const uint8_t* Glyph(const FontSet& s, int ch) {
  return s.data + ch * s.height;
}

int LitPixels(const FontSet& s, int ch) {
  int n = 0;
  for (int r = 0; r < s.height; ++r) n += __builtin_popcount(Glyph(s, ch)[r]);
  return n;
}

TEST(PcFonts, BlankAndFullGlyphs) {
  for (const FontSet& s : Sets()) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(LitPixels(s, ' '), 0);
    EXPECT_EQ(LitPixels(s, 0x00), 0);
    EXPECT_EQ(LitPixels(s, 0xFF), 0);  // no-break space
    for (int r = 0; r < s.height; ++r) EXPECT_EQ(Glyph(s, 0xDB)[r], 0xFF) << "full block row " << r;
  }
}

TEST(PcFonts, LettersDigitsAndSymbolsAreDrawn) {
  for (const FontSet& s : Sets()) {
    SCOPED_TRACE(s.name);
    for (int ch = '!'; ch <= '~'; ++ch) EXPECT_GT(LitPixels(s, ch), 3) << "char " << ch;
    // The graphic symbols of the control range and the accented letters are present too.
    for (int ch : {0x01, 0x03, 0x18, 0x1A, 0x7F, 0x80, 0x82, 0x9B, 0xE0, 0xE3, 0xF8, 0xFE})
      EXPECT_GT(LitPixels(s, ch), 0) << "char " << ch;
    EXPECT_NE(std::memcmp(Glyph(s, 'A'), Glyph(s, 'B'), s.height), 0);
  }
}

TEST(PcFonts, ShadesAreRegularPatternsOfIncreasingDensity) {
  for (const FontSet& s : Sets()) {
    SCOPED_TRACE(s.name);
    // Light shade: a pattern that repeats every two (or four) rows with a quarter of the
    // pixels lit, each row alike in density.
    for (int r = 0; r < s.height; ++r) EXPECT_EQ(__builtin_popcount(Glyph(s, 0xB0)[r]), 2) << r;
    EXPECT_EQ(Glyph(s, 0xB0)[0], Glyph(s, 0xB0)[4]);
    EXPECT_LT(LitPixels(s, 0xB0), LitPixels(s, 0xB1));
    EXPECT_LT(LitPixels(s, 0xB1), LitPixels(s, 0xB2));
    EXPECT_LT(LitPixels(s, 0xB2), LitPixels(s, 0xDB));
  }
}

TEST(PcFonts, BoxDrawingLinesReachTheCellEdges) {
  for (const FontSet& s : Sets()) {
    SCOPED_TRACE(s.name);
    // 0xC4: one horizontal line across the full width, nothing else.
    int full_rows = 0;
    for (int r = 0; r < s.height; ++r) {
      const uint8_t row = Glyph(s, 0xC4)[r];
      EXPECT_TRUE(row == 0 || row == 0xFF) << r;
      full_rows += row == 0xFF;
    }
    EXPECT_EQ(full_rows, 1);
    // 0xB3: a vertical line through every row, in the same column.
    const uint8_t col = Glyph(s, 0xB3)[0];
    EXPECT_NE(col, 0);
    for (int r = 0; r < s.height; ++r) EXPECT_EQ(Glyph(s, 0xB3)[r], col) << r;
    // 0xC5 is their crossing.
    for (int r = 0; r < s.height; ++r)
      EXPECT_EQ(Glyph(s, 0xC5)[r], Glyph(s, 0xC4)[r] | Glyph(s, 0xB3)[r]) << r;
  }
}

// The converter refuses bad fonts with exit code 1 and leaves no output behind.
TEST(TvlFontConv, RejectsTruncatedAndForeignFiles) {
  const std::string exe = std::string(TVL_BINARY_DIR) + "/tools/tvlfontconv/tvlfontconv";
  const std::string dir = ::testing::TempDir();
  const std::string good8 = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.psf", ""},
      {"text.psf", "hello, not a font\n"},
      {"psf1_short.psf", std::string("\x36\x04\x02\x0e", 4) + std::string(100, '\x55')},
      {"psf2_short.psf", std::string("\x72\xb5\x4a\x86\x00\x00\x00\x00\x20\x00", 10)},
      {"psf1_notable.psf",  // 256 glyphs, table flag set, table cut short
       std::string("\x36\x04\x02\x0e", 4) + std::string(256 * 14, '\x18') + "\x41\x00"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string in = dir + k.name;
    std::ofstream(in, std::ios::binary) << k.bytes;
    const std::string out = dir + "fonts_out.cpp";
    std::remove(out.c_str());
    const std::string cmd = exe + " " + out + " " + in + " " + good8 + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::ifstream(out).good());
  }
}

}  // namespace
}  // namespace tvl::platform
