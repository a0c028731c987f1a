#pragma once
// Run-time state of the sky subsystem, owned by the System record (core/system.h).

#include "sky/display_update_state.h"

namespace tvl::sky {

struct State {
  DisplayUpdateState update;  // symbols, panel texts and time position of the display update
};

}  // namespace tvl::sky
