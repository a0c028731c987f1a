#pragma once
// Rendering a map picture: every pixel is classified as land, sea, coast, political boundary
// or outside the map, using the clock's own projection set up from the map's trailer, so
// that the picture and everything the clock later draws on it agree to the pixel.
//
// Data flow: trailer -> SetupProjection (as the map loader does it) -> PrepareMap: Unproject
// every pixel centre, find the pixels that belong to the map (a round map's pixels are those
// whose place projects back onto them), the area of the globe shown and the size of a pixel
// there -> RenderMap: a land raster of that area, finer than the pixels, filled from the land
// rings; each pixel looks up its place; land pixels next to sea become coast; country
// boundaries are projected piecewise and the pixels they cross become boundary.

#include <cstdint>
#include <vector>

#include "maps/maker/geography.h"
#include "maps/maker/latlon_mask.h"
#include "maps/maker/map_definition.h"
#include "maps/map_trailer.h"
#include "maps/map_writer.h"
#include "projection/projection_state.h"

namespace tvl::maps::maker {

// Map colours (planes 0 to 2; plane 3 stays clear for the day/night shading).
enum MapColour : uint8_t {
  kBoundaryColour = 0,  // political boundaries
  kOceanColour = 1,
  kLandColour = 2,
  kCoastColour = 3,    // land next to water
  kOutsideColour = 4,  // text background, and outside a round map
  kAuxTextColour = 5,
  kLinesColour = 6,
  kFrameColour = 7,
};

struct MapImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // colour per pixel, row-major
  uint8_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The projection state the clock sets up for this trailer on a display of the map's own
// resolution.
projection::ProjectionState MapProjection(const MapTrailer& trailer, int resolution);

// A map before its outlines are drawn: its projection, the place under every pixel centre,
// which pixels belong to the map, and the land raster's extent and cell size.
struct MapFrame {
  projection::ProjectionState projection;
  int width = 0, height = 0;
  bool round = false;            // equi-azimuthal or orthographic: a disc on the screen
  std::vector<uint8_t> inside;   // 1 where the pixel belongs to the map
  std::vector<double> lat, lon;  // place of each pixel centre (degrees)
  // A typical small pixel's extent in latitude, in longitude and in arc (degrees).
  double pixel_lat = 1, pixel_lon = 1, pixel_arc = 1;
  MaskGrid grid;  // the land raster for this map
};

MapFrame PrepareMap(const MapTrailer& trailer, int resolution);

// The outline detail a map needs: fine (1:10m) when its pixels span less than about 0.15
// degrees of arc, else medium (1:50m); a definition's own choice wins.
Detail NeededDetail(const MapDefinition& definition, const MapFrame& frame);

// Fills the land raster of a frame from land rings.
LatLonMask BuildLandMask(const MapFrame& frame, const std::vector<Polyline>& land_rings);

// The classified picture.
MapImage RenderMap(MapFrame& frame, const Geography& geography);

// Marks with `colour` every map pixel that a line crosses (the line's points joined by
// straight steps in latitude and longitude, each step taken the short way round).
void DrawPolyline(MapFrame& frame, MapImage& image, const Polyline& line, uint8_t colour);

// The four planes of a picture (bit k of each pixel's colour in plane k).
PlaneImages PlanesOf(const MapImage& image);

}  // namespace tvl::maps::maker
