#include "sky/seed_fill.h"

#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "base/stop.h"

namespace tvl::sky {

namespace {

// For every byte value and bit position (0 = leftmost pixel), the run of clear bits through
// that position as first and last bit position; first > last when the bit is set.
struct ClearRun {
  uint8_t first, last;
};

struct ClearRunTable {
  std::array<std::array<ClearRun, 8>, 256> run{};
  constexpr ClearRunTable() {
    for (int v = 0; v < 256; ++v) {
      for (int p = 0; p < 8; ++p) {
        auto clear = [v](int q) { return ((v >> (7 - q)) & 1) == 0; };
        if (!clear(p)) {
          run[v][p] = {1, 0};
          continue;
        }
        int a = p, b = p;
        while (a > 0 && clear(a - 1)) --a;
        while (b < 7 && clear(b + 1)) ++b;
        run[v][p] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
      }
    }
  }
};

constexpr ClearRunTable kClearRuns{};

struct Seed {
  int16_t x, y;
};

// Bits first..last (0 = leftmost) of a byte.
uint8_t bit_range(int first, int last) {
  return static_cast<uint8_t>((0xFF >> first) & (0xFF << (7 - last)));
}

class Filler {
 public:
  Filler(DayMask& m, std::vector<Seed>& list, size_t capacity)
      : m_(m), list_(list), capacity_(capacity) {}

  // The work list is a ring: seeds are taken in the order they were queued, which keeps
  // the list short (the fill spreads as a front rather than a deep path).
  void push(int x, int y) {
    if (count_ >= capacity_) return;  // full: the seed is dropped
    list_[(head_ + count_) % capacity_] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ++count_;
  }

  void run() {
    while (count_ > 0) {
      const Seed s = list_[head_];
      head_ = (head_ + 1) % capacity_;
      --count_;
      fill_from(s.x, s.y);
    }
  }

 private:
  // Fills the run of clear pixels through (x, y) and queues the clear runs next to it.
  void fill_from(int x, int y) {
    uint8_t* row = m_.row(y);
    const int last_byte = (m_.max_x) >> 3;
    int byte = x >> 3;
    const ClearRun r = kClearRuns.run[row[byte]][x & 7];
    if (r.first > r.last) return;  // already set
    int xl = byte * 8 + r.first, xr = byte * 8 + r.last;
    // Continue to the left through whole clear bytes, then into a partial one.
    for (int b = byte - 1; xl == (b + 1) * 8 && b >= 0; --b) {
      const ClearRun e = kClearRuns.run[row[b]][7];
      if (e.first > e.last) break;
      xl = b * 8 + e.first;
    }
    for (int b = byte + 1; xr == b * 8 - 1 && b <= last_byte; ++b) {
      const ClearRun e = kClearRuns.run[row[b]][0];
      if (e.first > e.last) break;
      xr = b * 8 + e.last;
    }
    if (xr > m_.max_x) xr = m_.max_x;
    set_run(row, xl, xr);
    if (y > 0) queue_clear_runs(xl, xr, y - 1);
    if (y < m_.max_y) queue_clear_runs(xl, xr, y + 1);
  }

  static void set_run(uint8_t* row, int xl, int xr) {
    const int first = xl >> 3, last = xr >> 3;
    if (first == last) {
      row[first] |= bit_range(xl & 7, xr & 7);
      return;
    }
    row[first] |= bit_range(xl & 7, 7);
    if (last > first + 1) std::memset(row + first + 1, 0xFF, static_cast<size_t>(last - first - 1));
    row[last] |= bit_range(0, xr & 7);
  }

  // One seed for each run of clear pixels of row y within xl..xr.
  void queue_clear_runs(int xl, int xr, int y) {
    const uint8_t* row = m_.row(y);
    const int first = xl >> 3, last = xr >> 3;
    bool in_run = false;
    for (int b = first; b <= last;) {
      const int lo = b == first ? (xl & 7) : 0;
      const int hi = b == last ? (xr & 7) : 7;
      const uint8_t range = bit_range(lo, hi);
      const uint8_t clear = static_cast<uint8_t>(~row[b] & range);
      if (clear == range && in_run) {
        // Inside a run: skip whole clear bytes eight at a time.
        ++b;
        while (b + 8 <= last) {
          uint64_t word;
          std::memcpy(&word, row + b, sizeof word);
          if (word != 0) break;
          b += 8;
        }
        continue;
      }
      if (clear == 0) {
        in_run = false;
        ++b;
        continue;
      }
      for (int p = lo; p <= hi; ++p) {
        const bool c = (clear >> (7 - p)) & 1;
        if (c && !in_run) push(b * 8 + p, y);
        in_run = c;
      }
      ++b;
    }
  }

  DayMask& m_;
  std::vector<Seed>& list_;
  size_t capacity_;
  size_t head_ = 0, count_ = 0;
};

}  // namespace

void seed_fill(DayMask& m, int32_t x, int32_t y, size_t capacity) {
  if (x < 0 || x > m.max_x || y < 0 || y > m.max_y) return;
  std::vector<Seed> list;
  if (capacity < kSeedFillMinimumCapacity) base::Stop(202);
  try {
    list.resize(capacity);
  } catch (const std::bad_alloc&) {
    base::Stop(202);
  }
  Filler filler(m, list, capacity);
  filler.push(x, y);
  filler.run();
}

}  // namespace tvl::sky
