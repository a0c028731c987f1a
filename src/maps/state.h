#pragma once
// Run-time state of the maps subsystem, owned by the System record (core/system.h).

namespace tvl::maps {

struct State {};

}  // namespace tvl::maps
