// Map information lines in the first 80 bytes of plane 3.

#include "maps/map_info_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace tvl::maps {
namespace {

// Tests the four information lines kept in the first 80 bytes of plane 3. Each line takes 20
// bytes, a length byte then 19 characters, all XORed with kInfoLineMask. Lines count as present
// only when the first length lies in 2..19, and longer text or length bytes are cut to 19.
TEST(InfoLines, RoundTripThroughThePlane) {
  std::vector<uint8_t> plane(28000, 0x3C);
  const InfoLines lines{"Europe", "Made by tvlmapmaker", "", "A line longer than nineteen"};
  WriteInfoLines(plane, lines);
  EXPECT_EQ(plane[80], 0x3C);  // only the first 80 bytes change
  const auto read = ReadInfoLines(plane);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ((*read)[0], "Europe");
  EXPECT_EQ((*read)[1], "Made by tvlmapmaker");
  EXPECT_EQ((*read)[2], "");
  // The fourth line is cut to its first 19 characters.
  EXPECT_EQ((*read)[3], "A line longer than ");
}

TEST(InfoLines, BytesAreScrambledWithTheMask) {
  const auto bytes = ScrambleInfoLines({"AB", "", "", ""});
  EXPECT_EQ(bytes[0], 2 ^ kInfoLineMask);
  EXPECT_EQ(bytes[1], 'A' ^ kInfoLineMask);
  EXPECT_EQ(bytes[2], 'B' ^ kInfoLineMask);
  // Padding after the text is zero before scrambling, so it reads as the mask itself.
  EXPECT_EQ(bytes[3], kInfoLineMask);
  EXPECT_EQ(bytes[20], kInfoLineMask);
}

TEST(InfoLines, ValidOnlyWithAFirstLengthOfTwoToNineteen) {
  struct Case {
    uint8_t first_length;
    bool valid;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, true}, {19, true}, {20, false}, {255, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> plane(80, kInfoLineMask);  // all zero once unscrambled
    plane[0] = c.first_length ^ kInfoLineMask;
    EXPECT_EQ(HasInfoLines(plane), c.valid) << int{c.first_length};
    EXPECT_EQ(ReadInfoLines(plane).has_value(), c.valid);
  }
  // An unscrambled picture of zeros carries no lines (the first length would be the mask).
  EXPECT_FALSE(HasInfoLines(std::vector<uint8_t>(80, 0)));
  // A plane shorter than 80 bytes holds no lines, even with a valid first length.
  EXPECT_FALSE(HasInfoLines(std::vector<uint8_t>(79, kInfoLineMask ^ 5)));
}

TEST(InfoLines, OverlongLengthBytesAreCut) {
  std::vector<uint8_t> plane(80, 'x' ^ kInfoLineMask);
  plane[0] = 5 ^ kInfoLineMask;
  // A second length of 200 is cut to the 19 characters the line can hold.
  plane[20] = 200 ^ kInfoLineMask;
  const InfoLines lines = UnscrambleInfoLines(plane);
  EXPECT_EQ(lines[0], "xxxxx");
  EXPECT_EQ(lines[1], std::string(19, 'x'));
}

}  // namespace
}  // namespace tvl::maps
