/*
 * Zooms between indexed maps around the place under the pointer. The pointer's pixel is
 * unprojected through the current projection, SearchContainingMap walks the index cyclically from
 * the current map's position, testing each entry with LocationInMap, and the map found becomes
 * current_map with screen_current cleared so the screen is redrawn. ZoomOut prefers the parent
 * named in the zoom table, read once into the maps State, and uses the index walk only when the
 * file is missing. The place is kept as the follow location, which ApplyFollowLocation later turns
 * back into a pointer position, once, and clears.
 */
#include "maps/zoom.h"

#include <algorithm>
#include <cmath>

#include "core/system.h"
#include "maps/map_file.h"
#include "maps/map_index.h"
#include "platform/files.h"
#include "projection/great_circle.h"
#include "projection/project.h"
#include "video/mouse.h"

namespace tvl::maps {

namespace {

constexpr uint8_t kPolar = 1;
constexpr uint8_t kOrthographic = 4;

projection::GeoPoint PointerLocation(System& sys) {
  // The mouse position is clamped onto the screen, so unproject always gets a pixel that is on it.
  const int x = std::clamp<int>(sys.video.mouse.x, 0, sys.video.MaxX);
  const int y = std::clamp<int>(sys.video.mouse.y, 0, sys.video.MaxY);
  return projection::unproject(sys.proj.current, x, y);
}

void SetFollow(System& sys, const projection::GeoPoint& at) {
  sys.maps.follow_location = true;
  sys.maps.follow_lat = at.lat;
  sys.maps.follow_lon = at.lon;
}

}  // namespace

bool LocationInMap(const IndexEntry& e, double lat, double lon, bool pointing) {
  const bool in_latitude = e.south <= lat && lat <= e.north;
  // A polar map holds every longitude, so only its latitude range is tested.
  if (e.projection == kPolar) return in_latitude;
  if (e.projection == kOrthographic) {
    // An orthographic map holds a place less than 10000 km, a quarter of the globe's
    // circumference, from the point its two parameters give.
    const double d = projection::great_circle(lat, lon, e.parameter2, e.parameter1).distance_km;
    return d < 10000 && (!pointing || in_latitude);
  }
  // Guards the stepping loops below, which would never end for an infinite value and would run for
  // a very long time for a huge one.
  if (!std::isfinite(lon) || !std::isfinite(e.west) || std::fabs(lon) > 1e6 ||
      std::fabs(e.west) > 1e6) {
    return false;
  }
  while (lon < e.west) lon += 360;
  while (lon >= e.west + 360.0) lon -= 360;
  // Brings lon into west..west+360, so a map across the 180 line is tested; e.g. west 170, east
  // 190, lon -175 becomes 185 and is inside.
  return e.west <= lon && lon <= e.east && in_latitude;
}

int SearchContainingMap(const MapIndex& index, int current_map, int step, double lat, double lon,
                        bool zoom_step) {
  const int u = index.usable;
  if (u <= 0) return 0;
  int position = 1;
  if (step == 0) {
    // Starting from position 1, the first step wraps to the last entry, so zooming in walks the
    // index from its end down to entry 1.
    step = -1;
  } else {
    position = 0;
    for (int k = 1; k <= u; ++k) {
      if (index.entries[k].number == current_map) position = k;
    }
    // A current map that is not in the index is treated as if it were at position 1.
    if (position == 0) position = 1;
  }
  // With u + 1 moves every entry is tested, the start position itself after u moves, so the
  // current map is found again when no other map holds the place.
  for (int tries = 0; tries <= u; ++tries) {
    position += step;
    if (position > u) position = 1;
    if (position < 1) position = u;
    const IndexEntry& e = index.entries[position];
    // Orthographic maps are skipped when stepping upwards, and on every step when the zoom-step
    // setting is on.
    if (e.projection == kOrthographic && (step == 1 || zoom_step)) continue;
    if (LocationInMap(e, lat, lon, false)) return position;
  }
  return 0;
}

std::vector<std::pair<uint16_t, uint16_t>> ParseZoomTable(std::span<const uint8_t> bytes) {
  std::vector<std::pair<uint16_t, uint16_t>> pairs;
  // Records are little-endian 16-bit pairs; trailing bytes short of a whole record are ignored.
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    pairs.emplace_back(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)),
                       static_cast<uint16_t>(bytes[at + 2] | (bytes[at + 3] << 8)));
  }
  return pairs;
}

int ZoomReference(const std::vector<std::pair<uint16_t, uint16_t>>& pairs) {
  int top = 0;
  for (const auto& [map, parent] : pairs) {
    // When several pairs name themselves as their parent, the last one wins.
    if (map == parent) top = map;
  }
  return top;
}

void FindContainingMap(System& sys, int step) {
  sys.maps.follow_location = false;
  const projection::GeoPoint at = PointerLocation(sys);
  const int found = SearchContainingMap(sys.maps.index, sys.maps.current_map, step, at.lat, at.lon,
                                        sys.commands.program.zoom_step != 0);
  if (found > 0) {
    sys.maps.current_map = sys.maps.index.entries[found].number;
    SetFollow(sys, at);
  }
  // Cleared even when no map is found, so the same map is redrawn.
  sys.core.screen_current = false;
}

void ZoomIn(System& sys) {
  FindContainingMap(sys, 0);
}

void ZoomOut(System& sys) {
  State& m = sys.maps;
  if (!m.zoom_loaded) {
    // Loaded once per run; a missing file is remembered and not looked for again.
    m.zoom_loaded = true;
    const auto bytes = ReadFileBytes(platform::ResolveFileName("TvlZoomU.bin"));
    if (bytes) {
      m.zoom_pairs = ParseZoomTable(*bytes);
      m.zoom_count = static_cast<int>(m.zoom_pairs.size());
      const int top = ZoomReference(m.zoom_pairs);
      // A table with no self-parent keeps the zoom reference map it had.
      if (top > 0) m.zoom_reference_map = top;
    } else {
      m.zoom_count = -1;
    }
  }
  if (m.zoom_count == -1) {
    FindContainingMap(sys, -1);
    return;
  }
  int parent_map = -1;
  for (const auto& [map, parent] : m.zoom_pairs) {
    // The last pair for the current map wins; a map that is not in the table keeps current_map,
    // and the same map is redrawn.
    if (map == m.current_map) parent_map = parent;
  }
  if (parent_map >= 0) m.current_map = parent_map;
  sys.core.screen_current = false;
  // The follow place is set only when the pointer is below row 50 or left of column 10.
  if (sys.video.mouse.y > 50 || sys.video.mouse.x < 10) SetFollow(sys, PointerLocation(sys));
}

void ApplyFollowLocation(System& sys) {
  if (!sys.maps.follow_location) return;
  sys.maps.follow_location = false;
  const projection::ScreenPoint p =
      projection::project(sys.proj.current, sys.maps.follow_lat, sys.maps.follow_lon);
  // A place that falls off the screen leaves the pointer where it is; the follow flag is already
  // cleared, so it is not tried again.
  if (p.x < 0 || p.y < 0 || p.x > sys.video.MaxX || p.y > sys.video.MaxY) return;
  video::SetPointer(sys.video, sys.pc, p.x, p.y);
}

}  // namespace tvl::maps
