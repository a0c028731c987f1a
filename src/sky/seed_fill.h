#pragma once
// Flood fill of the day mask: every clear pixel 4-connected to the seed is set, stopping at
// set pixels and at the mask's edges. Works a byte (8 pixels) at a time from a bounded work
// list of seeds; when the list is full further seeds are dropped and the fill stays
// incomplete.

#include <cstddef>
#include <cstdint>

#include "sky/day_mask.h"

namespace tvl::sky {

// Seeds the work list holds.
inline constexpr size_t kSeedFillCapacity = 16384;
// The least work list a fill can run with; below it the program stops with code 202.
inline constexpr size_t kSeedFillMinimumCapacity = 16;

// Fills from (x, y); nothing unless the seed is on the mask. Stops the program (code 202)
// when not even the minimal work list can be set up.
void seed_fill(DayMask& m, int32_t x, int32_t y, size_t capacity = kSeedFillCapacity);

}  // namespace tvl::sky
