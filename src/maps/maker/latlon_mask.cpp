#include "maps/maker/latlon_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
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
  const int bin_count =
      static_cast<int>(std::ceil(360.0 / std::clamp(grid_.CellLon() * 4, 0.02, 2.0)));
  bin_width_ = 360.0 / bin_count;
  bins_.resize(static_cast<size_t>(bin_count));
}

int64_t LatLonMask::Column(double lon) const {
  const double c = std::floor((lon - grid_.lon_west) / grid_.CellLon());
  auto col = static_cast<int64_t>(std::fmod(c, static_cast<double>(grid_.period)));
  if (col < 0) col += grid_.period;
  return col;
}

void LatLonMask::ToggleColumns(int row, int64_t lo, int64_t hi) {
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, grid_.cols);
  if (lo >= hi) return;
  uint8_t* r = &cells_[static_cast<size_t>(row) * static_cast<size_t>(stride_)];
  r[lo] ^= kFilled;
  r[hi] ^= kFilled;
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
  // The ring's own edges: the cells they pass through, and the longitude bins.
  const size_t ring_edges = v.size();
  for (size_t i = 0; i < ring_edges; ++i) {
    const LonLat& a = v[i];
    const LonLat b = i + 1 < ring_edges ? v[i + 1] : LonLat{u_close, ring[0].lat};
    const Edge e{a.lon, a.lat, b.lon, b.lat};
    MarkEdgeCells(e);
    FileEdge(e);
  }
  if (std::fabs(turn) > 180) {
    // Close it through the pole on its side: down (or up) the meridian of the start, along
    // the pole, and back up the start meridian a whole turn away. These closing edges lie on
    // one meridian modulo 360 and cancel out in the raster; they bound nothing.
    const double pole = lat_sum / static_cast<double>(n) < 0 ? -90.0 : 90.0;
    if (pole > 0) ++north_closed_rings_;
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
      state ^= row[c] & kFilled;
      row[c] = static_cast<uint8_t>((row[c] & kEdgeCell) | state);
    }
    row[grid_.cols] = 0;
  }
}

void LatLonMask::MarkEdgeCells(const Edge& e) {
  const double bottom = grid_.lat_top - grid_.rows * grid_.cell_lat;
  if (std::max(e.lat_a, e.lat_b) < bottom || std::min(e.lat_a, e.lat_b) > grid_.lat_top) return;
  const double cell_lon = grid_.CellLon();
  // Cell coordinates: x in columns from lon_west (unwrapped), y in rows from lat_top.
  const double x0 = (e.lon_a - grid_.lon_west) / cell_lon;
  const double x1 = (e.lon_b - grid_.lon_west) / cell_lon;
  const double y0 = (grid_.lat_top - e.lat_a) / grid_.cell_lat;
  const double y1 = (grid_.lat_top - e.lat_b) / grid_.cell_lat;
  if (grid_.cols < grid_.period) {
    // Wholly in the columns the raster leaves out?
    const int64_t c0 = Column(std::min(e.lon_a, e.lon_b));
    const auto span = static_cast<int64_t>(std::ceil(std::fabs(x1 - x0))) + 1;
    if (c0 >= grid_.cols && c0 + span < grid_.period) return;
  }
  // Walk the cells the segment passes through, crossing one cell border at a time.
  auto ix = static_cast<int64_t>(std::floor(x0));
  auto iy = static_cast<int64_t>(std::floor(y0));
  const auto ix_end = static_cast<int64_t>(std::floor(x1));
  const auto iy_end = static_cast<int64_t>(std::floor(y1));
  const double dx = x1 - x0, dy = y1 - y0;
  const int64_t step_x = dx > 0 ? 1 : -1, step_y = dy > 0 ? 1 : -1;
  constexpr double kNever = std::numeric_limits<double>::infinity();
  double t_x = dx != 0 ? (dx > 0 ? (ix + 1 - x0) : (x0 - ix)) / std::fabs(dx) : kNever;
  double t_y = dy != 0 ? (dy > 0 ? (iy + 1 - y0) : (y0 - iy)) / std::fabs(dy) : kNever;
  const double dt_x = dx != 0 ? 1 / std::fabs(dx) : kNever;
  const double dt_y = dy != 0 ? 1 / std::fabs(dy) : kNever;
  const int64_t steps = std::llabs(ix_end - ix) + std::llabs(iy_end - iy);
  for (int64_t k = 0; k <= steps; ++k) {
    if (iy >= 0 && iy < grid_.rows) {
      int64_t c = ix % grid_.period;
      if (c < 0) c += grid_.period;
      if (c < grid_.cols) {
        cells_[static_cast<size_t>(iy) * static_cast<size_t>(stride_) + static_cast<size_t>(c)] |=
            kEdgeCell;
      }
    }
    if (t_x < t_y) {
      t_x += dt_x;
      ix += step_x;
    } else {
      t_y += dt_y;
      iy += step_y;
    }
  }
}

void LatLonMask::FileEdge(const Edge& edge) {
  const double bottom = grid_.lat_top - grid_.rows * grid_.cell_lat;
  if (std::max(edge.lat_a, edge.lat_b) < bottom) return;  // south of every place asked about
  if (edge.lon_a == edge.lon_b) return;                   // never crosses a meridian
  // Start the edge in [-180, 180).
  Edge e = edge;
  const double shift = 360.0 * std::floor((e.lon_a + 180.0) / 360.0);
  e.lon_a -= shift;
  e.lon_b -= shift;
  const auto index = static_cast<uint32_t>(edges_.size());
  edges_.push_back(e);
  const auto k0 = static_cast<int64_t>(std::floor((std::min(e.lon_a, e.lon_b) + 180) / bin_width_));
  const auto k1 = static_cast<int64_t>(std::floor((std::max(e.lon_a, e.lon_b) + 180) / bin_width_));
  const auto n = static_cast<int64_t>(bins_.size());
  for (int64_t k = k0; k <= k1; ++k) {
    bins_[static_cast<size_t>(((k % n) + n) % n)].push_back(index);
  }
}

// Even-odd by the meridian from the place to the north pole: each edge it crosses changes
// inside to outside; the pole itself is outside all rings but those closed through it.
bool LatLonMask::ExactAt(double lat, double lon) const {
  double l = std::fmod(lon + 180.0, 360.0);
  if (l < 0) l += 360.0;
  const auto n = static_cast<int64_t>(bins_.size());
  const int64_t k = std::min<int64_t>(static_cast<int64_t>(l / bin_width_), n - 1);
  l -= 180.0;
  int crossings = north_closed_rings_;
  for (uint32_t i : bins_[static_cast<size_t>(k)]) {
    const Edge& e = edges_[i];
    // The edge in a frame whose zero is the place's meridian (the short way round).
    double xa = e.lon_a - l;
    if (xa > 180) xa -= 360;
    if (xa <= -180) xa += 360;
    const double xb = xa + (e.lon_b - e.lon_a);
    if ((xa > 0) == (xb > 0)) continue;
    const double y = e.lat_a + (0 - xa) * (e.lat_b - e.lat_a) / (xb - xa);
    if (y > lat) ++crossings;
  }
  return crossings % 2 == 1;
}

bool LatLonMask::At(double lat, double lon) const {
  if (cells_.empty() || !std::isfinite(lat) || !std::isfinite(lon)) return false;
  int r = static_cast<int>(std::floor((grid_.lat_top - lat) / grid_.cell_lat));
  r = std::clamp(r, 0, grid_.rows - 1);
  const int64_t c = Column(lon);
  if (c >= grid_.cols) return false;
  const uint8_t cell =
      cells_[static_cast<size_t>(r) * static_cast<size_t>(stride_) + static_cast<size_t>(c)];
  if (cell & kEdgeCell) return ExactAt(lat, lon);
  return (cell & kFilled) != 0;
}

size_t LatLonMask::EdgeCellCount() const {
  size_t n = 0;
  for (uint8_t c : cells_) n += (c & kEdgeCell) != 0;
  return n;
}

}  // namespace tvl::maps::maker
