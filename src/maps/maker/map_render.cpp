#include "maps/maker/map_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "maps/map_file.h"
#include "projection/project.h"
#include "projection/setup_projection.h"

namespace tvl::maps::maker {

namespace {

using projection::GeoPoint;
using projection::ScreenPoint;

size_t Index(const MapFrame& f, int x, int y) {
  return static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x);
}

// A place brought into latitude -90..90 (going over a pole continues on the opposite
// meridian) and longitude -180..180.
GeoPoint FoldPlace(GeoPoint g) {
  if (!std::isfinite(g.lat) || !std::isfinite(g.lon)) return g;
  g.lat = std::fmod(g.lat, 360.0);
  if (g.lat > 180) g.lat -= 360;
  if (g.lat < -180) g.lat += 360;
  if (g.lat > 90) {
    g.lat = 180 - g.lat;
    g.lon += 180;
  } else if (g.lat < -90) {
    g.lat = -180 - g.lat;
    g.lon += 180;
  }
  g.lon = WrapDelta(g.lon);
  return g;
}

// The value below which `fraction` of the values lie (values is reordered).
double LowPercentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 1.0;
  const size_t k = std::min(values.size() - 1,
                            static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

// The raster for the pixels of a frame: the latitude rows and longitude columns its pixel
// centres fall in, with a margin, at a third of a small pixel's extent.
MaskGrid ChooseGrid(const MapFrame& f) {
  constexpr double kMinCell = 0.002, kMaxCell = 0.25;
  constexpr double kMaxCells = 48e6;
  // Cells only decide how often the exact test runs; a pixel that is small in one direction
  // only (at the rim of an azimuthal map) needs no finer cells than half its size.
  double cell_lat = std::clamp(std::max(f.pixel_lat, f.pixel_arc / 2) / 3, kMinCell, kMaxCell);
  double cell_lon = std::clamp(std::max(f.pixel_lon, f.pixel_arc / 2) / 3, kMinCell, kMaxCell);

  double lat_min = 90, lat_max = -90;
  std::array<bool, 360> used{};
  bool any = false;
  for (size_t i = 0; i < f.inside.size(); ++i) {
    if (!f.inside[i] || !std::isfinite(f.lat[i]) || !std::isfinite(f.lon[i])) continue;
    any = true;
    lat_min = std::min(lat_min, f.lat[i]);
    lat_max = std::max(lat_max, f.lat[i]);
    int bin = static_cast<int>(std::floor(f.lon[i] + 180.0));
    used[static_cast<size_t>(std::clamp(bin, 0, 359))] = true;
  }
  if (!any) {
    lat_min = -90;
    lat_max = 90;
    used.fill(true);
  }
  const double top = std::min(90.0, lat_max + 2 * f.pixel_lat + 2 * cell_lat);
  const double bottom = std::max(-90.0, lat_min - 2 * f.pixel_lat - 2 * cell_lat);

  // The longest run of unused one-degree bins, round the circle, is left out.
  int best_len = 0, best_end = -1;
  for (int start = 0; start < 360; ++start) {
    if (used[static_cast<size_t>(start)] || !used[static_cast<size_t>((start + 359) % 360)]) {
      continue;
    }
    int len = 0;
    while (len < 360 && !used[static_cast<size_t>((start + len) % 360)]) ++len;
    if (len > best_len) {
      best_len = len;
      best_end = start + len;  // first used bin after the gap
    }
  }
  double west = -180, width = 360;
  if (best_len >= 3) {
    const double margin = 1 + 2 * f.pixel_lon;
    west = -180.0 + best_end - margin;
    width = 360.0 - best_len + 2 * margin;
  }

  for (int attempt = 0; attempt < 8; ++attempt) {
    const double cells =
        std::ceil((top - bottom) / cell_lat) * std::ceil(std::min(width, 360.0) / cell_lon);
    if (cells <= kMaxCells) break;
    const double grow = std::sqrt(cells / kMaxCells) * 1.01;
    cell_lat *= grow;
    cell_lon *= grow;
  }
  MaskGrid g;
  g.rows = std::max(1, static_cast<int>(std::ceil((top - bottom) / cell_lat)));
  g.cell_lat = (top - bottom) / g.rows;
  g.lat_top = top;
  g.period = std::max(1, static_cast<int>(std::ceil(360.0 / cell_lon)));
  g.lon_west = west;
  g.cols = std::min(g.period, static_cast<int>(std::ceil(width / g.CellLon())) + 1);
  return g;
}

// Draws the piece of line between two places (b.lon unwrapped against a.lon), halving it
// until each piece spans at most one pixel. A piece that stays long however often it is
// halved jumps across a seam of the projection (the date line of a rectangular map, the rim
// of an azimuthal one) and is left out; so is a piece wholly on the far side of a globe.
struct LinePainter {
  MapFrame& frame;
  MapImage& image;
  uint8_t colour;

  struct Point {
    double lat, lon;
    ScreenPoint p;
    bool visible;
  };

  Point At(double lat, double lon) {
    const std::optional<ScreenPoint> at = projection::Project(frame.projection, lat, lon);
    return {lat, lon, at.value_or(ScreenPoint{}), at.has_value()};
  }

  void Plot(ScreenPoint p) {
    if (p.x < 0 || p.y < 0 || p.x >= frame.width || p.y >= frame.height) return;
    const size_t i = Index(frame, p.x, p.y);
    if (frame.inside[i]) image.pixels[i] = colour;
  }

  bool OffScreenTogether(ScreenPoint a, ScreenPoint b) const {
    // Only on a rectangular map is the picture of a piece the straight line between its ends.
    if (frame.projection.projection == projection::kPolar || frame.round) return false;
    return (a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) ||
           (a.x >= frame.width && b.x >= frame.width) ||
           (a.y >= frame.height && b.y >= frame.height);
  }

  void Piece(const Point& a, const Point& b, int depth) {
    if (!a.visible && !b.visible) return;
    if (a.visible && b.visible) {
      if (OffScreenTogether(a.p, b.p)) return;
      if (std::abs(a.p.x - b.p.x) <= 1 && std::abs(a.p.y - b.p.y) <= 1) {
        Plot(a.p);
        Plot(b.p);
        return;
      }
    }
    if (depth >= 24) return;
    const Point m = At((a.lat + b.lat) / 2, (a.lon + b.lon) / 2);
    Piece(a, m, depth + 1);
    Piece(m, b, depth + 1);
  }
};

}  // namespace

projection::ProjectionState MapProjection(const MapTrailer& trailer, int resolution) {
  const std::array<uint8_t, kTrailerSize> record = SerializeTrailer(trailer);
  const projection::ProjectionParameters params =
      projection::ProjectionParametersFromTrailer(record.data());
  return projection::SetupProjection(params, resolution, resolution);
}

MapFrame PrepareMap(const MapTrailer& trailer, int resolution) {
  MapFrame f;
  resolution = std::clamp(resolution, 0, 2);
  f.projection = MapProjection(trailer, resolution);
  f.width = kResolutionWidth[static_cast<size_t>(resolution)];
  f.height = kResolutionHeight[static_cast<size_t>(resolution)];
  f.round = f.projection.projection == projection::kOrthographic ||
            f.projection.projection == projection::kEquiAzimuthal;
  const size_t n = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
  f.inside.assign(n, 1);
  f.lat.assign(n, 0);
  f.lon.assign(n, 0);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      const size_t i = Index(f, x, y);
      const GeoPoint raw = projection::Unproject(f.projection, x, y);
      if (f.round) {
        // A pixel of a round map shows the place that projects back onto it exactly; beyond
        // the rim the inverse gives a place (on the rim, or past the antipode) that projects
        // elsewhere.
        const std::optional<ScreenPoint> back = projection::Project(f.projection, raw.lat, raw.lon);
        f.inside[i] = back && back->x == x && back->y == y;
      }
      const GeoPoint g = FoldPlace(raw);
      if (!std::isfinite(g.lat) || !std::isfinite(g.lon)) f.inside[i] = 0;
      f.lat[i] = g.lat;
      f.lon[i] = g.lon;
    }
  }

  // Pixel extents in latitude and longitude from the neighbours to the right and below.
  // Pixel extents in latitude, in longitude and in degrees of arc (the larger of the steps to
  // the neighbours on the right and below).
  std::vector<double> ext_lat, ext_lon, ext_arc;
  ext_lat.reserve(n);
  ext_lon.reserve(n);
  ext_arc.reserve(n);
  constexpr double kRad = 3.14159265358979323846 / 180;
  for (int y = 0; y + 1 < f.height; ++y) {
    for (int x = 0; x + 1 < f.width; ++x) {
      const size_t i = Index(f, x, y), r = Index(f, x + 1, y), d = Index(f, x, y + 1);
      if (!f.inside[i] || !f.inside[r] || !f.inside[d]) continue;
      const double lat_r = std::fabs(f.lat[r] - f.lat[i]), lat_d = std::fabs(f.lat[d] - f.lat[i]);
      const double lon_r = std::fabs(WrapDelta(f.lon[r] - f.lon[i]));
      const double lon_d = std::fabs(WrapDelta(f.lon[d] - f.lon[i]));
      const double c = std::cos(f.lat[i] * kRad);
      const double arc = std::max(std::hypot(lat_r, lon_r * c), std::hypot(lat_d, lon_d * c));
      if (std::max(lat_r, lat_d) > 1e-9) ext_lat.push_back(std::max(lat_r, lat_d));
      if (std::max(lon_r, lon_d) > 1e-9) ext_lon.push_back(std::max(lon_r, lon_d));
      if (arc > 1e-9) ext_arc.push_back(arc);
    }
  }
  f.pixel_lat = LowPercentile(ext_lat, 0.02);
  f.pixel_lon = LowPercentile(ext_lon, 0.02);
  f.pixel_arc = LowPercentile(ext_arc, 0.02);
  f.grid = ChooseGrid(f);
  return f;
}

Detail NeededDetail(const MapDefinition& definition, const MapFrame& frame) {
  if (definition.detail != Detail::kAuto) return definition.detail;
  return frame.pixel_arc < 0.15 ? Detail::kFine : Detail::kMedium;
}

LatLonMask BuildLandMask(const MapFrame& frame, const std::vector<Polyline>& land_rings) {
  LatLonMask mask(frame.grid);
  for (const Polyline& ring : land_rings) mask.FillRing(ring);
  mask.Finish();
  return mask;
}

void DrawPolyline(MapFrame& frame, MapImage& image, const Polyline& line, uint8_t colour) {
  if (line.size() < 2) return;
  LinePainter painter{frame, image, colour};
  LinePainter::Point a = painter.At(line[0].lat, line[0].lon);
  for (size_t k = 1; k < line.size(); ++k) {
    // Unwrapped against the previous point, so a step across the date line is short.
    const double lon = a.lon + WrapDelta(line[k].lon - a.lon);
    const LinePainter::Point b = painter.At(line[k].lat, lon);
    painter.Piece(a, b, 0);
    a = b;
  }
}

MapImage RenderMap(MapFrame& frame, const Geography& geography) {
  MapImage image;
  image.width = frame.width;
  image.height = frame.height;
  image.pixels.assign(frame.inside.size(), kOutsideColour);
  const LatLonMask land = BuildLandMask(frame, geography.land_rings);
  for (size_t i = 0; i < frame.inside.size(); ++i) {
    if (frame.inside[i]) {
      image.pixels[i] = land.At(frame.lat[i], frame.lon[i]) ? kLandColour : kOceanColour;
    }
  }
  // Coast: land with sea beside it (left, right, above or below).
  std::vector<uint8_t> coast(image.pixels.size(), 0);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (image.At(x, y) != kLandColour) continue;
      const bool sea_beside = (x > 0 && image.At(x - 1, y) == kOceanColour) ||
                              (x + 1 < frame.width && image.At(x + 1, y) == kOceanColour) ||
                              (y > 0 && image.At(x, y - 1) == kOceanColour) ||
                              (y + 1 < frame.height && image.At(x, y + 1) == kOceanColour);
      if (sea_beside) coast[Index(frame, x, y)] = 1;
    }
  }
  for (size_t i = 0; i < coast.size(); ++i) {
    if (coast[i]) image.pixels[i] = kCoastColour;
  }
  for (const Polyline& line : geography.borders) {
    DrawPolyline(frame, image, line, kBoundaryColour);
  }
  return image;
}

PlaneImages PlanesOf(const MapImage& image) {
  PlaneImages planes;
  const size_t row_bytes = static_cast<size_t>(image.width + 7) / 8;
  for (auto& p : planes) p.assign(row_bytes * static_cast<size_t>(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t c = image.At(x, y);
      const size_t byte = static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) / 8;
      const auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
      for (size_t k = 0; k < 3; ++k) {
        if (c & (1u << k)) planes[k][byte] |= bit;
      }
    }
  }
  return planes;
}

}  // namespace tvl::maps::maker
