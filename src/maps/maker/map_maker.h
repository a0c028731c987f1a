#pragma once
// Making map files: the outline library (the Natural Earth land and country outlines, read
// once per detail when a map first needs them) and the steps from a map definition to the bytes of
// "MapN.EGA": trailer, frame, detail, picture, planes, file.

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "maps/maker/geography.h"
#include "maps/maker/map_definition.h"
#include "maps/maker/map_render.h"

namespace tvl::maps::maker {

// The outline files of a folder: "land-50m.json" and "countries-50m.json" (medium detail),
// "land-10m.json" and "countries-10m.json" (fine detail), each read on first use. Safe to
// use from several threads.
class OutlineLibrary {
 public:
  explicit OutlineLibrary(std::string folder) : folder_(std::move(folder)) {}
  // The outlines of a detail (kAuto counts as medium); nullptr, with `error` set, when the
  // files cannot be read.
  const Geography* Get(Detail detail, std::string& error);

 private:
  struct Slot {
    std::once_flag once;
    Geography geography;
    std::string error;
    bool ok = false;
  };
  std::string folder_;
  std::array<Slot, 2> slots_;
};

struct MadeMap {
  bool ok = false;
  std::string error;
  MapTrailer trailer;
  MapImage image;
  Detail detail = Detail::kMedium;
  std::vector<uint8_t> file;  // the complete map file
};

// Renders a map from a definition with outlines from the library.
MadeMap MakeMap(const MapDefinition& definition, OutlineLibrary& library);
// Renders a map from a definition with the given outlines.
MadeMap MakeMap(const MapDefinition& definition, const Geography& geography);

// Empty when every plane block of a map file fits the clock's map decoding buffer for the
// map's resolution (a longer block would stop the clock with error 203), else why not.
std::string CheckPlaneBlocksFit(std::span<const uint8_t> file, int resolution);

// Makes maps on `jobs` threads (at least one). `done` is called for each map as it is
// finished, one call at a time, with the time it took (milliseconds).
using MapDone = std::function<void(const MapDefinition& definition, MadeMap& made, double ms)>;
void MakeMaps(const std::vector<MapDefinition>& definitions, OutlineLibrary& library, int jobs,
              const MapDone& done);

}  // namespace tvl::maps::maker
