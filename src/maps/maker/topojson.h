#pragma once
// A reader for TopoJSON topologies, the form in which the land and country outlines reach the
// map maker. A topology keeps every line once, as an "arc"; polygons name the arcs of their
// rings by index (a negative index ~i walks arc i backwards). Arcs are usually quantised:
// integer positions, each one a difference from the previous, scaled and translated by the
// topology's transform.
//
// Data flow: JSON text -> ParseTopology (arcs decoded to degrees, objects with their polygon
// arc lists, every index checked) -> RingPoints (one ring's arcs stitched into one closed
// point list).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tvl::maps::maker {

// A point of the outlines: longitude and latitude in degrees.
struct LonLat {
  double lon = 0;
  double lat = 0;
  friend bool operator==(const LonLat&, const LonLat&) = default;
};

// A ring as the topology stores it: arc indices, ~i for arc i walked backwards.
using ArcRing = std::vector<int32_t>;
// A polygon: its outer ring first, then its holes.
using ArcPolygon = std::vector<ArcRing>;

// One geometry of an object. Polygons and multipolygons carry their rings; other types
// (points, lines, null geometries) are kept with their type only.
struct TopoGeometry {
  std::string type;                  // "Polygon", "MultiPolygon", ...
  std::string id;                    // "id" member as text (empty when absent)
  std::string name;                  // "properties.name" (empty when absent)
  std::vector<ArcPolygon> polygons;  // one entry for a Polygon
};

struct Topology {
  std::vector<std::vector<LonLat>> arcs;  // decoded to degrees
  // Each named object as a list of geometries (a lone geometry is a list of one; a
  // GeometryCollection lists its members).
  std::map<std::string, std::vector<TopoGeometry>> objects;
};

struct TopologyResult {
  bool ok = false;
  std::string error;  // what was wrong, when !ok
  Topology topology;
};

// Parses a TopoJSON document. Never throws: malformed JSON, a member of the wrong type, or an
// arc index outside the arc list give ok = false and a message.
TopologyResult ParseTopology(std::string_view json_text);

// Reads and parses a TopoJSON file.
TopologyResult ReadTopologyFile(const std::string& path);

// The arc index a ring entry refers to (~i -> i).
inline int32_t ArcIndex(int32_t entry) {
  return entry < 0 ? ~entry : entry;
}

// The points of one ring: its arcs in order (reversed ones backwards), the point where one
// arc ends and the next begins taken once. The ring's indices must be valid (ParseTopology
// has checked those of every polygon it returns).
std::vector<LonLat> RingPoints(const Topology& topology, const ArcRing& ring);

}  // namespace tvl::maps::maker
