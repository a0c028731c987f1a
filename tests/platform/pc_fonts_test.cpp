#include "platform/pc_fonts.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

bool ReadGzip(const std::string& path, std::vector<uint8_t>& bytes) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  uint8_t buf[4096];
  for (int n; (n = gzread(f, buf, sizeof buf)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
  gzclose(f);
  return true;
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

// Every character of code page 437 that shows something draws something: all but 00h, the
// blank and the no-break space FFh.
TEST(PcFonts, EveryVisibleCharacterOfCodePage437IsDrawn) {
  for (const FontSet& s : Sets()) {
    SCOPED_TRACE(s.name);
    for (int ch = 1; ch < 255; ++ch) {
      if (ch != ' ') {
        EXPECT_GT(LitPixels(s, ch), 0) << "char " << ch;
      }
    }
  }
}

// The runs of lit pixels in a glyph row.
int Strokes(uint8_t row) {
  int runs = 0;
  for (int bit = 7; bit >= 0; --bit)
    if (((row >> bit) & 1) && (bit == 7 || !((row >> (bit + 1)) & 1))) ++runs;
  return runs;
}

// The columns lit anywhere in a glyph, as a bit mask.
uint8_t ColumnsOf(const FontSet& s, int ch) {
  uint8_t columns = 0;
  for (int r = 0; r < s.height; ++r) columns |= Glyph(s, ch)[r];
  return columns;
}

TEST(PcFonts, DoubleLinesAreDouble) {
  for (const FontSet& s : Sets()) {
    SCOPED_TRACE(s.name);
    // 0xCD: two horizontal lines across the full width; 0xBA: two vertical strokes through
    // every row.
    int full_rows = 0;
    for (int r = 0; r < s.height; ++r) {
      const uint8_t row = Glyph(s, 0xCD)[r];
      EXPECT_TRUE(row == 0 || row == 0xFF) << r;
      full_rows += row == 0xFF;
    }
    EXPECT_EQ(full_rows, 2);
    for (int r = 0; r < s.height; ++r) {
      EXPECT_EQ(Strokes(Glyph(s, 0xBA)[r]), 2) << r;
      EXPECT_EQ(Glyph(s, 0xBA)[r], Glyph(s, 0xBA)[0]) << r;
    }
    // The double corners and tees differ from the single ones and from each other, and the
    // vertical strokes of the double ones use the two columns of 0xBA.
    const int single[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5};
    const int twice[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCC, 0xB9, 0xCB, 0xCA, 0xCE};
    for (int i = 0; i < 9; ++i) {
      EXPECT_NE(std::memcmp(Glyph(s, single[i]), Glyph(s, twice[i]), s.height), 0) << twice[i];
      EXPECT_EQ(Strokes(ColumnsOf(s, twice[i]) & Glyph(s, 0xBA)[0]), 2) << twice[i];
    }
    // The mixed ones: single down and double across (0xD5) is not double down (0xD6).
    EXPECT_NE(std::memcmp(Glyph(s, 0xD5), Glyph(s, 0xD6), s.height), 0);
    EXPECT_NE(std::memcmp(Glyph(s, 0xD5), Glyph(s, 0xDA), s.height), 0);
  }
}

// The three characters where code page 865 differs from 437 (cent, yen, right guillemet)
// are those of 437, not the font's own (o and O with a stroke, the currency sign), while
// the rest is the font's.
TEST(PcFonts, CodePage437WhereTheFontsPageDiffers) {
  for (const FontSet& s : Sets()) {
    SCOPED_TRACE(s.name);
    const std::string path =
        std::string("/usr/share/consolefonts/cp865-8x") + (s.height == 14 ? "14" : "8") + ".psf.gz";
    std::vector<uint8_t> bytes;
    // A PSF1 font without a table: 4 header bytes, then the glyphs in code-page order.
    ASSERT_TRUE(ReadGzip(path, bytes)) << path;
    ASSERT_GE(bytes.size(), 4u + 256u * s.height);
    auto own = [&](int ch) { return bytes.data() + 4 + ch * s.height; };
    for (int ch : {0x9B, 0x9D, 0xAF})
      EXPECT_NE(std::memcmp(Glyph(s, ch), own(ch), s.height), 0) << "char " << ch;
    for (int ch : {0x41, 0x9C, 0xC9, 0xE0, 0xFE})
      EXPECT_EQ(std::memcmp(Glyph(s, ch), own(ch), s.height), 0) << "char " << ch;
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
  // A code page only for a font without a table, and only one the converter knows.
  const std::string plain8 = "/usr/share/consolefonts/cp865-8x8.psf.gz";
  for (const std::string& spec :
       {"cp437:" + good8, "cp999:" + plain8, plain8 + ",cp850:" + good8}) {
    SCOPED_TRACE(spec);
    const std::string out = dir + "fonts_out.cpp";
    std::remove(out.c_str());
    const std::string cmd = exe + " " + out + " cp865:/usr/share/consolefonts/cp865-8x14.psf.gz " +
                            spec + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::ifstream(out).good());
  }
}

}  // namespace
}  // namespace tvl::platform
