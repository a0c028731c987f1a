#pragma once
// Reading a complete map file into memory: the four decoded planes, the trailer and the
// native resolution. For the tools (resdrop, the map maker's checks) and tests; the clock's
// loader decodes plane by plane into the frame buffer instead.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "maps/map_file.h"
#include "maps/map_trailer.h"
#include "maps/map_writer.h"

namespace tvl::maps {

enum class TrailerSource : uint8_t {
  kAfterPlanes,  // the record after the fourth plane block (the loader's way)
  kLastRecord,   // the last record of the file
};

struct MapFileContents {
  MapStatus status = MapStatus::kOk;  // the first problem met; what was read stays filled in
  int native_resolution = 0;          // from the first word
  PlaneImages planes;                 // each kPlaneSize[native_resolution] bytes
  std::array<uint16_t, kPlaneCount> plane_sizes{};  // each block's plane size word
  std::array<size_t, kPlaneCount> nonzero_codes{};  // 0: the plane is entirely off
  MapTrailer trailer;
  bool has_trailer = false;
};

// Decodes all four planes (zero where a plane's code ends early or is missing) and reads
// the trailer from `source`.
MapFileContents ReadMapFile(std::span<const uint8_t> file,
                            TrailerSource source = TrailerSource::kAfterPlanes);

}  // namespace tvl::maps
