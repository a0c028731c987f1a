/*
 * These tests check seed_fill on a bitmap of one bit per pixel, where the leftmost pixel of each
 * byte is the most significant bit. The main test matches seed_fill against a breadth-first,
 * 4-connected reference fill on 60 random masks. The others check that diagonal walls hold, that a
 * seed on a set pixel or off the mask is ignored, that a small work list leaves pockets clear
 * without spilling, and that a zero capacity stops with code 202. Mask owns the bytes, but its
 * DayMask only points at them, so every copied Mask re-points m.bits at its own vector.
 */
#include "sky/seed_fill.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "base/stop.h"
#include "sky_fixture.h"

namespace tvl::sky {
namespace {

struct Mask {
  int w, h;
  std::vector<uint8_t> bytes;
  DayMask m;
  // row_bytes is w / 8, so the width must be a multiple of 8 for the last pixels of each row to
  // exist.
  Mask(int width, int height) : w(width), h(height), bytes(size_t(width / 8 * height), 0) {
    m.bits = bytes.data();
    m.max_x = w - 1;
    m.max_y = h - 1;
    m.row_bytes = w / 8;
  }
  // Bit 0x80 >> (x & 7) puts pixel x = 3 at 0x10. get reads through DayMask::pixel, so the tests
  // see the same view seed_fill uses.
  void set(int x, int y) { bytes[size_t(y * (w / 8) + x / 8)] |= uint8_t(0x80 >> (x & 7)); }
  bool get(int x, int y) const { return m.pixel(x, y); }
};

// Pixel-by-pixel 4-connected flood fill, the reference.
void reference_fill(Mask& k, int x, int y) {
  // Each pixel is set before it is queued, so it can enter the queue only once. The seed itself is
  // not bounds-checked: callers pass in-range seeds.
  if (k.get(x, y)) return;
  std::queue<std::pair<int, int>> q;
  k.set(x, y);
  q.push({x, y});
  while (!q.empty()) {
    auto [px, py] = q.front();
    q.pop();
    const int nb[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (auto& n : nb) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= k.w || n[1] >= k.h || k.get(n[0], n[1])) continue;
      k.set(n[0], n[1]);
      q.push({n[0], n[1]});
    }
  }
}

TEST(SeedFill, MatchesAPixelByPixelFillOnRandomMasks) {
  // A fixed seed makes every round repeat exactly. Widths run 64 to 96 in steps of 8, and heights
  // run 40 to 46.
  std::mt19937 rng(1234);
  for (int round = 0; round < 60; ++round) {
    Mask a(64 + 8 * (round % 5), 40 + round % 7);
    // Random walls: sparse dots and some lines, denser in later rounds.
    std::uniform_int_distribution<int> px(0, a.w - 1), py(0, a.h - 1);
    const int dots = 50 + round * 30;
    for (int i = 0; i < dots; ++i) a.set(px(rng), py(rng));
    for (int i = 0; i < round % 6; ++i) {
      const int y = py(rng), x0 = px(rng), x1 = px(rng);
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) a.set(x, y);
      const int x = px(rng), y0 = py(rng), y1 = py(rng);
      for (int yy = std::min(y0, y1); yy <= std::max(y0, y1); ++yy) a.set(x, yy);
    }
    // Copying a Mask copies the vector, but b.m.bits would still point into a.bytes until it is
    // re-pointed here.
    Mask b = a;
    b.m.bits = b.bytes.data();
    const int sx = px(rng), sy = py(rng);
    seed_fill(a.m, sx, sy);
    reference_fill(b, sx, sy);
    ASSERT_EQ(a.bytes, b.bytes) << "round " << round;
  }
}

// The wall pixels (i, 15 - i) touch only at their corners. A 4-connected fill must stop there,
// while a fill that moved diagonally would reach (15, 15).
TEST(SeedFill, DiagonalGapsDoNotLeak) {
  Mask k(32, 16);
  // A diagonal wall from (0, 15) to (15, 0): the lower right must stay clear.
  for (int i = 0; i < 16; ++i) k.set(i, 15 - i);
  seed_fill(k.m, 0, 0);
  EXPECT_TRUE(k.get(0, 0));
  EXPECT_TRUE(k.get(13, 1));
  EXPECT_FALSE(k.get(15, 15));
  EXPECT_FALSE(k.get(31, 15));
  EXPECT_FALSE(k.get(2, 15));
}

TEST(SeedFill, SeedOnASetPixelOrOffTheMaskDoesNothing) {
  Mask k(16, 4);
  k.set(5, 2);
  const std::vector<uint8_t> before = k.bytes;
  seed_fill(k.m, 5, 2);
  seed_fill(k.m, -1, 0);
  seed_fill(k.m, 16, 0);
  seed_fill(k.m, 0, 4);
  EXPECT_EQ(k.bytes, before);
}

TEST(SeedFill, FullWorkListDropsSeedsWithoutHarm) {
  // A comb: many separate pockets below one corridor need many seeds at once.
  Mask k(256, 20);
  // Set columns at even x from row 1 down form walls. Each odd column becomes a pocket that opens
  // only onto the clear row 0.
  for (int x = 0; x < 256; x += 2) {
    for (int y = 1; y < 20; ++y) k.set(x, y);
  }
  Mask full = k;
  full.m.bits = full.bytes.data();
  seed_fill(full.m, 1, 0);
  seed_fill(k.m, 1, 0, kSeedFillMinimumCapacity);
  // The corridor row is filled; some pockets stay clear; nothing outside the comb is touched.
  for (int x = 0; x < 256; ++x) EXPECT_TRUE(k.get(x, 0));
  int clear_small = 0, clear_full = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 256; ++x) {
      clear_small += !k.get(x, y);
      clear_full += !full.get(x, y);
    }
  }
  // With the default capacity every pocket is filled, so any clear pixel in the small-list run
  // comes from dropped seeds.
  EXPECT_EQ(clear_full, 0);
  EXPECT_GT(clear_small, 0);
}

TEST(SeedFill, NoRoomForAWorkListStopsWith202) {
  Mask k(16, 4);
  try {
    // FAIL runs only if seed_fill returns instead of throwing base::StopSignal.
    seed_fill(k.m, 0, 0, 0);
    FAIL() << "expected a stop";
  } catch (const base::StopSignal& s) {
    EXPECT_EQ(s.code, 202);
  }
}

}  // namespace
}  // namespace tvl::sky
