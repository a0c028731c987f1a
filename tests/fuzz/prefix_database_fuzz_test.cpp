// Mutation fuzzing of the call-prefix database for a fixed number of rounds: a valid
// database from the writer, damaged by bit flips, overwritten block sizes and pool
// references, cuts and appended garbage, then looked up with random calls. The sanitizer
// build turns any read past a block into a failure.

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "radio/database_writer.h"

namespace tvl::radio {
size_t FuzzPrefixDatabase(std::span<const uint8_t> file, const std::vector<std::string>& calls);

namespace {

std::vector<uint8_t> Seed() {
  DatabaseTexts t;
  auto ent = [](const char* pattern, const char* area) {
    EntityText e;
    e.pattern = pattern;
    e.area = area;
    e.cq = "5";
    e.dxcc = "K";
    return e;
  };
  t.entities = {ent("0!", "Special"), ent("K#", "K digit"), ent("KH6*", "Hawaii"),
                ent("K*", "K land"),  ent("QQ4*", "Four"),  ent("QQ*", "Q land"),
                ent("QX3/*", "QX"),   ent("VP2#*", "VP2"),  ent("W?@*", "W"),
                ent("Z$!", "Key")};
  t.equates = {{"W#*", "k#*"}, {"XA#*", "XB#*"}, {"XB#*", "QQ#*"}, {"X*/*", "**"}, {"Z*", "Z$!"}};
  t.suffixes = {{"MM", "Maritime Mobile"}};
  return EncodeDatabase(t);
}

std::string RandomCall(std::mt19937& random) {
  static const std::string chars = "KQWXZ0123456789/#*?@abc ";
  std::string call;
  for (size_t n = random() % 12; n > 0; --n) call += chars[random() % chars.size()];
  return call;
}

void Mutate(std::vector<uint8_t>& file, std::mt19937& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int s = 0; s < steps; ++s) {
    const size_t at = file.empty() ? 0 : random() % file.size();
    const uint16_t words[] = {0, 1, 2, 25, 26, 27, 255, 4096, 32767, 32768, 65534, 65535};
    const uint16_t w = words[random() % std::size(words)];
    switch (random() % 5) {
      case 0:  // flip a bit
        if (!file.empty()) file[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:  // an extreme word anywhere (block sizes, pool references)
        if (file.size() >= 2) {
          const size_t p = std::min(at, file.size() - 2);
          file[p] = static_cast<uint8_t>(w);
          file[p + 1] = static_cast<uint8_t>(w >> 8);
        }
        break;
      case 2:  // a block size changed and the file cut or grown to match
        if (file.size() >= 10) {
          const size_t field = 2 + 2 * (random() % 4);
          const int old_size = file[field] | (file[field + 1] << 8);
          file[field] = static_cast<uint8_t>(w);
          file[field + 1] = static_cast<uint8_t>(w >> 8);
          const long grown = static_cast<long>(file.size()) + w - old_size;
          if (grown >= 10) file.resize(static_cast<size_t>(grown), static_cast<uint8_t>(random()));
        }
        break;
      case 3:  // cut
        file.resize(at);
        break;
      default:  // the pool's terminators removed
        for (auto& b : file)
          if (b == 0 && random() % 3 == 0) b = static_cast<uint8_t>('A' + random() % 26);
        break;
    }
  }
}

TEST(PrefixDatabaseFuzz, MutatedDatabasesNeverOverrun) {
  std::mt19937 random(20261212);
  const std::vector<uint8_t> seed = Seed();
  size_t checksum = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> file = seed;
    Mutate(file, random);
    std::vector<std::string> calls;
    for (int n = 0; n < 8; ++n) calls.push_back(RandomCall(random));
    checksum += FuzzPrefixDatabase(file, calls);
  }
  EXPECT_GT(checksum, 0u);
}

TEST(PrefixDatabaseFuzz, TheSeedDecodesAndAnswers) {
  const std::vector<uint8_t> seed = Seed();
  ASSERT_FALSE(seed.empty());
  EXPECT_GT(FuzzPrefixDatabase(seed, {"KH6XX", "W1ABC", "QQ1QQ/MM"}), 10u);
}

}  // namespace
}  // namespace tvl::radio
