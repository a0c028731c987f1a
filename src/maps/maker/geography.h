#pragma once
// The outlines a map is drawn from: the rings of the land polygons (filled to tell land from
// sea) and the political boundaries as open lines (the arcs that two different countries
// share; an arc that belongs to one country only is a coast).

#include <string>
#include <vector>

#include "maps/maker/topojson.h"

namespace tvl::maps::maker {

using Polyline = std::vector<LonLat>;

struct Geography {
  std::vector<Polyline> land_rings;  // closed rings; holes are rings too (even-odd fill)
  std::vector<Polyline> borders;     // open lines between two countries
};

// The closed rings of every polygon of the named object (empty when the object is missing).
std::vector<Polyline> PolygonRings(const Topology& topology, const std::string& object);

// The arcs shared by two different geometries of the named object, as lines.
std::vector<Polyline> SharedArcs(const Topology& topology, const std::string& object);

// Land from `land_object` of one topology, borders from `country_object` of another.
Geography MakeGeography(const Topology& land, const std::string& land_object,
                        const Topology& countries, const std::string& country_object);

}  // namespace tvl::maps::maker
