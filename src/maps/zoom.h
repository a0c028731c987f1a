#pragma once
// Zooming: in to the smallest indexed map that holds the place under the pointer, out along
// the zoom sequence stepmaps wrote ("TvlZoomU.bin") or, without one, to the next larger map
// that holds it. After a zoom the next refresh puts the pointer back on the same place.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tvl {
struct System;
}

namespace tvl::maps {

struct IndexEntry;
struct MapIndex;

// Whether an index entry's map holds the location. `pointing`: the pointing mode's test,
// where an orthographic map also needs the latitude within its bounds.
bool LocationInMap(const IndexEntry& entry, double lat, double lon, bool pointing);

// The index search: step -1 or +1 from the index position of `current_map`, or 0 for
// zooming in (from the smallest map towards the larger ones). Returns the entry found, or 0.
int SearchContainingMap(const MapIndex& index, int current_map, int step, double lat, double lon,
                        bool zoom_step);

// The pairs of a zoom file: (map, parent) for each whole 4-byte record.
std::vector<std::pair<uint16_t, uint16_t>> ParseZoomTable(std::span<const uint8_t> bytes);
// The top of a zoom sequence: the map of the last pair that names itself as parent; 0 if
// none does.
int ZoomReference(const std::vector<std::pair<uint16_t, uint16_t>>& pairs);

// The keyboard's and the mouse's zoom operations; the caller has loaded the index.
void FindContainingMap(System& sys, int step);
void ZoomIn(System& sys);
void ZoomOut(System& sys);

// Called by the refresh once the map is drawn: moves the pointer onto the follow location.
void ApplyFollowLocation(System& sys);

}  // namespace tvl::maps
