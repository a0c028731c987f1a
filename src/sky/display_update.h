#pragma once
// The per-pass display update: clock, sun and moon, shading, symbols, text panel and the
// clocks beside place labels.

namespace tvl {
struct System;
}

namespace tvl::sky {

// One display update; the main loop calls it once per pass. Returns false when it gave up
// at a checkpoint because a key or mouse event is pending (what was drawn stays; the next
// update redraws what changed).
bool display_update(System& sys);

// A full redraw of the map invalidates what the update drew: the time position and the
// symbols (their pixels are gone with the old picture).
void forget_drawn_symbols(System& sys);

}  // namespace tvl::sky
