#pragma once
// Small map files for the index and zoom tests: a first record whose first word gives the
// resolution, and the trailer as the last record. Nothing else of a map file is read by the
// index builder and stepmaps.

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "maps/map_trailer.h"

namespace tvl::test {

struct FakeMap {
  int number = 1;
  std::string projection;  // "POLAR", "ORTHO", "EQAZ" or a rectangular name
  double north = 90, south = -90, west = -180, east = 180;
  std::string title = "World";
  std::string resolution = "!0";  // "!2" VGA, "!3" SVGA
  std::string p1, p2, p3;         // projection parameters (fields 40, 48, 56)
};

inline maps::MapTrailer FakeTrailer(const FakeMap& m) {
  maps::MapTrailer t;
  t.projection_name.set(m.projection);
  maps::SetBounds(t, {m.north, m.south, m.west, m.east});
  t.first_projection_parameter.set(m.p1);
  t.second_projection_parameter.set(m.p2);
  t.third_projection_parameter.set(m.p3);
  t.resolution_tag.set(m.resolution);
  maps::SetTitle(t, m.title);
  return t;
}

// Writes "MapN.EGA" in the working directory (or `dir`).
inline void WriteFakeMap(const FakeMap& m, const std::string& dir = ".") {
  std::array<uint8_t, 128> first{};
  const uint16_t word = m.resolution.find('2') != std::string::npos   ? 38400
                        : m.resolution.find('3') != std::string::npos ? 60000
                                                                      : 28000;
  first[0] = static_cast<uint8_t>(word);
  first[1] = static_cast<uint8_t>(word >> 8);
  const auto trailer = maps::SerializeTrailer(FakeTrailer(m));
  std::ofstream out(dir + "/Map" + std::to_string(m.number) + ".EGA", std::ios::binary);
  out.write(reinterpret_cast<const char*>(first.data()), first.size());
  out.write(reinterpret_cast<const char*>(trailer.data()), trailer.size());
}

}  // namespace tvl::test
