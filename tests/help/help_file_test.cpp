/*
 * Tests the help file reader on images that the help writer builds from the small fixture book,
 * mostly loaded in memory through LoadHelpImage and in two tests through a file name. The checks
 * follow help_state through images that are intact (3), of the wrong length or with a damaged
 * header (1), and with another identification (2). They also cover HelpLine's answers in and out
 * of range, and the file being closed and opened again. A per-section check turns one damaged
 * topic into kCorruptedLine while the other sections still read.
 */
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "help/banner.h"
#include "help/state.h"
#include "help_fixture.h"

namespace tvl::help {
namespace {

// The expected values follow one rule: starting from 0, each byte is added and the eight-bit sum
// is rotated left by one bit. The empty case pins the start value.
TEST(HelpFile, CheckByteAddsAndRotates) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint8_t check;
  } cases[] = {
      {{}, 0},           {{1}, 2},  // 1, rotated: 2
      {{1, 2}, 8},                  // 2 + 2 = 4, rotated: 8
      {{0x80}, 0x01},               // the top bit comes round
      {{0xFF, 0x01}, 0},            // 0xFF rotates to 0xFF; + 1 wraps to 0
  };
  for (const Case& c : cases) EXPECT_EQ(CheckByte(c.bytes), c.check) << c.bytes.size();
}

// The damaged cases edit the header in place: zeroing bytes 2 and 3 gives no sections, and setting
// byte 6 to 11 asks for eleven index pages. A length off by one byte either way is enough for
// state 1.
TEST(HelpFile, StateFollowsLengthAndIdentification) {
  const std::vector<uint8_t> good = BuildHelpFile(test::SmallHelpBook());
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    int state;
  } cases[] = {
      {"as written", good, 3},
      {"one byte short", {good.begin(), good.end() - 1}, 1},
      {"one byte over",
       [&] {
         auto v = good;
         v.push_back(0);
         return v;
       }(),
       1},
      {"header only", {good.begin(), good.begin() + kHeaderSize}, 1},
      {"a few bytes", {good.begin(), good.begin() + 5}, 1},
      {"no sections",
       [&] {
         auto v = good;
         v[2] = v[3] = 0;
         return v;
       }(),
       1},
      {"eleven index pages",
       [&] {
         auto v = good;
         v[6] = 11;
         return v;
       }(),
       1},
      {"another version", BuildHelpFile(test::SmallHelpBook("Tervalin 0.0")), 2},
  };
  for (const Case& c : cases) {
    State state;
    test::LoadHelpImage(state, c.image);
    EXPECT_EQ(state.help_state, c.state) << c.what;
    if (c.state == 1) {
      EXPECT_EQ(HelpLine(state, 1, 1), "") << c.what;
    }
  }
}

// A file that cannot be opened gives state 1 and leaves the file marked closed.
TEST(HelpFile, MissingFileIsBad) {
  State state;
  state.file_name = "/nonexistent/tervalin.hlp";
  CheckHelpFile(state, BannerLines()[0]);
  EXPECT_EQ(state.help_state, 1);
  EXPECT_TRUE(state.help_file_closed);
}

TEST(HelpFile, ReadsFromTheFileAndReopensIt) {
  const auto dir = std::filesystem::temp_directory_path() / "tvl_help_file_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "TERVALIN.HLP";  // matched without regard to case
  const std::vector<uint8_t> bytes = BuildHelpFile(test::SmallHelpBook());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  State state;
  state.file_name = (dir / "tervalin.hlp").string();
  CheckHelpFile(state, BannerLines()[0]);
  ASSERT_EQ(state.help_state, 3);
  EXPECT_FALSE(state.help_file_closed);
  EXPECT_EQ(HelpLine(state, 5, 2), "alpha 2");
  CloseHelpFile(state);
  EXPECT_TRUE(state.help_file_closed);
  EXPECT_EQ(HelpLine(state, 7, 40), "Line 40 of Gamma");  // opened again
  EXPECT_EQ(HelpLine(state, 1, 5), "  11 Alpha");
  std::filesystem::remove_all(dir);
}

// Sections run from 1 to 7 and lines from 1 to the section's count. Anything outside, 0 and
// negatives included, reads as an empty string, and SectionLineCount gives 0 for an unknown
// section.
TEST(HelpFile, HelpLineInAndOutOfRange) {
  State state;
  test::LoadHelpImage(state, BuildHelpFile(test::SmallHelpBook()));
  ASSERT_EQ(state.help_state, 3);
  const std::string identification = BannerLines()[0];
  struct Case {
    int section, k;
    const char* line;
  } cases[] = {
      {1, 1, identification.c_str()},
      {1, 7, "  21 Gamma"},
      {1, 8, ""},
      {1, 0, ""},
      {2, 1, "main text"},
      {4, 2, "second line"},
      {7, 1, "Line 1 of Gamma"},
      {7, 2, "Line 2 of Gamma"},  // the next line of the same section
      {7, 40, "Line 40 of Gamma"},
      {7, 41, ""},
      {0, 1, ""},
      {8, 1, ""},
      {-1, 1, ""},
      {5, 1, "alpha 1"},  // another section loaded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpLine(state, c.section, c.k), c.line) << c.section << " " << c.k;
  }
  EXPECT_EQ(SectionLineCount(state, 7), 40);
  EXPECT_EQ(SectionLineCount(state, 1), 7);
  EXPECT_EQ(SectionLineCount(state, 9), 0);
}

// Every byte of a topic section, changed, makes only that topic read as the warning.
TEST(HelpFile, OneCorruptedByteHitsOnlyItsTopic) {
  const std::vector<uint8_t> good = BuildHelpFile(test::SmallHelpBook());
  State probe;
  test::LoadHelpImage(probe, good);
  // directory is zero-based, so entry 4 is section 5, the Alpha topic; its offset and size locate
  // the bytes to damage.
  const SectionEntry alpha = probe.directory[4];  // section 5
  // The state stays 3 after each flip, because the damage shows only when the section is read.
  // Only section 5 changes, while its neighbour, the group page and the title section read as
  // before.
  for (uint32_t i = 0; i < alpha.size; ++i) {
    std::vector<uint8_t> image = good;
    image[alpha.offset + i] ^= 0x10;
    State state;
    test::LoadHelpImage(state, image);
    ASSERT_EQ(state.help_state, 3) << i;
    EXPECT_EQ(HelpLine(state, 5, 1), kCorruptedLine) << i;
    EXPECT_EQ(SectionLineCount(state, 5), 1) << i;
    EXPECT_EQ(HelpLine(state, 5, 2), "") << i;
    EXPECT_EQ(HelpLine(state, 6, 1), "beta 1") << i;
    EXPECT_EQ(HelpLine(state, 4, 2), "second line") << i;
    EXPECT_EQ(HelpLine(state, 1, 5), "  11 Alpha") << i;
  }
}

TEST(HelpFile, SectionLargerThanTheBufferIsCorrupted) {
  std::vector<uint8_t> image = BuildHelpFile(test::SmallHelpBook());
  // Bytes 4 and 5 hold this size with the low byte first. Section 7 is larger than 8 bytes, so it
  // reads as corrupted, while section 6 still fits.
  image[4] = 8;  // the largest section is said to be 8 bytes: "beta 1" and its check byte
  image[5] = 0;
  State state;
  test::LoadHelpImage(state, image);
  ASSERT_EQ(state.help_state, 3);
  EXPECT_EQ(HelpLine(state, 7, 1), kCorruptedLine);
  EXPECT_EQ(HelpLine(state, 6, 1), "beta 1");
}

}  // namespace
}  // namespace tvl::help
