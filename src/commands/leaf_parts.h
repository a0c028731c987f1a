#pragma once
// The parts of the running system that the command handlers and the driver hand to the
// leaves below them, gathered where the whole system is at hand.

#include "maps/load_map.h"
#include "maps/map_lists.h"
#include "maps/pointing.h"
#include "maps/zoom.h"
#include "radio/station_panel.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

// The station panel's parts: the radio state, the frame buffer, the current projection, the
// map's information lines, the display update's symbols and the zone clocks.
radio::StationPanelParts StationPanelPartsOf(System& sys);

// The map loader's parts: the map state, the frame buffer, the settings records, the
// decoding buffer's size, the current projection and the video layer's mode sets, screen
// switch and pointer.
maps::LoadMapParts LoadMapPartsOf(System& sys);

// Loads and shows the current map, keeping its colour-set letter for `ECOLOR`.
void LoadCurrentMap(System& sys);

// The map lists' parts: the map state, the video state, the platform, the video layer's mode
// sets, the driver's wait, and a refresh request that clears `screen current`.
maps::MapListParts MapListPartsOf(System& sys);

// The pointing modes' parts: the map state, the frame buffer, the platform, the current
// projection, the display extras, `zoom build`, the observer and the first places of the
// last refresh, the video layer's screen switch, mode set and mouse, the map loader and
// index, and a refresh request that clears `screen current`.
maps::PointingParts PointingPartsOf(System& sys);

// Zooming's parts: the map state, the pointer and screen, the current projection, the
// `zoom step` setting, and a refresh request that clears `screen current`.
maps::ZoomParts ZoomPartsOf(System& sys);

}  // namespace tvl::commands
