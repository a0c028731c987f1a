/*
 * Builds a Geography from two topologies: the land object's polygons become rings of points, and
 * from the country object only the arcs that more than one geometry uses become border lines. Both
 * lookups return an empty list when the named object is missing.
 */
#include "maps/maker/geography.h"

#include <limits>

namespace tvl::maps::maker {

std::vector<Polyline> PolygonRings(const Topology& topology, const std::string& object) {
  std::vector<Polyline> rings;
  auto it = topology.objects.find(object);
  if (it == topology.objects.end()) return rings;
  for (const TopoGeometry& g : it->second) {
    for (const ArcPolygon& polygon : g.polygons) {
      for (const ArcRing& ring : polygon) {
        Polyline points = RingPoints(topology, ring);
        // Rings of fewer than three points enclose nothing and are dropped.
        if (points.size() >= 3) rings.push_back(std::move(points));
      }
    }
  }
  return rings;
}

std::vector<Polyline> SharedArcs(const Topology& topology, const std::string& object) {
  std::vector<Polyline> lines;
  auto it = topology.objects.find(object);
  if (it == topology.objects.end()) return lines;
  // For each arc: the first geometry seen using it, and whether a different one uses it too.
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  std::vector<size_t> first_user(topology.arcs.size(), kNone);
  std::vector<bool> shared(topology.arcs.size(), false);
  const std::vector<TopoGeometry>& geometries = it->second;
  for (size_t gi = 0; gi < geometries.size(); ++gi) {
    for (const ArcPolygon& polygon : geometries[gi].polygons) {
      for (const ArcRing& ring : polygon) {
        for (int32_t entry : ring) {
          const auto a = static_cast<size_t>(ArcIndex(entry));
          // An arc used twice by the same geometry stays unshared. Users 0 then 0 leave the arc
          // unshared, while users 0 then 3 mark it shared, so a coast that only one country
          // touches is not a border.
          if (first_user[a] == kNone)
            first_user[a] = gi;
          else if (first_user[a] != gi)
            shared[a] = true;
        }
      }
    }
  }
  // Each shared arc is output once, in arc order, however many geometries use it; arcs of fewer
  // than two points are skipped.
  for (size_t a = 0; a < shared.size(); ++a) {
    if (shared[a] && topology.arcs[a].size() >= 2) lines.push_back(topology.arcs[a]);
  }
  return lines;
}

Geography MakeGeography(const Topology& land, const std::string& land_object,
                        const Topology& countries, const std::string& country_object) {
  Geography g;
  g.land_rings = PolygonRings(land, land_object);
  g.borders = SharedArcs(countries, country_object);
  return g;
}

}  // namespace tvl::maps::maker
