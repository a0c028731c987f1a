/*
 * Checks the PNG writer and reader on Image values. A written image must read back equal. The
 * writer must choose an indexed palette for 256 colours or fewer and RGB above that, which the
 * tests confirm from raw file bytes: the IHDR colour type and the PLTE entries. On failure both
 * functions must return false and fill the optional error string, and a failed read must leave the
 * target Image as it was.
 */
#include "platform/png_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace tvl::platform {
namespace {

// ::testing::TempDir() ends in a path separator, so the name is appended directly.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + name;
}

// Writes `img`, reads it back unchanged, and finds `colour_type` in the IHDR chunk (byte 25
// of the file).
void ExpectRoundTrip(const Image& img, const char* name, int colour_type) {
  const std::string path = TempPath(name);
  ASSERT_TRUE(WritePng(path, img));
  Image back;
  ASSERT_TRUE(ReadPng(path, back));
  EXPECT_EQ(back, img);
  std::ifstream f(path, std::ios::binary);
  // 26 bytes reach the colour type: an 8-byte signature, the IHDR length and type (8), width and
  // height (8), then bit depth at index 24 and colour type at index 25.
  char head[26];
  f.read(head, sizeof head);
  EXPECT_EQ(head[25], colour_type);
}

TEST(PngImage, RoundTripFewColoursIsIndexed) {
  Image img(37, 11);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.At(x, y) = ((x + y) % 3 == 0) ? 0xAA5500 : 0x5555FF;
  // The one pixel of a third colour is the very last one, so a colour first seen at the end must
  // still get a palette entry.
  img.At(36, 10) = 0xFFFFFF;
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(img, "few.png", 3));  // palette
}

TEST(PngImage, RoundTripManyColoursIsRgb) {
  Image img(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) img.At(x, y) = static_cast<uint32_t>(x * 4 << 16 | y * 4 << 8 | 7);
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(img, "many.png", 2));  // RGB
}

TEST(PngImage, PaletteHoldsUpTo256ColoursInTheOrderTheyAppear) {
  struct Case {
    const char* name;
    int colours;    // distinct colours, each on its own column
    uint32_t step;  // between neighbouring colours
    int colour_type;
  } cases[] = {
      {"256.png", 256, 0x000101, 3},
      {"257.png", 257, 0x000101, 2},
      // Colours that differ only in their low bits share the lookup table's entry.
      {"near.png", 16, 0x000001, 3},
      {"spread.png", 16, 0x0F0F0F, 3},
  };
  // Pixel (x, y) gets base + ((x + y) mod colours) * step. Every colour therefore appears, and row
  // 0 starts with base, then base + step. 256 colours stay indexed, while 257 switch the file to
  // RGB.
  for (const Case& c : cases) {
    Image img(c.colours, 3);
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x)
        img.At(x, y) = 0x100000 + static_cast<uint32_t>((x + y) % c.colours) * c.step;
    ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(img, c.name, c.colour_type)) << c.name;
    if (c.colour_type != 3) continue;
    // The PLTE chunk's entries follow its type; the first pixel's colour comes first.
    std::ifstream f(TempPath(c.name), std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // PLTE is the chunk type; its 3-byte RGB entries follow it directly, so entry k sits at plte +
    // 4 + 3k, and plte + 10 covers the first two.
    const size_t plte = file.find("PLTE");
    ASSERT_NE(plte, std::string::npos) << c.name;
    ASSERT_GE(file.size(), plte + 10) << c.name;
    // Entry 0 must be pixel (0, 0) and entry 1 pixel (1, 0): with step 0x000101 these are 0x100000
    // and 0x100101.
    for (size_t k = 0; k < 2; ++k) {
      const uint32_t want = img.At(static_cast<int>(k), 0);
      const auto byte = [&](size_t at) { return uint32_t{static_cast<unsigned char>(file[at])}; };
      const size_t at = plte + 4 + 3 * k;
      const uint32_t got = (byte(at) << 16) | (byte(at + 1) << 8) | byte(at + 2);
      EXPECT_EQ(got, want) << c.name << " entry " << k;
    }
  }
}

TEST(PngImage, BadFilesFailWithoutCrashing) {
  const std::string good = TempPath("good.png");
  ASSERT_TRUE(WritePng(good, Image(20, 20, 0x00AA00)));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty.png", ""},
      {"text.png", "not a png at all"},
      {"half.png", bytes.substr(0, bytes.size() / 2)},
      {"header_only.png", bytes.substr(0, 33)},
  };
  for (const Case& k : cases) {
    const std::string path = TempPath(k.name);
    std::ofstream(path, std::ios::binary) << k.content;
    // The target is filled beforehand so the test can show that a failed read leaves it untouched.
    Image img(3, 3, 0x123456);
    std::string error;
    EXPECT_FALSE(ReadPng(path, img, &error)) << k.name;
    EXPECT_FALSE(error.empty()) << k.name;
    EXPECT_EQ(img, Image(3, 3, 0x123456)) << k.name;  // untouched
  }
  Image img;
  // No error string is passed here: the error argument is optional.
  EXPECT_FALSE(ReadPng(TempPath("missing.png"), img));
}

TEST(PngImage, WriteFailsCleanly) {
  std::string error;
  // A path under directories that do not exist must fail rather than be created.
  EXPECT_FALSE(WritePng(TempPath("nodir/x/y.png"), Image(4, 4), &error));
  EXPECT_FALSE(error.empty());
  // An empty Image is refused as well.
  EXPECT_FALSE(WritePng(TempPath("empty.png"), Image(), &error));
}

TEST(PngImage, ReplacesAnExistingFile) {
  const std::string path = TempPath("replace.png");
  ASSERT_TRUE(WritePng(path, Image(5, 5, 0xFF0000)));
  ASSERT_TRUE(WritePng(path, Image(2, 3, 0x0000FF)));
  Image back;
  ASSERT_TRUE(ReadPng(path, back));
  EXPECT_EQ(back, Image(2, 3, 0x0000FF));
  // After a successful replace, no path + ".tmp" file may remain.
  EXPECT_FALSE(std::ifstream(path + ".tmp").good());
}

}  // namespace
}  // namespace tvl::platform
