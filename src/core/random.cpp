/*
 * A xorshift32 generator kept in the core state: SeedRandom folds a 64-bit clock value into the
 * 32-bit state, and RandomBelow advances it and reduces it modulo n.
 */
#include "core/random.h"

#include "core/state.h"
#include "core/system.h"

namespace tvl::core {

void SeedRandom(State& core, uint64_t clock_value) {
  const uint32_t folded = static_cast<uint32_t>(clock_value ^ (clock_value >> 32));
  // A zero state would stay zero under xorshift forever, so a zero fold gets a fixed nonzero seed.
  core.random_state = folded != 0 ? folded : 0x9E3779B9u;
}

int RandomBelow(State& core, int n) {
  if (n <= 0) return 0;
  uint32_t x = core.random_state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  core.random_state = x;
  return static_cast<int>(x % static_cast<uint32_t>(n));
}

}  // namespace tvl::core

namespace tvl {

int System::RandomBelow(int n) {
  return core::RandomBelow(core, n);
}

}  // namespace tvl
