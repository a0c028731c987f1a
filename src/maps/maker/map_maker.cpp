#include "maps/maker/map_maker.h"

#include "maps/map_writer.h"

namespace tvl::maps::maker {

namespace {

MadeMap Finish(MadeMap made, MapFrame& frame, const Geography& geography) {
  made.image = RenderMap(frame, geography);
  BuildResult built = BuildMapFile(PlanesOf(made.image), made.trailer);
  if (built.status != MapStatus::kOk) {
    made.error = std::string("cannot build the map file: ") + MapStatusText(built.status);
    return made;
  }
  made.file = std::move(built.bytes);
  made.ok = true;
  return made;
}

}  // namespace

const Geography* OutlineLibrary::Get(Detail detail, std::string& error) {
  const bool fine = detail == Detail::kFine;
  Slot& slot = slots_[fine ? 1 : 0];
  std::call_once(slot.once, [&] {
    const std::string scale = fine ? "10m" : "50m";
    TopologyResult land = ReadTopologyFile(folder_ + "/land-" + scale + ".json");
    if (!land.ok) {
      slot.error = land.error;
      return;
    }
    TopologyResult countries = ReadTopologyFile(folder_ + "/countries-" + scale + ".json");
    if (!countries.ok) {
      slot.error = countries.error;
      return;
    }
    slot.geography = MakeGeography(land.topology, "land", countries.topology, "countries");
    if (slot.geography.land_rings.empty()) {
      slot.error = folder_ + "/land-" + scale + ".json: no land polygons in object \"land\"";
      return;
    }
    slot.ok = true;
  });
  if (!slot.ok) {
    error = slot.error;
    return nullptr;
  }
  return &slot.geography;
}

MadeMap MakeMap(const MapSpec& spec, OutlineLibrary& library) {
  MadeMap made;
  made.error = ValidateMapSpec(spec);
  if (!made.error.empty()) return made;
  made.trailer = MakeTrailer(spec);
  MapFrame frame = PrepareMap(made.trailer, spec.resolution);
  made.detail = NeededDetail(spec, frame);
  const Geography* geography = library.Get(made.detail, made.error);
  if (geography == nullptr) return made;
  return Finish(std::move(made), frame, *geography);
}

MadeMap MakeMap(const MapSpec& spec, const Geography& geography) {
  MadeMap made;
  made.error = ValidateMapSpec(spec);
  if (!made.error.empty()) return made;
  made.trailer = MakeTrailer(spec);
  MapFrame frame = PrepareMap(made.trailer, spec.resolution);
  made.detail = NeededDetail(spec, frame);
  return Finish(std::move(made), frame, geography);
}

}  // namespace tvl::maps::maker
