#pragma once
// Run-time state of the projection subsystem, owned by the System record (core/system.h).

namespace tvl::projection {

struct State {};

}  // namespace tvl::projection
