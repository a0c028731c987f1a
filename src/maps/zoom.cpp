#include "maps/zoom.h"

#include <algorithm>
#include <cmath>

#include "maps/map_file.h"
#include "maps/map_index.h"
#include "maps/state.h"
#include "platform/files.h"
#include "projection/great_circle.h"
#include "projection/project.h"
#include "video/state.h"

namespace tvl::maps {

namespace {

constexpr uint8_t kPolar = 1;
constexpr uint8_t kOrthographic = 4;

projection::GeoPoint PointerLocation(const ZoomParts& parts) {
  const video::State& v = parts.video;
  const int x = std::clamp<int>(v.mouse.x, 0, v.MaxX);
  const int y = std::clamp<int>(v.mouse.y, 0, v.MaxY);
  return projection::Unproject(parts.projection, x, y);
}

void SetFollow(State& maps, const projection::GeoPoint& at) {
  maps.follow_location = true;
  maps.follow_lat = at.lat;
  maps.follow_lon = at.lon;
}

}  // namespace

bool LocationInMap(const IndexEntry& e, double lat, double lon, bool pointing) {
  const bool in_latitude = e.south <= lat && lat <= e.north;
  if (e.projection == kPolar) return in_latitude;
  if (e.projection == kOrthographic) {
    const double d = projection::great_circle(lat, lon, e.parameter2, e.parameter1).distance_km;
    return d < 10000 && (!pointing || in_latitude);
  }
  if (!std::isfinite(lon) || !std::isfinite(e.west) || std::fabs(lon) > 1e6 ||
      std::fabs(e.west) > 1e6) {
    return false;
  }
  while (lon < e.west) lon += 360;
  while (lon >= e.west + 360.0) lon -= 360;
  return e.west <= lon && lon <= e.east && in_latitude;
}

int SearchContainingMap(const MapIndex& index, int current_map, int step, double lat, double lon,
                        bool zoom_step) {
  const int u = index.usable;
  if (u <= 0) return 0;
  int position = 1;
  if (step == 0) {
    step = -1;
  } else {
    position = 0;
    for (int k = 1; k <= u; ++k) {
      if (index.entries[k].number == current_map) position = k;
    }
    if (position == 0) position = 1;
  }
  for (int tries = 0; tries <= u; ++tries) {
    position += step;
    if (position > u) position = 1;
    if (position < 1) position = u;
    const IndexEntry& e = index.entries[position];
    if (e.projection == kOrthographic && (step == 1 || zoom_step)) continue;
    if (LocationInMap(e, lat, lon, false)) return position;
  }
  return 0;
}

std::vector<std::pair<uint16_t, uint16_t>> ParseZoomTable(std::span<const uint8_t> bytes) {
  std::vector<std::pair<uint16_t, uint16_t>> pairs;
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    pairs.emplace_back(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)),
                       static_cast<uint16_t>(bytes[at + 2] | (bytes[at + 3] << 8)));
  }
  return pairs;
}

int ZoomReference(const std::vector<std::pair<uint16_t, uint16_t>>& pairs) {
  int top = 0;
  for (const auto& [map, parent] : pairs) {
    if (map == parent) top = map;
  }
  return top;
}

void FindContainingMap(const ZoomParts& parts, int step) {
  State& m = parts.maps;
  m.follow_location = false;
  const projection::GeoPoint at = PointerLocation(parts);
  const int found =
      SearchContainingMap(m.index, m.current_map, step, at.lat, at.lon, parts.zoom_step);
  if (found > 0) {
    m.current_map = m.index.entries[found].number;
    SetFollow(m, at);
  }
  parts.request_refresh();
}

void ZoomIn(const ZoomParts& parts) {
  FindContainingMap(parts, 0);
}

void ZoomOut(const ZoomParts& parts) {
  State& m = parts.maps;
  if (!m.zoom_loaded) {
    // Loaded once per run; a missing file is remembered and not looked for again.
    m.zoom_loaded = true;
    const auto bytes = ReadFileBytes(platform::ResolveFileName("TvlZoomU.bin"));
    if (bytes) {
      m.zoom_pairs = ParseZoomTable(*bytes);
      m.zoom_count = static_cast<int>(m.zoom_pairs.size());
      const int top = ZoomReference(m.zoom_pairs);
      if (top > 0) m.zoom_reference_map = top;
    } else {
      m.zoom_count = -1;
    }
  }
  if (m.zoom_count == -1) {
    FindContainingMap(parts, -1);
    return;
  }
  int parent_map = -1;
  for (const auto& [map, parent] : m.zoom_pairs) {
    if (map == m.current_map) parent_map = parent;
  }
  if (parent_map >= 0) m.current_map = parent_map;
  parts.request_refresh();
  if (parts.video.mouse.y > 50 || parts.video.mouse.x < 10) SetFollow(m, PointerLocation(parts));
}

std::optional<projection::ScreenPoint> TakeFollowLocation(State& maps,
                                                          projection::ProjectionState& ps,
                                                          int max_x, int max_y) {
  if (!maps.follow_location) return std::nullopt;
  maps.follow_location = false;
  const std::optional<projection::ScreenPoint> p =
      projection::Project(ps, maps.follow_lat, maps.follow_lon);
  if (!p || p->x < 0 || p->y < 0 || p->x > max_x || p->y > max_y) return std::nullopt;
  return p;
}

}  // namespace tvl::maps
