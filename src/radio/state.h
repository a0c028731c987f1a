#pragma once
// Run-time state of the radio subsystem, owned by the System record (core/system.h).

namespace tvl::radio {

struct State {};

}  // namespace tvl::radio
