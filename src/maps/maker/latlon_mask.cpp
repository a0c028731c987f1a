#include "maps/maker/latlon_mask.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tvl::maps::maker {

double WrapDelta(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

LatLonMask::LatLonMask(const MaskGrid& grid) : grid_(grid) {
  grid_.rows = std::max(grid_.rows, 1);
  grid_.period = std::max(grid_.period, 1);
  grid_.cols = std::clamp(grid_.cols, 1, grid_.period);
  stride_ = grid_.cols + 1;
  cells_.assign(static_cast<size_t>(grid_.rows) * static_cast<size_t>(stride_), 0);
}

void LatLonMask::ToggleColumns(int row, int64_t lo, int64_t hi) {
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, grid_.cols);
  if (lo >= hi) return;
  uint8_t* r = &cells_[static_cast<size_t>(row) * static_cast<size_t>(stride_)];
  r[lo] ^= 1;
  r[hi] ^= 1;
}

// Toggles the cells whose centres lie in [lon_a, lon_b) (degrees, unwrapped, lon_a <= lon_b).
void LatLonMask::ToggleSpan(int row, double lon_a, double lon_b) {
  const double cell = grid_.CellLon();
  const auto ka = static_cast<int64_t>(std::ceil((lon_a - grid_.lon_west) / cell - 0.5));
  const auto kb = static_cast<int64_t>(std::ceil((lon_b - grid_.lon_west) / cell - 0.5));
  int64_t n = kb - ka;
  if (n <= 0) return;
  const int64_t period = grid_.period;
  // Whole turns toggle every column once each.
  if ((n / period) % 2 == 1) ToggleColumns(row, 0, grid_.cols);
  n %= period;
  if (n == 0) return;
  const int64_t s = ((ka % period) + period) % period;
  const int64_t e = s + n;
  if (e <= period) {
    ToggleColumns(row, s, e);
  } else {
    ToggleColumns(row, s, period);
    ToggleColumns(row, 0, e - period);
  }
}

void LatLonMask::FillRing(const Polyline& ring) {
  if (finished_ || ring.size() < 3) return;
  size_t n = ring.size();
  if (ring.front() == ring.back()) --n;  // the closing point is implied
  if (n < 3) return;

  // Unwrap: every step is taken the short way round, so an edge across the date line stays
  // short and continuous. A ring that ends a whole turn from where it began encircles a pole.
  std::vector<LonLat> v;
  v.reserve(n + 3);
  double u = ring[0].lon;
  double lat_sum = 0;
  v.push_back({u, ring[0].lat});
  for (size_t i = 1; i < n; ++i) {
    u += WrapDelta(ring[i].lon - ring[i - 1].lon);
    v.push_back({u, ring[i].lat});
    lat_sum += ring[i].lat;
  }
  lat_sum += ring[0].lat;
  const double u_close = u + WrapDelta(ring[0].lon - ring[n - 1].lon);
  const double turn = u_close - ring[0].lon;
  if (std::fabs(turn) > 180) {
    // Close it through the pole on its side: down (or up) the meridian of the start, along
    // the pole, and back up the start meridian a whole turn away.
    const double pole = lat_sum / static_cast<double>(n) < 0 ? -90.0 : 90.0;
    v.push_back({u_close, ring[0].lat});
    v.push_back({u_close, pole});
    v.push_back({ring[0].lon, pole});
  }

  // Crossings of the edges with the row centres (half-open in latitude, so a vertex on a row
  // centre counts once).
  std::vector<std::pair<int, double>> crossings;
  const double top = grid_.lat_top, cell = grid_.cell_lat;
  for (size_t i = 0; i < v.size(); ++i) {
    const LonLat& a = v[i];
    const LonLat& b = v[(i + 1) % v.size()];
    if (a.lat == b.lat) continue;
    const double lo = std::min(a.lat, b.lat), hi = std::max(a.lat, b.lat);
    int r0 = static_cast<int>(std::floor((top - hi) / cell - 0.5));
    int r1 = static_cast<int>(std::floor((top - lo) / cell - 0.5)) + 1;
    r0 = std::max(r0, 0);
    r1 = std::min(r1, grid_.rows - 1);
    for (int r = r0; r <= r1; ++r) {
      const double y = top - (r + 0.5) * cell;
      if (y < lo || y >= hi) continue;
      const double x = a.lon + (y - a.lat) * (b.lon - a.lon) / (b.lat - a.lat);
      crossings.emplace_back(r, x);
    }
  }
  std::sort(crossings.begin(), crossings.end());
  for (size_t i = 0; i + 1 < crossings.size();) {
    if (crossings[i].first != crossings[i + 1].first) {
      ++i;  // an unpaired crossing (only from rounding): skip it
      continue;
    }
    ToggleSpan(crossings[i].first, crossings[i].second, crossings[i + 1].second);
    i += 2;
  }
}

void LatLonMask::Finish() {
  if (finished_) return;
  finished_ = true;
  for (int r = 0; r < grid_.rows; ++r) {
    uint8_t* row = &cells_[static_cast<size_t>(r) * static_cast<size_t>(stride_)];
    uint8_t state = 0;
    for (int c = 0; c < grid_.cols; ++c) {
      state ^= row[c];
      row[c] = state;
    }
    row[grid_.cols] = 0;
  }
}

bool LatLonMask::At(double lat, double lon) const {
  if (cells_.empty() || !std::isfinite(lat) || !std::isfinite(lon)) return false;
  int r = static_cast<int>(std::floor((grid_.lat_top - lat) / grid_.cell_lat));
  r = std::clamp(r, 0, grid_.rows - 1);
  const double cols_f = std::floor((lon - grid_.lon_west) / grid_.CellLon());
  int64_t c = static_cast<int64_t>(std::fmod(cols_f, static_cast<double>(grid_.period)));
  if (c < 0) c += grid_.period;
  if (c >= grid_.cols) return false;
  return cells_[static_cast<size_t>(r) * static_cast<size_t>(stride_) + static_cast<size_t>(c)] !=
         0;
}

}  // namespace tvl::maps::maker
