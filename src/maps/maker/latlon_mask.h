#pragma once
// Land or sea at any place, from polygon rings with the even-odd rule, fast enough to ask
// for every pixel of a map. A raster in latitude and longitude covers the area a map shows:
// a cell that no ring edge passes through is wholly land or wholly sea, and answers from its
// fill; in a cell that an edge crosses the place itself is tested, by counting the edges that
// the meridian from it to the north pole crosses. So every answer is exact, whatever the cell
// size; the cell size only decides how often the exact test runs.
//
// Data flow: rings -> unwrapped across the date line (each step taken the short way round)
// -> a ring that goes once round the globe (Antarctica) is closed through the nearer pole
// -> crossings of every edge with the row centres -> spans between crossing pairs toggled
// into the rows, longitudes modulo 360 -> one prefix pass per row; meanwhile the cells each
// edge passes through are marked, and the edges are filed by longitude for the exact test.

#include <cstdint>
#include <vector>

#include "maps/maker/geography.h"

namespace tvl::maps::maker {

// Which part of the globe the raster covers and how finely.
struct MaskGrid {
  double lat_top = 90;  // latitude of the top edge of row 0 (degrees)
  double cell_lat = 1;  // row height (degrees)
  int rows = 180;
  double lon_west = -180;  // longitude of the west edge of column 0 (degrees)
  int period = 360;        // columns per 360 degrees of longitude (cell width 360/period)
  int cols = 360;          // columns stored, at most `period`
  double CellLon() const { return 360.0 / period; }
};

class LatLonMask {
 public:
  LatLonMask() = default;
  explicit LatLonMask(const MaskGrid& grid);

  const MaskGrid& grid() const { return grid_; }

  // Adds a ring (even-odd across all rings added). Rings added after Finish are ignored.
  void FillRing(const Polyline& ring);
  // Ends filling: turns the toggled span edges into cells. Call once after the rings.
  void Finish();

  // Land at a place (degrees)? Latitudes beyond the raster read its first or last row;
  // longitudes are taken modulo 360 and read false outside the stored columns.
  bool At(double lat, double lon) const;

  // How many cells an edge passes through (for tests and statistics).
  size_t EdgeCellCount() const;

 private:
  // An edge in unwrapped longitude: lon_b lies within 180 degrees of lon_a.
  struct Edge {
    double lon_a, lat_a, lon_b, lat_b;
  };
  static constexpr uint8_t kFilled = 1;
  static constexpr uint8_t kEdgeCell = 2;

  void ToggleSpan(int row, double lon_a, double lon_b);
  void ToggleColumns(int row, int64_t lo, int64_t hi);
  void MarkEdgeCells(const Edge& e);
  void FileEdge(const Edge& e);
  bool ExactAt(double lat, double lon) const;
  int64_t Column(double lon) const;  // column modulo the period; may be >= cols

  MaskGrid grid_;
  int stride_ = 1;              // cols + 1: one spare column for the span edges
  std::vector<uint8_t> cells_;  // rows x stride: kFilled and kEdgeCell bits
  bool finished_ = false;

  // Edges filed by longitude: bin k covers [-180 + k * bin_width_, ...).
  std::vector<Edge> edges_;
  std::vector<std::vector<uint32_t>> bins_;
  double bin_width_ = 1;
  int north_closed_rings_ = 0;  // rings closed through the north pole: it lies inside them
};

// Brings a longitude difference into (-180, 180].
double WrapDelta(double d);

}  // namespace tvl::maps::maker
