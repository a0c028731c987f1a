#pragma once
// Run-time state of the zones subsystem, owned by the System record (core/system.h).

namespace tvl::zones {

struct State {};

}  // namespace tvl::zones
