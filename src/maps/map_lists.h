#pragma once
// The map index as the program uses it (loaded or built once per run) and the two list
// screens on the text screen: the table of maps (number, title, extent, kind, centre) and
// the multi-column list of names. Both let the user pick the map to show.

#include <string>

namespace tvl {
struct System;
}

namespace tvl::maps {

// Loads, checks or builds the index (once per run) and returns the usable count. Building
// writes "Building map index, please wait..." on the text screen; a map file that cannot be
// read stops the program with the disk read error.
int LoadMapIndex(System& sys);

// One row of the table screen for entry `entry` (without colour).
std::string TableRowText(System& sys, int entry);

// The table screen; Escape and Enter both take the highlighted map.
void MapTableList(System& sys);
// The name screen (two or three columns); Enter takes the highlighted map, Escape keeps the
// current one. With 23 usable maps or fewer the table screen is shown instead.
void MapNameList(System& sys);

// MAP alone: the heading and every usable map's table row written on the text console.
void WriteMapListing(System& sys);

// RANDOM: a random map of the index other than the previous one.
void RandomMap(System& sys);

}  // namespace tvl::maps
