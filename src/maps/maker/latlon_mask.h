#pragma once
// A land/sea raster in latitude and longitude, filled from polygon rings with the even-odd
// rule. The map maker fills one for the area a map shows, at a cell size finer than the map's
// pixels, and then looks up the place under each pixel centre.
//
// Data flow: rings -> unwrapped across the date line (each step taken the short way round)
// -> a ring that goes once round the globe (Antarctica) is closed through the nearer pole
// -> crossings of every edge with the row centres -> spans between crossing pairs toggled
// into the rows, longitudes taken modulo 360 -> one prefix pass per row.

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

  // Toggles every cell inside the ring (even-odd across all rings filled so far).
  void FillRing(const Polyline& ring);
  // Ends filling: turns the toggled span edges into cells. Call once after the rings.
  void Finish();

  // Land at a place (degrees)? Latitudes beyond the raster read its first or last row;
  // longitudes are taken modulo 360 and read false outside the stored columns.
  bool At(double lat, double lon) const;

 private:
  void ToggleSpan(int row, double lon_a, double lon_b);
  void ToggleColumns(int row, int64_t lo, int64_t hi);

  MaskGrid grid_;
  int stride_ = 1;              // cols + 1: one spare column for the span edges
  std::vector<uint8_t> cells_;  // rows x stride
  bool finished_ = false;
};

// Brings a longitude difference into (-180, 180].
double WrapDelta(double d);

}  // namespace tvl::maps::maker
