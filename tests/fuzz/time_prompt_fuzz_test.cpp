// Mutation fuzzing of the time prompt's reading of an edit for a fixed number of rounds:
// shown texts in the formats the prompt uses, edited by overwriting, inserting and deleting
// characters (digits, separators, letters, control and high bytes) and by cutting.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace tvl::commands {
int FuzzTimeEdit(std::span<const uint8_t> bytes);

namespace {

TEST(TimePromptFuzz, EditsAreRejectedOrWithinTheLimits) {
  std::mt19937 random(20261213);
  const std::string shown[] = {"26/12/13 01:02:03 CET", "2026/12/13 23:59:59 AEDT",
                               "93/08/15 12:30:00 GMT", "0001/01/01 00:00:00 X"};
  const char alphabet[] = "0123456789/: -.+eE\t\x01\xff\x80\"'abcZ";
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string& s = shown[round % 4];
    std::string e = s;
    for (int n = static_cast<int>(random() % 4); n >= 0; --n) {
      const size_t at = e.empty() ? 0 : random() % (e.size() + 1);
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 5) {
        case 0:
        case 1:
          if (at < e.size()) e[at] = c;  // overwriting, as the prompt does
          break;
        case 2:
          e.insert(at, 1, c);
          break;
        case 3:
          if (at < e.size()) e.erase(at, 1);
          break;
        default:
          e.resize(at);
          break;
      }
    }
    std::vector<uint8_t> bytes(s.begin(), s.end());
    bytes.push_back(0);
    bytes.insert(bytes.end(), e.begin(), e.end());
    const int r = FuzzTimeEdit(bytes);
    ASSERT_GE(r, 0) << "accepted out of limits: " << e;
    accepted += r;
  }
  // Unchanged and digit-only edits are taken: the driver reached the accepting path.
  EXPECT_GT(accepted, 100);
  const std::string same = std::string(shown[0]) + '\0' + shown[0];
  EXPECT_EQ(FuzzTimeEdit({reinterpret_cast<const uint8_t*>(same.data()), same.size()}), 1);
}

}  // namespace
}  // namespace tvl::commands
