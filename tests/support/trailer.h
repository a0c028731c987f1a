#pragma once
// The trailer fields of a map (projection name, bounds, parameters, globe centre and size),
// as `SetupProjection` takes them.

#include <string>
#include <utility>

#include "projection/setup_projection.h"

namespace tvl::test {

inline projection::ProjectionParameters trailer(std::string name, double north, double south,
                                                double west, double east, std::string p1 = "",
                                                std::string p2 = "", std::string p3 = "",
                                                std::string p4 = "", std::string centre = "",
                                                std::string size = "") {
  projection::ProjectionParameters t;
  t.projection_name = std::move(name);
  t.north = north;
  t.south = south;
  t.west = west;
  t.east = east;
  t.parameter1 = std::move(p1);
  t.parameter2 = std::move(p2);
  t.parameter3 = std::move(p3);
  t.parameter4 = std::move(p4);
  t.globe_centre = std::move(centre);
  t.globe_size = std::move(size);
  return t;
}

}  // namespace tvl::test
