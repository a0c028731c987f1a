// The TopoJSON reader: quantised delta-coded arcs, rings stitched from arcs (reversed ones
// walked backwards), the geometry types, and malformed documents refused with a message.

#include "maps/maker/topojson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "maps/maker/fixture.h"
#include "maps/maker/geography.h"
#include "maps/maker/latlon_mask.h"

namespace tvl::maps::maker {
namespace {

// The arc's pairs are running sums, (10,20), (12,16), (11,17), and each sum is then scaled and
// shifted: lon = x * 0.5 - 180 and lat = y * 0.25 - 90. For example, 12 * 0.5 - 180 = -174 and 16
// * 0.25 - 90 = -86.
TEST(TopoJson, QuantisedArcsAreDeltaDecodedAndScaled) {
  const TopologyResult r = ParseTopology(R"({"type":"Topology",
    "transform":{"scale":[0.5,0.25],"translate":[-180,-90]},
    "arcs":[[[10,20],[2,-4],[-1,1]]], "objects":{}})");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.topology.arcs.size(), 1u);
  const std::vector<LonLat> want{{-175, -85}, {-174, -86}, {-174.5, -85.75}};
  EXPECT_EQ(r.topology.arcs[0], want);
}

// With no transform, positions are taken as written and not summed, so the second point stays (3,
// 4.25) rather than (4.5, 6.25).
TEST(TopoJson, ArcsWithoutTransformAreAbsolute) {
  const TopologyResult r =
      ParseTopology(R"({"type":"Topology","arcs":[[[1.5,2],[3,4.25]]],"objects":{}})");
  ASSERT_TRUE(r.ok) << r.error;
  const std::vector<LonLat> want{{1.5, 2}, {3, 4.25}};
  EXPECT_EQ(r.topology.arcs[0], want);
}

// Index -2 names arc 1 walked backwards, giving (1,1), (0,1). Each later arc repeats the end of
// the one before, so the ring is five points and closes on (0,0). The numeric id 7 comes back as
// the string "7".
TEST(TopoJson, RingsStitchArcsAndWalkNegativeIndicesBackwards) {
  const TopologyResult r = ParseTopology(R"({"type":"Topology",
    "arcs":[[[0,0],[1,0],[1,1]], [[0,1],[1,1]], [[0,1],[0,0]]],
    "objects":{"a":{"type":"Polygon","arcs":[[0,-2,2]],"id":7,"properties":{"name":"Square"}}}})");
  ASSERT_TRUE(r.ok) << r.error;
  const TopoGeometry& g = r.topology.objects.at("a").at(0);
  EXPECT_EQ(g.type, "Polygon");
  EXPECT_EQ(g.id, "7");
  EXPECT_EQ(g.name, "Square");
  ASSERT_EQ(g.polygons.size(), 1u);
  const std::vector<LonLat> want{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  EXPECT_EQ(RingPoints(r.topology, g.polygons[0][0]), want);
}

TEST(TopoJson, FixtureObjectsAndSharedBorders) {
  const Topology t = test::LoadTinyTopology();
  // The fixture topology holds seven arcs in all.
  ASSERT_EQ(t.arcs.size(), 7u);
  const auto& land = t.objects.at("land");
  ASSERT_EQ(land.size(), 1u);
  EXPECT_EQ(land[0].type, "MultiPolygon");
  EXPECT_EQ(land[0].polygons.size(), 3u);
  const auto& countries = t.objects.at("countries");
  ASSERT_EQ(countries.size(), 2u);
  EXPECT_EQ(countries[1].name, "Eastland");
  EXPECT_EQ(countries[1].id, "902");
  // Land: the continent, its lake, the date-line island and the polar cap.
  EXPECT_EQ(PolygonRings(t, "land").size(), 4u);
  // Only the arc the two countries share is a border.
  const std::vector<Polyline> borders = SharedArcs(t, "countries");
  // An arc used by both countries counts as a border, and an arc of one country's outline alone
  // does not.
  ASSERT_EQ(borders.size(), 1u);
  const std::vector<LonLat> want{{-40.3, 10}, {-40.3, 50}};
  ASSERT_EQ(borders[0].size(), 2u);
  EXPECT_NEAR(borders[0][0].lon, want[0].lon, 1e-9);
  EXPECT_NEAR(borders[0][1].lat, want[1].lat, 1e-9);
  // Asking for an object the topology lacks gives no rings rather than an error.
  EXPECT_TRUE(PolygonRings(t, "nothing").empty());
}

// The cases cover JSON syntax, the wrong document type, missing arcs or objects, short positions,
// latitudes past 90, values too large for the globe, and a scale of 1e308 that overflows once
// multiplied. They also cover arc indices past either end of the list (-2 means arc 1, which a
// one-arc list lacks) and geometries lacking their lists.
TEST(TopoJson, MalformedDocumentsAreRefusedWithAMessage) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"type":"FeatureCollection"})", "not a TopoJSON topology"},
      {R"({"type":"Topology","objects":{}})", "topology has no arc list"},
      {R"({"type":"Topology","arcs":[[[0]]],"objects":{}})", "arc 0 has a malformed position"},
      {R"({"type":"Topology","arcs":[5],"objects":{}})", "arc 0 is not a list of positions"},
      {R"({"type":"Topology","arcs":[[[0,91]]],"objects":{}})",
       "arc 0 has a position outside the globe"},
      {R"({"type":"Topology","arcs":[[[0,0]],[[1e300,0]]],"objects":{}})",
       "arc 1 has a position outside the globe"},
      {R"({"type":"Topology","transform":{"scale":[1e308,1],"translate":[0,0]},"arcs":[[[0,0],[10,0]]],"objects":{}})",
       "arc 0 has a position outside the globe"},
      {R"({"type":"Topology","transform":{"scale":[1]},"arcs":[],"objects":{}})",
       "transform needs a scale and a translate pair"},
      {R"({"type":"Topology","arcs":[]})", "topology has no objects"},
      {R"({"type":"Topology","arcs":[[[0,0],[1,1]]],"objects":{"x":{"type":"Polygon","arcs":[[1]]}}})",
       "object \"x\": arc index 1 is outside the arc list"},
      {R"({"type":"Topology","arcs":[[[0,0],[1,1]]],"objects":{"x":{"type":"Polygon","arcs":[[-2]]}}})",
       "object \"x\": arc index -2 is outside the arc list"},
      {R"({"type":"Topology","arcs":[],"objects":{"x":{"type":"MultiPolygon","arcs":[[["a"]]]}}})",
       "object \"x\": an arc index is not an integer"},
      {R"({"type":"Topology","arcs":[],"objects":{"x":{"type":"Polygon"}}})",
       "object \"x\": a Polygon has no arc list"},
      {R"({"type":"Topology","arcs":[],"objects":{"x":{"type":"GeometryCollection"}}})",
       "object \"x\": a geometry collection has no geometry list"},
      {R"({"type":"Topology","arcs":[],"objects":{"x":3}})",
       "object \"x\": a geometry is not an object"},
  };
  // Messages are compared in full, so rewording any of them in the reader breaks this test.
  for (const Case& c : cases) {
    const TopologyResult r = ParseTopology(c.json);
    EXPECT_FALSE(r.ok) << c.json;
    EXPECT_EQ(r.error, c.error) << c.json;
  }
}

// A LineString keeps its type but gets no polygons, a null type becomes an empty string, and the
// Point still takes a slot, so three geometries come back.
TEST(TopoJson, OtherGeometryTypesAreKeptWithoutRings) {
  const TopologyResult r = ParseTopology(R"({"type":"Topology","arcs":[[[0,0],[1,1]]],
    "objects":{"x":{"type":"GeometryCollection","geometries":[
      {"type":"LineString","arcs":[0]},{"type":null},{"type":"Point","coordinates":[1,2]}]}}})");
  ASSERT_TRUE(r.ok) << r.error;
  const auto& g = r.topology.objects.at("x");
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].type, "LineString");
  EXPECT_TRUE(g[0].polygons.empty());
  EXPECT_EQ(g[1].type, "");
}

// With seed 7 the damage is the same on every run, so any failure can be reproduced.
TEST(TopoJson, DamagedDocumentsAreReadSafely) {
  // Truncations and changed characters of the fixture: each parse either fails with a
  // message or yields outlines that fill a raster without trouble.
  std::ifstream in(test::FixturePath("tiny.json"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string good = text.str();
  std::mt19937 rng(7);
  const std::string alphabet = "0123456789-.,[]{}\":e~ abc";
  int parsed = 0;
  for (int k = 0; k < 400; ++k) {
    std::string doc = good;
    // One document in four is truncated, and the rest have 1 to 3 characters (1 + k % 3) replaced
    // by ones from the alphabet.
    if (k % 4 == 0) {
      // The new length is 0 to size - 1, so at least one character is always cut.
      doc.resize(rng() % doc.size());
    } else {
      for (int m = 0; m < 1 + k % 3; ++m)
        doc[rng() % doc.size()] = alphabet[rng() % alphabet.size()];
    }
    const TopologyResult r = ParseTopology(doc);
    if (!r.ok) {
      EXPECT_FALSE(r.error.empty());
      continue;
    }
    ++parsed;
    // Any document that parses goes on through geography building and mask filling. Those must
    // cope with whatever outlines the damaged text yields.
    const Geography g = MakeGeography(r.topology, "land", r.topology, "countries");
    MaskGrid grid;
    LatLonMask mask(grid);
    for (const Polyline& ring : g.land_rings) mask.FillRing(ring);
    mask.Finish();
    // The lookups run from -89.5 to 85.5 in steps of 7, with the longitude set to twice the
    // latitude, so every probe stays on the globe. The results are ignored, because only the
    // lookup itself is under test.
    for (double lat = -89.5; lat < 90; lat += 7) mask.At(lat, lat * 2);
  }
  // The test requires some damaged copies to still parse, so that the raster path is actually
  // exercised.
  EXPECT_GT(parsed, 0);
}

TEST(TopoJson, MissingFileIsReported) {
  // The message is "cannot open " followed by the path exactly as given.
  const TopologyResult r = ReadTopologyFile("/nonexistent/land.json");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "cannot open /nonexistent/land.json");
}

}  // namespace
}  // namespace tvl::maps::maker
