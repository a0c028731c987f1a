#pragma once
// Zooming: in to the smallest indexed map that holds the place under the pointer, out along
// the zoom sequence stepmaps wrote ("TvlZoomU.bin") or, without one, to the next larger map
// that holds it. After a zoom the next refresh puts the pointer back on the same place.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "projection/projection_state.h"

namespace tvl::video {
struct State;
}

namespace tvl::maps {

struct IndexEntry;
struct MapIndex;
struct State;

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

// What zooming works with: the map state (index, current map, zoom table, follow location),
// the pointer's position and the screen's size, the projection of the map shown, the
// `zoom step` program setting, and the request for a full refresh, which the driver makes.
struct ZoomParts {
  State& maps;
  const video::State& video;
  const projection::ProjectionState& projection;
  bool zoom_step = false;
  std::function<void()> request_refresh;
};

// The keyboard's and the mouse's zoom operations; the caller has loaded the index.
void FindContainingMap(const ZoomParts& parts, int step);
void ZoomIn(const ZoomParts& parts);
void ZoomOut(const ZoomParts& parts);

// Called by the refresh once the map is drawn: the follow location is taken, and where it
// lies on the screen (of max_x by max_y) is returned, for the pointer to be put there.
std::optional<projection::ScreenPoint> TakeFollowLocation(State& maps,
                                                          projection::ProjectionState& ps,
                                                          int max_x, int max_y);

}  // namespace tvl::maps
