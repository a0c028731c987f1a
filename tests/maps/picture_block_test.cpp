// The picture block codec: hand-made blocks decode as the format says, encoded rectangles
// come back byte for byte at their place (also on 100-byte rows), damaged blocks never
// write outside the plane, and the built-in pictures cover exactly their byte columns.

#include "maps/picture_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "maps/toolbar_pictures.h"

namespace tvl::maps {
namespace {

constexpr uint8_t kUntouched = 0xA5;

std::vector<uint8_t> Block(uint16_t span, std::vector<uint8_t> codes) {
  std::vector<uint8_t> b{static_cast<uint8_t>(span), static_cast<uint8_t>(span >> 8), 0, 0};
  b.insert(b.end(), codes.begin(), codes.end());
  b[2] = static_cast<uint8_t>(b.size());
  b[3] = static_cast<uint8_t>(b.size() >> 8);
  return b;
}

struct HandCase {
  const char* what;
  uint16_t span;
  std::vector<uint8_t> codes;
  int row_extra;
  std::vector<uint8_t> want;  // the first bytes of the plane afterwards
};

class HandMadeBlock : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandMadeBlock, DecodesAsTheFormatSays) {
  const HandCase& c = GetParam();
  std::vector<uint8_t> plane(64, kUntouched);
  const std::vector<uint8_t> block = Block(c.span, c.codes);
  EXPECT_EQ(DecodePictureBlock(block, plane, 2, c.row_extra), block.size());
  std::vector<uint8_t> got(plane.begin(), plane.begin() + static_cast<long>(c.want.size()));
  EXPECT_EQ(got, c.want) << c.what;
}

constexpr uint8_t U = kUntouched;
INSTANTIATE_TEST_SUITE_P(
    Codes, HandMadeBlock,
    ::testing::Values(
        // Flag bits 1, 0, 1: a literal, a run of three 0xFF (0x42), a literal.
        HandCase{"literals and a run",
                 5,
                 {0xA0, 0x11, 0x42, 0x22},
                 0,
                 {U, U, 0x11, 0xFF, 0xFF, 0xFF, 0x22, U}},
        // A run of two zeros (0x01), a skip of two (0x82), a literal.
        HandCase{"zero run and skip", 5, {0x20, 0x01, 0x82, 0x33}, 0, {U, U, 0, 0, U, U, 0x33, U}},
        // The skip carries the row extra with it.
        HandCase{"skip with row extra", 2, {0x40, 0x81, 0x44}, 3, {U, U, U, U, U, U, 0x44, U}},
        // 0xC0 and u = 1 make the skip base 32: the skip 0x81 then steps 33 bytes; the span
        // ends the block before the second literal.
        HandCase{
            "skip base", 34, {0x58, 0xC0, 0x01, 0x81, 0x55, 0x66}, 0, std::vector<uint8_t>(35, U)},
        // The span cuts a run short.
        HandCase{"span ends a run", 3, {0x00, 0x7F}, 0, {U, U, 0xFF, 0xFF, 0xFF, U}}),
    [](const auto& test_case) {
      std::string n = test_case.param.what;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(HandMadeBlock, SkipBaseCaseWritesTheByteAfterTheSkip) {
  std::vector<uint8_t> plane(64, kUntouched);
  const std::vector<uint8_t> block = Block(34, {0x58, 0xC0, 0x01, 0x81, 0x55, 0x66});
  DecodePictureBlock(block, plane, 0, 0);
  EXPECT_EQ(plane[33], 0x55);
  EXPECT_EQ(plane[34], kUntouched);  // past the span
}

struct Rect {
  int top, left, rows, cols, row_extra;
};

class RoundTrip : public ::testing::TestWithParam<Rect> {};

TEST_P(RoundTrip, TheRectangleComesBackAtItsPlace) {
  const Rect r = GetParam();
  std::mt19937 random(static_cast<unsigned>(r.top * 131 + r.cols));
  std::vector<uint8_t> bytes(static_cast<size_t>(r.rows * r.cols));
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Runs of 0x00 and 0xFF of every length beside plain bytes.
    const int kind = static_cast<int>(random() % 4);
    bytes[i] = kind == 0 ? 0x00 : kind == 1 ? 0xFF : static_cast<uint8_t>(random());
    if (i > 0 && random() % 3 == 0) bytes[i] = bytes[i - 1];
  }
  const std::vector<uint8_t> block = EncodePictureBlock(bytes, r.top, r.left, r.rows, r.cols);
  const int row_bytes = kPictureRowBytes + r.row_extra;
  const int start = 7;
  std::vector<uint8_t> plane(65536, kUntouched);
  ASSERT_EQ(DecodePictureBlock(block, plane, start, r.row_extra), block.size());
  for (int y = 0; y < r.top + r.rows + 1; ++y) {
    for (int x = 0; x < row_bytes; ++x) {
      const size_t at = static_cast<size_t>(start + y * row_bytes + x);
      const int col = x - r.left, row = y - r.top;
      if (row >= 0 && row < r.rows && col >= 0 && col < r.cols) {
        ASSERT_EQ(plane[at], bytes[static_cast<size_t>(row * r.cols + col)]) << y << "," << x;
      } else {
        ASSERT_EQ(plane[at], kUntouched) << y << "," << x;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, RoundTrip,
                         ::testing::Values(Rect{1, 18, 49, 44, 0}, Rect{1, 18, 49, 44, 20},
                                           Rect{1, 74, 50, 6, 20}, Rect{0, 0, 3, 80, 0},
                                           Rect{7, 33, 20, 1, 0}, Rect{40, 0, 10, 70, 20}));

TEST(DamagedBlock, NeverWritesPastThePlaneOrReadsPastTheBlock) {
  std::mt19937 random(7);
  std::vector<uint8_t> plane(300, 0);
  for (int n = 0; n < 2000; ++n) {
    std::vector<uint8_t> block(random() % 40);
    for (uint8_t& b : block) b = static_cast<uint8_t>(random());
    const size_t length = DecodePictureBlock(block, plane, random() % 400, random() % 30);
    EXPECT_LE(length, block.size());
  }
  // A header that claims more than there is, or less than itself, is refused.
  EXPECT_EQ(DecodePictureBlock(std::vector<uint8_t>{10, 0, 9, 0, 0xFF}, plane, 0, 0), 0u);
  EXPECT_EQ(DecodePictureBlock(std::vector<uint8_t>{10, 0, 3, 0}, plane, 0, 0), 0u);
  EXPECT_EQ(DecodePictureBlock(std::vector<uint8_t>{10, 0}, plane, 0, 0), 0u);
}

struct Built {
  Picture picture;
  int left, top, cols, rows;
};

class BuiltInPictures : public ::testing::TestWithParam<Built> {};

TEST_P(BuiltInPictures, ThreeBlocksCoveringTheirColumnsAndRows) {
  const Built b = GetParam();
  std::span<const uint8_t> blocks = BuiltInPicture(b.picture);
  for (int plane = 0; plane < 3; ++plane) {
    std::vector<uint8_t> screen(65536, kUntouched);
    const size_t length = DecodePictureBlock(blocks, screen, 0, 0);
    ASSERT_GT(length, 0u) << "plane " << plane;
    const int span = blocks[0] | (blocks[1] << 8);
    EXPECT_EQ(span, (b.top + b.rows - 1) * 80 + b.left + b.cols);
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 80; ++x) {
        const bool inside = y >= b.top && y < b.top + b.rows && x >= b.left && x < b.left + b.cols;
        EXPECT_EQ(screen[static_cast<size_t>(y * 80 + x)] != kUntouched || inside, inside)
            << "plane " << plane << " row " << y << " byte " << x;
      }
    }
    blocks = blocks.subspan(length);
  }
  EXPECT_TRUE(blocks.empty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, BuiltInPictures,
                         ::testing::Values(Built{Picture::kToolbar, 18, 1, 44, 49},
                                           Built{Picture::kReset, 56, 1, 6, 50},
                                           Built{Picture::kCity, 34, 1, 6, 49},
                                           Built{Picture::kLineMode, 74, 1, 6, 50}));

}  // namespace
}  // namespace tvl::maps
