#pragma once
// Run-time state of the sky subsystem, owned by the System record (core/system.h).

#include <cstdint>
#include <vector>

#include "sky/display_update_state.h"

namespace tvl::sky {

struct State {
  // The off-screen day mask: one bit per pixel laid out like a plane (LastPlaneByte + 1
  // bytes), built by a shading pass and then copied over the intensity plane.
  std::vector<uint8_t> day_mask;
  DisplayUpdateState update;  // symbols, panel texts and time position of the display update
};

}  // namespace tvl::sky
