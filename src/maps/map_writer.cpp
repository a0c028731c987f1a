/*
 * Turns four plane images and a trailer into the bytes of a map file, and writes those bytes to
 * disk. BuildMapFile first checks the plane sizes. It then appends the encoded block of each plane
 * in order, plane 0 first, and ends with the serialized 128-byte trailer. WriteMapFile only writes
 * when the build succeeded. The helpers make blank planes and file names.
 */
#include "maps/map_writer.h"

#include <algorithm>

namespace tvl::maps {

PlaneImages BlankPlanes(int resolution) {
  PlaneImages planes;
  // An out-of-range resolution code is clamped to the nearest table entry, so 5 reads as 2 and -1
  // reads as 0.
  const size_t size = kPlaneSize[static_cast<size_t>(std::clamp(resolution, 0, 2))];
  for (auto& plane : planes) plane.assign(size, 0);
  return planes;
}

std::string MapFileName(unsigned number) {
  return "Map" + std::to_string(number) + ".EGA";
}

BuildResult BuildMapFile(const PlaneImages& planes, const MapTrailer& trailer) {
  BuildResult result;
  const size_t size = planes[0].size();
  // Plane 0 sets the size that all four planes must share, and that size must appear in
  // kPlaneSize.
  const bool known_size = std::find(kPlaneSize.begin(), kPlaneSize.end(), size) != kPlaneSize.end();
  if (!known_size || std::any_of(planes.begin(), planes.end(),
                                 [size](const auto& plane) { return plane.size() != size; })) {
    result.status = MapStatus::kBadPlaneSize;
    return result;
  }
  for (const auto& plane : planes) {
    EncodeResult encoded = EncodePlane(plane);
    if (encoded.status != MapStatus::kOk) {
      result.status = encoded.status;
      // When a plane fails to encode, the bytes already built for earlier planes are dropped, so a
      // failed result never carries a partial file.
      result.bytes.clear();
      return result;
    }
    result.bytes.insert(result.bytes.end(), encoded.block.begin(), encoded.block.end());
  }
  const auto record = SerializeTrailer(trailer);
  result.bytes.insert(result.bytes.end(), record.begin(), record.end());
  return result;
}

MapStatus WriteMapFile(const std::string& path, const PlaneImages& planes,
                       const MapTrailer& trailer) {
  const BuildResult built = BuildMapFile(planes, trailer);
  if (built.status != MapStatus::kOk) return built.status;
  // A build error is returned before any file is touched.
  return WriteFileReplacing(path, built.bytes) ? MapStatus::kOk : MapStatus::kWriteFailed;
}

}  // namespace tvl::maps
