/*
 * Turns TopoJSON text into a Topology of decoded arcs and per-object geometry lists, and stitches
 * a polygon ring's arcs back into one point list. ParseTopology drives the reading in a fixed
 * order: the optional transform, then the arcs, then the objects. Each ring index is checked
 * against the number of arcs already read. Every reader reports failure through the same error
 * string and returns false. The first failure stops the parse, and ParseTopology then prefixes the
 * error with the failing object's key. ReadTopologyFile wraps this for a whole file and prefixes
 * errors with its path.
 */
#include "maps/maker/topojson.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tvl::maps::maker {

namespace {

using Json = nlohmann::json;

// Defaults are the identity; quantised is set only when a valid transform member was read, and it
// switches ReadArcs from absolute to delta-decoded positions.
struct Transform {
  bool quantised = false;
  double scale_x = 1, scale_y = 1;
  double translate_x = 0, translate_y = 0;
};

// Needs an array whose first two elements are numbers; any further elements, such as a third
// coordinate, are ignored.
bool ReadPair(const Json& j, double& a, double& b) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
  a = j[0].get<double>();
  b = j[1].get<double>();
  return true;
}

// A missing transform is not an error and leaves the positions absolute; a transform that is
// present but lacks either pair fails the parse.
bool ReadTransform(const Json& doc, Transform& t, std::string& error) {
  auto it = doc.find("transform");
  if (it == doc.end()) return true;
  const Json& tr = *it;
  if (!tr.is_object() || !tr.contains("scale") || !tr.contains("translate") ||
      !ReadPair(tr["scale"], t.scale_x, t.scale_y) ||
      !ReadPair(tr["translate"], t.translate_x, t.translate_y)) {
    error = "transform needs a scale and a translate pair";
    return false;
  }
  t.quantised = true;
  return true;
}

// Arcs: with a transform, positions are integer differences from the previous position of
// the same arc; without one they are absolute coordinates.
bool ReadArcs(const Json& doc, const Transform& t, Topology& topo, std::string& error) {
  auto it = doc.find("arcs");
  if (it == doc.end() || !it->is_array()) {
    error = "topology has no arc list";
    return false;
  }
  topo.arcs.reserve(it->size());
  for (const Json& arc : *it) {
    if (!arc.is_array()) {
      // topo.arcs.size() is the index of the arc being read, because an arc is pushed only once
      // all its positions have been read.
      error = "arc " + std::to_string(topo.arcs.size()) + " is not a list of positions";
      return false;
    }
    std::vector<LonLat> points;
    points.reserve(arc.size());
    // The running sums restart at zero for each arc. With scale 0.01 and translate (-180, -90),
    // positions [18000, 9000] then [10, -5] sum to (18000, 9000) and then (18010, 8995), giving
    // lon 0, lat 0 and then lon 0.1, lat -0.05.
    double x = 0, y = 0;
    for (const Json& pos : arc) {
      double a = 0, b = 0;
      if (!ReadPair(pos, a, b)) {
        error = "arc " + std::to_string(topo.arcs.size()) + " has a malformed position";
        return false;
      }
      LonLat p{a, b};
      if (t.quantised) {
        x += a;
        y += b;
        p = {x * t.scale_x + t.translate_x, y * t.scale_y + t.translate_y};
      }
      // Quantisation may put a point a hair beyond a pole; anything further is not a place.
      if (!std::isfinite(p.lon) || !std::isfinite(p.lat) || std::fabs(p.lon) > 720 ||
          std::fabs(p.lat) > 90.001) {
        error = "arc " + std::to_string(topo.arcs.size()) + " has a position outside the globe";
        return false;
      }
      p.lat = std::clamp(p.lat, -90.0, 90.0);
      points.push_back(p);
    }
    topo.arcs.push_back(std::move(points));
  }
  return true;
}

bool ReadRing(const Json& j, size_t arc_count, ArcRing& ring, std::string& error) {
  if (!j.is_array()) {
    error = "a ring is not a list of arc indices";
    return false;
  }
  for (const Json& e : j) {
    if (!e.is_number_integer()) {
      error = "an arc index is not an integer";
      return false;
    }
    const int64_t v = e.get<int64_t>();
    // The sign is kept in the stored ring so the walking direction survives; only the bounds check
    // uses the plain index, for example -1 refers to arc 0 and -3 to arc 2.
    const int64_t index = v < 0 ? ~v : v;
    if (index >= static_cast<int64_t>(arc_count)) {
      error = "arc index " + std::to_string(v) + " is outside the arc list";
      return false;
    }
    ring.push_back(static_cast<int32_t>(v));
  }
  return true;
}

bool ReadPolygon(const Json& j, size_t arc_count, ArcPolygon& polygon, std::string& error) {
  if (!j.is_array()) {
    error = "a polygon is not a list of rings";
    return false;
  }
  for (const Json& r : j) {
    ArcRing ring;
    if (!ReadRing(r, arc_count, ring, error)) return false;
    polygon.push_back(std::move(ring));
  }
  return true;
}

// Appends to out rather than returning one geometry, so a GeometryCollection adds its members in
// place of itself and drops its own id and name. A geometry with a missing or non-string type gets
// an empty type and no polygons.
bool ReadGeometry(const Json& j, size_t arc_count, std::vector<TopoGeometry>& out,
                  std::string& error, int depth) {
  if (!j.is_object()) {
    error = "a geometry is not an object";
    return false;
  }
  TopoGeometry g;
  if (auto t = j.find("type"); t != j.end() && t->is_string()) g.type = t->get<std::string>();
  if (g.type == "GeometryCollection") {
    auto members = j.find("geometries");
    if (members == j.end() || !members->is_array()) {
      error = "a geometry collection has no geometry list";
      return false;
    }
    // The top-level call passes depth 0, so collections may nest through depth 16 and one more
    // level fails, which bounds the recursion.
    if (depth > 16) {
      error = "geometry collections nested too deeply";
      return false;
    }
    for (const Json& m : *members) {
      if (!ReadGeometry(m, arc_count, out, error, depth + 1)) return false;
    }
    return true;
  }
  // A numeric id is kept as its JSON text, so 4 becomes "4".
  if (auto id = j.find("id"); id != j.end()) {
    if (id->is_string())
      g.id = id->get<std::string>();
    else if (id->is_number())
      g.id = id->dump();
  }
  if (auto props = j.find("properties"); props != j.end() && props->is_object()) {
    if (auto n = props->find("name"); n != props->end() && n->is_string()) {
      g.name = n->get<std::string>();
    }
  }
  if (g.type == "Polygon" || g.type == "MultiPolygon") {
    auto arcs = j.find("arcs");
    if (arcs == j.end() || !arcs->is_array()) {
      error = "a " + g.type + " has no arc list";
      return false;
    }
    if (g.type == "Polygon") {
      ArcPolygon p;
      if (!ReadPolygon(*arcs, arc_count, p, error)) return false;
      g.polygons.push_back(std::move(p));
    } else {
      for (const Json& pj : *arcs) {
        ArcPolygon p;
        if (!ReadPolygon(pj, arc_count, p, error)) return false;
        g.polygons.push_back(std::move(p));
      }
    }
  }
  out.push_back(std::move(g));
  return true;
}

}  // namespace

// The JSON library is called with exceptions disabled, so malformed text gives a discarded value
// instead of throwing. The transform must be read before the arcs, which need it for decoding, and
// the arcs before the objects, whose ring indices are checked against the arc count.
TopologyResult ParseTopology(std::string_view json_text) {
  TopologyResult result;
  const Json doc = Json::parse(json_text.begin(), json_text.end(), nullptr, false);
  if (doc.is_discarded()) {
    result.error = "not valid JSON";
    return result;
  }
  if (!doc.is_object() || !doc.contains("type") || doc["type"] != "Topology") {
    result.error = "not a TopoJSON topology";
    return result;
  }
  Transform t;
  if (!ReadTransform(doc, t, result.error)) return result;
  if (!ReadArcs(doc, t, result.topology, result.error)) return result;
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_object()) {
    result.error = "topology has no objects";
    return result;
  }
  for (auto it = objects->begin(); it != objects->end(); ++it) {
    std::vector<TopoGeometry> geometries;
    if (!ReadGeometry(it.value(), result.topology.arcs.size(), geometries, result.error, 0)) {
      result.error = "object \"" + it.key() + "\": " + result.error;
      return result;
    }
    result.topology.objects[it.key()] = std::move(geometries);
  }
  result.ok = true;
  return result;
}

// Errors gain the path as a prefix, for example "land-50m.json: not valid JSON"; an open failure
// already names the path and is not prefixed again.
TopologyResult ReadTopologyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TopologyResult r;
    r.error = "cannot open " + path;
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  TopologyResult r = ParseTopology(text.str());
  if (!r.ok) r.error = path + ": " + r.error;
  return r;
}

// Arcs A = [p, q, r] and B = [r, s, p] in ring [0, 1] give p, q, r, s, p. An empty arc is skipped,
// and an arc that meets an empty point list keeps all of its points.
std::vector<LonLat> RingPoints(const Topology& topology, const ArcRing& ring) {
  std::vector<LonLat> points;
  for (int32_t entry : ring) {
    const std::vector<LonLat>& arc = topology.arcs[static_cast<size_t>(ArcIndex(entry))];
    if (arc.empty()) continue;
    if (entry >= 0) {
      // The first point repeats the previous arc's last point.
      size_t start = points.empty() ? 0 : 1;
      points.insert(points.end(), arc.begin() + static_cast<std::ptrdiff_t>(start), arc.end());
    } else {
      // Walked backwards, an arc's last stored point comes first, and that point is the one shared
      // with the previous arc, so it is skipped.
      auto rbegin = arc.rbegin() + (points.empty() ? 0 : 1);
      points.insert(points.end(), rbegin, arc.rend());
    }
  }
  return points;
}

}  // namespace tvl::maps::maker
