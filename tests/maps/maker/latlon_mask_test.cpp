// The land raster: even-odd filling (holes, overlaps), longitudes modulo 360 (edges across the
// date line, rings cut at +-180, windows that straddle it), rings round a pole closed through
// that pole, and places looked up at exact cell boundaries.

#include "maps/maker/latlon_mask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tvl::maps::maker {
namespace {

Polyline Box(double west, double south, double east, double north) {
  return {{west, south}, {east, south}, {east, north}, {west, north}, {west, south}};
}

// A raster: top edge, row height, rows, west edge, columns per turn, columns stored.
MaskGrid Grid(double lat_top, double cell_lat, int rows, double lon_west, int period, int cols) {
  MaskGrid g;
  g.lat_top = lat_top;
  g.cell_lat = cell_lat;
  g.rows = rows;
  g.lon_west = lon_west;
  g.period = period;
  g.cols = cols;
  return g;
}

// A whole-globe raster of quarter-degree cells.
MaskGrid GlobeGrid() {
  return Grid(90, 0.25, 720, -180, 1440, 1440);
}

struct Probe {
  double lat, lon;
  bool land;
};

void ExpectProbes(const LatLonMask& m, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(m.At(p.lat, p.lon), p.land) << "at " << p.lat << "," << p.lon;
  }
}

TEST(LatLonMask, BoxWithHoleAndOverlap) {
  LatLonMask m(GlobeGrid());
  m.FillRing(Box(-60, 10, -20, 50));
  m.FillRing(Box(-45.1, 25.1, -34.9, 34.9));  // a lake
  m.FillRing(Box(100, -5, 110, 5));
  m.FillRing(Box(105, 0, 115, 10));  // overlapping: even-odd leaves the overlap empty
  m.Finish();
  ExpectProbes(m, {{30, -55, true},
                   {30, -40, false},
                   {30, -21, true},
                   {9, -40, false},
                   {51, -40, false},
                   {30, -61, false},
                   {-2, 102, true},
                   {2, 107, false},
                   {7, 112, true},
                   {0.1, 120, false},
                   {-89, 0, false},
                   {89, 0, false}});
}

TEST(LatLonMask, EdgesAcrossTheDateLine) {
  LatLonMask m(GlobeGrid());
  // Eastwards from 170 to -170 (20 degrees), back again: one island straddling 180.
  m.FillRing({{170, -10}, {-170, -10}, {-170, 10}, {170, 10}, {170, -10}});
  m.Finish();
  ExpectProbes(m, {{0, 175, true},
                   {0, 179.99, true},
                   {0, -179.99, true},
                   {0, -175, true},
                   {0, 180, true},
                   {0, 165, false},
                   {0, -165, false},
                   {0, 0, false}});
}

TEST(LatLonMask, RingsCutAtTheDateLineMeetWithoutASeam) {
  LatLonMask m(GlobeGrid());
  m.FillRing(Box(175, 30, 180, 40));
  m.FillRing(Box(-180, 30, -175, 40));
  m.Finish();
  ExpectProbes(m, {{35, 179.9, true}, {35, -179.9, true}, {35, 180, true}, {35, 174, false}});
}

TEST(LatLonMask, RingRoundThePoleClosesThroughIt) {
  for (bool south : {true, false}) {
    SCOPED_TRACE(south);
    const double s = south ? -1 : 1;
    LatLonMask m(GlobeGrid());
    // Going once round the globe, closed with a short step across the date line.
    m.FillRing({{-180, 70 * s},
                {-90, 65 * s},
                {0, 70 * s},
                {90, 75 * s},
                {179.9, 70 * s},
                {-180, 70 * s}});
    m.Finish();
    ExpectProbes(m, {{89.9 * s, 0, true},
                     {90 * s, 123, true},
                     {72 * s, 0, true},
                     {68 * s, 0, false},
                     {71 * s, -180, true},
                     {69 * s, 179.95, false},
                     {66 * s, -90, true},
                     {64 * s, -90, false},
                     {74 * s, 90, false},
                     {76 * s, 90, true},
                     {0, 0, false},
                     {-89.9 * s, 0, false}});
  }
}

TEST(LatLonMask, WindowAcrossTheDateLine) {
  // A raster of 120..250 degrees east only (so -110..-180 as well), 0.1 degree cells.
  LatLonMask m(Grid(20, 0.1, 400, 120, 3600, 1300));
  m.FillRing({{170, -10}, {-170, -10}, {-170, 10}, {170, 10}, {170, -10}});
  m.FillRing(Box(-120, 0, -115, 5));
  m.FillRing(Box(0, 0, 10, 10));  // outside the window: never seen
  m.Finish();
  ExpectProbes(m, {{0, 179, true},
                   {0, -179, true},
                   {0, 189.9, true},
                   {2, -117, true},
                   {2, 243, true},
                   {5, 5, false},
                   {0, 160, false},
                   {15, 179, false}});
}

TEST(LatLonMask, ExactAtPlacesInCellsThatAnEdgeCrosses) {
  // Whole-degree cells, edges inside cells: answers still follow the edges exactly.
  LatLonMask m(Grid(10, 1, 20, -180, 360, 360));
  m.FillRing(Box(10.5, -0.5, 12.49, 1.5));
  m.FillRing({{179.7, 2.2}, {-179.6, 2.2}, {-179.6, 2.8}, {179.7, 2.8}});  // across 180
  m.Finish();
  ExpectProbes(m, {{0.5, 12.48, true},
                   {0.5, 12.5, false},
                   {1.49, 11, true},
                   {1.51, 11, false},
                   {-0.49, 11, true},
                   {-0.51, 11, false},
                   {0.5, 10.49, false},
                   {0.5, 10.51, true},
                   {0.5, 11.5, true},
                   {2.5, 179.71, true},
                   {2.5, 179.69, false},
                   {2.5, -179.61, true},
                   {2.5, -179.59, false},
                   {2.21, 180, true},
                   {2.19, 180, false}});
  // Only the cells the edges pass through need the exact test: the 8 round the box
  // (not its middle one) and the island's 2.
  EXPECT_EQ(m.EdgeCellCount(), 10u);
}

TEST(LatLonMask, DegenerateInputIsHarmless) {
  LatLonMask m(GlobeGrid());
  m.FillRing({});
  m.FillRing({{0, 0}, {1, 1}});
  m.FillRing({{0, 0}, {1, 1}, {0, 0}});
  m.FillRing({{5, 5}, {5, 5}, {5, 5}, {5, 5}});
  m.Finish();
  m.FillRing(Box(0, 0, 10, 10));  // after Finish: ignored
  ExpectProbes(m, {{0.5, 0.5, false}, {5, 5, false}});
  EXPECT_FALSE(m.At(std::nan(""), 0));
  EXPECT_FALSE(LatLonMask().At(0, 0));
}

TEST(LatLonMask, WrapDeltaTakesTheShortWay) {
  EXPECT_DOUBLE_EQ(WrapDelta(350), -10);
  EXPECT_DOUBLE_EQ(WrapDelta(-350), 10);
  EXPECT_DOUBLE_EQ(WrapDelta(180), 180);
  EXPECT_DOUBLE_EQ(WrapDelta(-180), 180);
  EXPECT_DOUBLE_EQ(WrapDelta(725), 5);
}

}  // namespace
}  // namespace tvl::maps::maker
