#pragma once

namespace tvl {
struct System;
}

namespace tvl::core {

// The full redraw: the current map with its overlays, a fresh shading layer, the pointer.
void RefreshScreen(System& sys);

}  // namespace tvl::core
