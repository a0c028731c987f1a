#pragma once
// Run-time state of the overlay subsystem, owned by the System record (core/system.h).

namespace tvl::overlay {

struct State {};

}  // namespace tvl::overlay
