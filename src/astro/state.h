#pragma once
// Run-time state of the astro subsystem, owned by the System record (core/system.h).

namespace tvl::astro {

struct State {};

}  // namespace tvl::astro
