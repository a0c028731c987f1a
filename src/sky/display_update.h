#pragma once
// The per-pass display update: clock, sun and moon, shading, symbols, text panel and the
// clocks beside place labels.

#include <functional>

namespace tvl {
struct System;
}

namespace tvl::sky {

struct ShadingParts;

// What the display update asks of the driver above it: "is input waiting?" (the event poll),
// asked at its checkpoints, and the drawing of the station panel (the radio room's, above
// this one), called on an equi-azimuthal map while radio display is on.
struct UpdateDriver {
  std::function<bool()> input_waiting;
  std::function<void()> draw_station_panel;
};

// The parts of the running system a shading pass works with (see ShadingParts), with the
// given "is input waiting?".
ShadingParts ShadingPartsOf(System& sys, std::function<bool()> input_waiting);

struct ZoneClockParts;

// The parts of the running system the zone clocks read (see ZoneClockParts).
ZoneClockParts ZoneClockPartsOf(const System& sys);

// One display update; the main loop calls it once per pass. Returns false when it gave up
// at a checkpoint because a key or mouse event is pending (what was drawn stays; the next
// update redraws what changed).
bool display_update(System& sys, const UpdateDriver& driver);

// A full redraw of the map invalidates what the update drew: the time position and the
// symbols (their pixels are gone with the old picture).
void forget_drawn_symbols(System& sys);

}  // namespace tvl::sky
