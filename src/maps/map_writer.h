#pragma once
// Writing complete map files: four planes of one native resolution, each encoded as a
// plane block padded to whole records, then the 128-byte trailer record. The bytes are
// exactly what ReadMapFile and the loader expect; files are replaced safely.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "maps/map_file.h"
#include "maps/map_trailer.h"

namespace tvl::maps {

// The four plane images of a picture (plane k holds bit k of every pixel's colour).
using PlaneImages = std::array<std::vector<uint8_t>, kPlaneCount>;

// Four empty (all zero) planes of a resolution code 0..2.
PlaneImages BlankPlanes(int resolution);

// The "Map" + number + ".EGA" file name (map 12 is "Map12.EGA").
std::string MapFileName(unsigned number);

struct BuildResult {
  MapStatus status = MapStatus::kOk;
  std::vector<uint8_t> bytes;
};
// The bytes of a map file. All four planes must have the same size, one of 28000, 38400 or
// 60000 (kBadPlaneSize otherwise); kPlaneTooLarge when a plane's code does not fit a block.
BuildResult BuildMapFile(const PlaneImages& planes, const MapTrailer& trailer);

// Builds the file and writes it to `path` through a new file that replaces the old one.
MapStatus WriteMapFile(const std::string& path, const PlaneImages& planes,
                       const MapTrailer& trailer);

}  // namespace tvl::maps
