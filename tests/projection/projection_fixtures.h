#pragma once
// Projection states for the tests, built through `SetupProjection` from trailer fields.

#include "projection/setup_projection.h"
#include "support/trailer.h"

namespace tvl::test {

using projection::ProjectionState;
using projection::SetupProjection;

// A -180..180 world map on the EGA screen.
inline ProjectionState world_ega() {
  return SetupProjection(trailer("", 90, -90, -180, 180), 0, 0);
}

// A north-polar map down to the equator, on VGA.
inline ProjectionState north_polar_vga() {
  return SetupProjection(trailer("POLAR", 90, 0, -180, 180), 1, 1);
}

// A south-polar map up to 10 degrees south, on SVGA.
inline ProjectionState south_polar_svga() {
  return SetupProjection(trailer("POLAR", -10, -90, -180, 180), 2, 2);
}

// An equi-azimuthal map centred on 50N 10E, disc centre (320, 240) and radius 230, on VGA.
inline ProjectionState equi_azimuthal_vga() {
  return SetupProjection(trailer("EQAZ", 90, -90, -180, 180, "50", "10", "320,240", "230,230"), 1,
                         1);
}

// A north-up globe centred on 30N 20E (tilt 30, turn 90), size 1, centre (320, 240), on VGA.
inline ProjectionState globe_vga() {
  return SetupProjection(
      trailer("ORTHO", 90, -90, -180, 180, "20", "30", "90", "", "320 240", "0.9"), 1, 1);
}

}  // namespace tvl::test
