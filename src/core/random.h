#pragma once
// The program's random generator (used to pick RANDOM maps): xorshift32, seeded from a clock.

#include <cstdint>

namespace tvl::core {

struct State;

void SeedRandom(State& core, uint64_t clock_value);
// A number in 0 .. n-1 (0 when n <= 0).
int RandomBelow(State& core, int n);

}  // namespace tvl::core
