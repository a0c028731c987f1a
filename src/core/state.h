#pragma once
// Run-time state of the core: start-up, main loop and shutdown.

namespace tvl::core {

struct State {};

}  // namespace tvl::core
