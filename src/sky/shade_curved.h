#pragma once
// Day/night shading of polar, orthographic and equi-azimuthal maps: the terminator circle
// of each band is traced as an outline into the day mask, then the lit side is flood-filled
// from a seed (twilight band first, dithered with the twilight pattern, then the light band).
// With a colour other than 15 the same tracer only draws the circles, for the grid.

#include <cstdint>

#include "projection/projection_state.h"

namespace tvl::sky {
struct ShadingParts;
}

namespace tvl::sky {

// The colour that shades; any other colour only traces outlines.
inline constexpr uint8_t kShadeColour = 15;
// The colour the grid's curved lines are traced in.
inline constexpr uint8_t kGridCurveColour = 14;

// Orthographic seed decision: the code m of the light and twilight bands' visibility.
enum class OrthoSeedRule : uint8_t {
  kNeither,            // neither band is filled
  kAsComputed,         // both seeds as computed
  kNoTwilight,         // the light seed as computed, no twilight fill
  kTwilightAtRim,      // twilight seed := rim point
  kOnlyTwilightAtRim,  // no light fill, twilight seed := rim point
  kLightAtRim,         // light seed := rim point
};
OrthoSeedRule ortho_seed_rule(int m);

// Shades (colour 15) or traces (other colours) for the sun at (declination, longitude),
// degrees. Returns false when the pass was abandoned for pending input.
bool shade_curved(const ShadingParts& parts, double sun_declination, double sun_longitude,
                  uint8_t colour);

// The grid's curved lines on non-rectangular maps: the latitude circle phi, and the great
// circle through the meridians lambda and lambda + 180 (degrees).
bool curved_latitude_line(const ShadingParts& parts, double lat_deg);
bool curved_meridian(const ShadingParts& parts, double lon_deg);

}  // namespace tvl::sky
