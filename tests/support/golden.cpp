/*
 * Compares a rendered image with a PNG under the source tree's tests/golden, or rewrites that PNG
 * and skips the test when TVL_UPDATE_GOLDEN is exactly "1". On a mismatch, the actual image and a
 * DiffImage are saved under the build tree's golden_out, and the test fails with both paths.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tvl::test {

platform::Image DiffImage(const platform::Image& want, const platform::Image& got) {
  // The difference image takes got's size, so pixels beyond want's width or height count as
  // differing.
  platform::Image d(got.w, got.h);
  for (int y = 0; y < got.h; ++y) {
    for (int x = 0; x < got.w; ++x) {
      const bool same = x < want.w && y < want.h && want.At(x, y) == got.At(x, y);
      // Shifting right by 2 and masking with 0x3F in each byte dims every channel to a quarter and
      // keeps bits from crossing channels: 0xFFFFFF becomes 0x3F3F3F.
      d.At(x, y) = same ? (got.At(x, y) >> 2) & 0x3F3F3F : 0xFF0000;
    }
  }
  return d;
}

void ExpectMatchesGolden(const platform::Image& got, const std::string& name,
                         const std::string& what) {
  const std::string golden = std::string(TVL_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  const char* update = std::getenv("TVL_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites. GTEST_SKIP returns from this function, so nothing is
  // compared afterwards.
  if (update != nullptr && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(platform::WritePng(golden, got, &error)) << error;
    GTEST_SKIP() << "golden rewritten: " << golden;
  }
  platform::Image want;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(golden, want, &error))
      << error << " (run with TVL_UPDATE_GOLDEN=1 to create it)";
  if (want == got) return;
  const std::string out = std::string(TVL_BINARY_DIR) + "/golden_out/";
  std::filesystem::create_directories(out);
  platform::WritePng(out + name + ".actual.png", got);
  platform::WritePng(out + name + ".diff.png", DiffImage(want, got));
  FAIL() << what << " differs from " << golden << "; see " << out;
}

}  // namespace tvl::test
