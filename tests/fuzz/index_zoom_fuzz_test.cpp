// Mutation fuzzing of the index and zoom readers for a fixed number of rounds: well-formed
// index files and zoom tables, damaged by bit flips, extreme words, cuts and garbage.

#include <gtest/gtest.h>

#include <random>

#include "maps/map_index.h"
#include "support/fake_maps.h"

namespace tvl::maps {
long FuzzIndexAndZoom(std::span<const uint8_t> bytes);

namespace {

std::vector<uint8_t> IndexSeed(int display_class) {
  MapIndex index;
  index.display_class = display_class;
  index.entries.resize(1);
  const test::FakeMap maps[] = {{1, "", 90, -90, -180, 180, "World"},
                                {2, "", 70, 30, -10, 40, "Europe", "!2"},
                                {3, "POLAR", 90, 0, -180, 180, "Arctic"},
                                {4, "ORTHO", 90, -90, -180, 180, "Globe", "!3", "10", "45"},
                                {5, "EQAZ", 90, -90, -180, 180, "Berlin", "!0", "52", "13"}};
  for (const auto& m : maps) {
    index.entries.push_back(EntryFromTrailer(m.number, 0, test::FakeTrailer(m)));
  }
  OrderIndex(index);
  return SerializeIndex(index);
}

TEST(IndexZoomFuzz, MutatedFilesAreRejectedOrWalkedSafely) {
  std::mt19937 random(20261213);
  const std::vector<uint8_t> seeds[] = {
      IndexSeed(0), IndexSeed(64), IndexSeed(65), {1, 0, 1, 0, 5, 0, 1, 0, 2, 0, 5, 0}};
  long walked = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> bytes = seeds[round % 4];
    for (int s = 1 + static_cast<int>(random() % 3); s > 0; --s) {
      const size_t at = bytes.empty() ? 0 : random() % bytes.size();
      switch (random() % 4) {
        case 0:
          if (!bytes.empty()) bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
          break;
        case 1:  // an extreme 16-bit value at an even offset
          if (bytes.size() >= 2) {
            const uint16_t words[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 62, 1058};
            const uint16_t w = words[random() % std::size(words)];
            bytes[at & ~size_t{1}] = static_cast<uint8_t>(w);
            if ((at | 1) < bytes.size()) bytes[at | 1] = static_cast<uint8_t>(w >> 8);
          }
          break;
        case 2:
          bytes.resize(at);
          break;
        default:
          for (size_t n = random() % 70; n > 0; --n)
            bytes.push_back(static_cast<uint8_t>(random()));
          break;
      }
    }
    const long w = FuzzIndexAndZoom(bytes);
    ASSERT_GE(w, 0) << "round " << round;
    walked += w;
  }
  // The unmutated seeds are accepted and walked: the driver exercised real indexes.
  EXPECT_GT(FuzzIndexAndZoom(seeds[0]), 0);
  EXPECT_GT(walked, 0);
}

}  // namespace
}  // namespace tvl::maps
