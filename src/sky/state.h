#pragma once
// Run-time state of the sky subsystem, owned by the System record (core/system.h).

namespace tvl::sky {

struct State {};

}  // namespace tvl::sky
