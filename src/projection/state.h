#pragma once
// Run-time state of the projection subsystem, owned by the System record (core/system.h).

#include "projection/projection_state.h"

namespace tvl::projection {

struct State {
  // The projection of the map on screen; rewritten by `SetupProjection` at every map load.
  ProjectionState current;
};

}  // namespace tvl::projection
