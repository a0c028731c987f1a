// Mutation fuzzing of the help file reader for a fixed number of rounds: a valid file from
// the writer, damaged by bit flips, extreme words in the header and the directory, cuts and
// appended garbage. The sanitizer build turns any out-of-bounds access into a failure.

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "help/help_file.h"

namespace tvl::help {
size_t FuzzHelpFile(std::span<const uint8_t> file);

namespace {

std::vector<uint8_t> Seed() {
  HelpBook book;
  book.sections = {
      {"Tervalin", "Main", "Group A", "Group B", "  11 Alpha", "  12 Beta", "  21 Gamma"},
      {"main text"},
      {"group A text"},
      {"group B text", ""},
      {"alpha 1", "alpha 2"},
      {"beta 1"},
      {"gamma 1", "gamma 2", "gamma 3"}};
  book.index_pages = 3;
  book.first = {3, 5, 7};
  book.last = {4, 6, 7};
  return BuildHelpFile(book);
}

void Mutate(std::vector<uint8_t>& file, std::mt19937& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int s = 0; s < steps; ++s) {
    const size_t at = file.empty() ? 0 : random() % file.size();
    switch (random() % 5) {
      case 0:  // flip a bit
        if (!file.empty()) file[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1: {  // an extreme word in the header or the directory
        const uint16_t words[] = {0, 1, 2, 7, 10, 11, 255, 256, 32767, 32768, 65535};
        const size_t where = (random() % 60) * 2;
        const uint16_t w = words[random() % std::size(words)];
        if (where + 1 < file.size()) {
          file[where] = static_cast<uint8_t>(w);
          file[where + 1] = static_cast<uint8_t>(w >> 8);
        }
        break;
      }
      case 2:  // cut
        file.resize(at);
        break;
      case 3:  // append garbage
        for (size_t n = random() % 40; n > 0; --n) file.push_back(static_cast<uint8_t>(random()));
        break;
      default:  // a line length byte made long
        if (!file.empty()) file[at] = static_cast<uint8_t>(200 + random() % 56);
        break;
    }
  }
}

TEST(HelpFileFuzz, MutatedFilesNeverOverrun) {
  std::mt19937 random(20261213);
  const std::vector<uint8_t> seed = Seed();
  size_t checksum = 0;
  int readable = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> file = seed;
    Mutate(file, random);
    const size_t sum = FuzzHelpFile(file);
    readable += sum > 10;
    checksum += sum;
  }
  for (int round = 0; round < 1000; ++round) {
    std::vector<uint8_t> file(random() % 200);
    for (auto& b : file) b = static_cast<uint8_t>(random() % 3 == 0 ? 0 : random());
    checksum += FuzzHelpFile(file);
  }
  EXPECT_GT(readable, 100);  // many mutants still pass the check and are read through
  EXPECT_GT(checksum, 0u);
}

TEST(HelpFileFuzz, UnmutatedSeedReadsCleanly) {
  EXPECT_GT(FuzzHelpFile(Seed()), 100u);
  EXPECT_EQ(FuzzHelpFile({}), 1u);  // no bytes: missing or bad
}

}  // namespace
}  // namespace tvl::help
