#pragma once
// What one map of the map maker shows: its number, resolution, projection and parameters,
// title and zoom margins, as the map list (data/maps.txt) or the command line gives them, and
// the trailer record that says the same to the programs that read the map.
//
// A map-list line is the map number, the resolution, the projection and key=value
// parameters; a value with blanks is written in double quotes:
//   1  VGA  RECT   north=90 south=-90 west=-180 east=180 title="World"
//   6  VGA  EQAZ   lat=51.48 lon=0 title="Azimuthal Greenwich"
// Blank lines and lines starting with "#" are ignored.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_trailer.h"

namespace tvl::maps::maker {

enum class MapKind : uint8_t { kRectangular, kPolar, kEquiAzimuthal, kOrthographic };

// Which outlines to draw from: chosen from the pixel size, or named.
enum class Detail : uint8_t { kAuto, kMedium /* 1:50m */, kFine /* 1:10m */ };

// Resolution codes 0 EGA (640 x 350), 1 VGA (640 x 480), 2 SVGA (800 x 600).
inline constexpr std::array<const char*, 3> kResolutionNames{"EGA", "VGA", "SVGA"};

struct MapDefinition {
  unsigned number = 1;  // 1..65500
  int resolution = 1;
  MapKind kind = MapKind::kRectangular;
  // Bounds (degrees). Rectangular: the map's edges (east may exceed 180 to cross the date
  // line). Polar: north above 85 for a north-polar map; north - south is the latitude span
  // from the pole to the left and right edges.
  double north = 90, south = -90, west = -180, east = 180;
  // Equi-azimuthal and orthographic: the centre of the view (degrees).
  double centre_lat = 0, centre_lon = 0;
  // Orthographic: globe radius as a fraction of the largest globe the trailer's size factor
  // describes (the size factor R written to the trailer).
  double globe_size = 0.985;
  // Zoom margins in percent of the map's extent (west, east, north, south); none when unset.
  std::optional<std::array<double, 4>> margins_percent;
  std::string title;  // at most 21 characters
  Detail detail = Detail::kAuto;
};

struct MapDefinitionResult {
  bool ok = false;
  std::string error;
  MapDefinition definition;
};

// Parses one map-list line (not blank, not a comment).
MapDefinitionResult ParseMapDefinitionLine(std::string_view line);

// A whole map list; `errors` gets "line N: message" for every line that is not understood.
std::vector<MapDefinition> ParseMapList(std::string_view text, std::vector<std::string>& errors);

// Checks the values (number, resolution, bounds, centre, title length); empty when fine.
std::string ValidateMapDefinition(const MapDefinition& definition);

// The trailer record of a map.
MapTrailer MakeTrailer(const MapDefinition& definition);

// The resolution tag written for a resolution: "T0", "T2", "T3". The digit is what the
// programs read ("0" EGA, "2" needs VGA, "3" needs SVGA); the first character only matters on
// colour-set maps, which these are not; "!0" is avoided because the loader recolours such
// (old-style) maps.
std::string ResolutionTagFor(int resolution);

}  // namespace tvl::maps::maker
