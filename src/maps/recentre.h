#pragma once
// Re-centring a rectangular world map on `centre longitude`: the picture's rows are turned
// by whole bytes (8 pixels) so that the chosen longitude comes to the middle, and the west
// and east bounds move with them.

#include "maps/map_trailer.h"

namespace tvl::video {
struct State;
}

namespace tvl::maps {

// Re-centring is on for |L| < 360.1.
bool RecentringOn(double centre_longitude);

// The turn in bytes, 0..bytes_per_row-1: -Round((180 - west + L) / (360 / B)) reduced into
// 0..B-1 (ties to even).
int RecentreShift(double west, double centre_longitude, int bytes_per_row);

// West and east decreased by shift * 360 / B, then brought so that west lies in -180..180.
void ShiftBounds(MapBounds& bounds, int shift, int bytes_per_row);

// Turns rows 0..MaxY of all four planes right by `shift` bytes with wrap-around.
void TurnRows(video::State& v, int shift);

}  // namespace tvl::maps
