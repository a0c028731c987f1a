#pragma once
// Run-time state of the help subsystem, owned by the System record (core/system.h).

namespace tvl::help {

struct State {};

}  // namespace tvl::help
