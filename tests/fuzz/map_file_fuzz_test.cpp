// Mutation fuzzing of the map file readers for a fixed number of rounds: valid files from
// the writer, damaged by bit flips, overwritten header words, cuts and appended garbage.
// The sanitizer build turns any out-of-bounds access into a failure.

#include <gtest/gtest.h>

#include <random>

#include "maps/map_writer.h"
#include "video/state.h"

namespace tvl::maps {
size_t FuzzMapFile(std::span<const uint8_t> file, video::State& frame_buffer);

namespace {

std::vector<uint8_t> Seed(int resolution, std::mt19937& random) {
  PlaneImages planes = BlankPlanes(resolution);
  for (auto& plane : planes) {
    for (size_t i = 0; i < plane.size(); i += 1 + random() % 300) {
      plane[i] = static_cast<uint8_t>(random());
    }
  }
  MapTrailer t;
  t.projection_name.set(resolution == 2 ? "ORTHO" : "EQAZ");
  SetBounds(t, {90, -90, -180, 180});
  SetEquiAzimuthalPixels(t, {320, 175, 310, 170});
  SetGlobeCentre(t, {400, 300});
  SetMargins(t, {5, 5, 5, 5});
  t.resolution_tag.set("!0N");
  SetTitle(t, "Fuzz seed");
  return BuildMapFile(planes, t).bytes;
}

void Mutate(std::vector<uint8_t>& file, std::mt19937& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int s = 0; s < steps; ++s) {
    const size_t at = file.empty() ? 0 : random() % file.size();
    switch (random() % 6) {
      case 0:  // flip a bit
        if (!file.empty()) file[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:  // an extreme word at a record boundary (a block header)
        if (file.size() >= 4) {
          const size_t record = (at / kRecordSize) * kRecordSize + (random() % 2) * 2;
          const uint16_t words[] = {0, 1, 3, 4, 127, 128, 129, 27999, 28000, 38400, 60000, 65535};
          const uint16_t w = words[random() % std::size(words)];
          file[record] = static_cast<uint8_t>(w);
          file[record + 1] = static_cast<uint8_t>(w >> 8);
        }
        break;
      case 2:  // cut
        file.resize(at);
        break;
      case 3:  // append garbage
        for (size_t n = random() % 300; n > 0; --n) file.push_back(static_cast<uint8_t>(random()));
        break;
      case 4:  // random byte in the trailer
        if (file.size() >= kRecordSize) {
          file[file.size() - 1 - random() % kRecordSize] = static_cast<uint8_t>(random());
        }
        break;
      default:  // a run marker with a large count
        if (file.size() >= 2) {
          file[at & ~size_t{1}] = (random() % 2) ? 0xFF : 0x00;
          file[(at & ~size_t{1}) + 1 < file.size() ? (at & ~size_t{1}) + 1 : at] = 255;
        }
        break;
    }
  }
}

TEST(MapFileFuzz, MutatedFilesNeverOverrun) {
  std::mt19937 random(20261212);
  const std::vector<uint8_t> seeds[] = {Seed(0, random), Seed(1, random), Seed(2, random)};
  video::State frame_buffer;
  size_t checksum = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> file = seeds[round % 3];
    Mutate(file, random);
    checksum += FuzzMapFile(file, frame_buffer);
  }
  // Small random files, mostly not map files at all.
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> file(random() % 700);
    for (auto& b : file) b = static_cast<uint8_t>(random() % 4 == 0 ? 0 : random());
    checksum += FuzzMapFile(file, frame_buffer);
  }
  EXPECT_GT(checksum, 0u);
}

TEST(MapFileFuzz, UnmutatedSeedsReadCleanly) {
  std::mt19937 random(1);
  video::State frame_buffer;
  for (int resolution = 0; resolution < 3; ++resolution) {
    const std::vector<uint8_t> file = Seed(resolution, random);
    ASSERT_FALSE(file.empty());
    EXPECT_GT(FuzzMapFile(file, frame_buffer), 0u);
  }
}

}  // namespace
}  // namespace tvl::maps
