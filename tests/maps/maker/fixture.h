#pragma once
// The tiny outline fixture (tests/fixtures/maps/maker/tiny.json) and a reference test of land
// for any outline set, independent of the map maker's raster: a ray from the place north to
// the pole crosses the land rings an odd number of times exactly when the place is on land
// (no land ring encloses the north pole).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "maps/maker/geography.h"
#include "maps/maker/latlon_mask.h"
#include "maps/maker/topojson.h"

namespace tvl::test {

// The fixtures speak the map maker's types.
using namespace tvl::maps::maker;

inline std::string FixturePath(const std::string& name) {
  return std::string(TVL_SOURCE_DIR) + "/tests/fixtures/maps/maker/" + name;
}

inline Topology LoadTinyTopology() {
  TopologyResult r = ReadTopologyFile(FixturePath("tiny.json"));
  EXPECT_TRUE(r.ok) << r.error;
  return r.topology;
}

inline Geography LoadTinyGeography() {
  const Topology t = LoadTinyTopology();
  return MakeGeography(t, "land", t, "countries");
}

// The edges of all land rings, filed by half-degree of longitude for speed.
class ReferenceLand {
 public:
  explicit ReferenceLand(const std::vector<Polyline>& land) : bins_(720) {
    for (const Polyline& p : land) {
      for (size_t i = 0; i < p.size(); ++i) {
        const LonLat a = p[i];
        const LonLat b = p[(i + 1) % p.size()];
        const double b_lon = a.lon + WrapDelta(b.lon - a.lon);  // the short way round
        const int k0 = static_cast<int>(std::floor((std::min(a.lon, b_lon) + 180) * 2));
        const int k1 = static_cast<int>(std::floor((std::max(a.lon, b_lon) + 180) * 2));
        for (int k = k0; k <= k1; ++k)
          bins_[static_cast<size_t>((k % 720 + 720) % 720)].push_back({a, b});
      }
    }
  }

  bool IsLand(double lat, double lon) const {
    const int k = static_cast<int>(std::floor((WrapDelta(lon) + 180) * 2)) % 720;
    int crossings = 0;
    for (const auto& [a, b] : bins_[static_cast<size_t>(k)]) {
      // The edge in a frame whose zero is the ray's meridian, taken the short way round.
      const double xa = WrapDelta(a.lon - lon);
      const double xb = xa + WrapDelta(b.lon - a.lon);
      if ((xa > 0) == (xb > 0)) continue;
      const double t = (0 - xa) / (xb - xa);
      if (a.lat + t * (b.lat - a.lat) > lat) ++crossings;
    }
    return crossings % 2 == 1;
  }

 private:
  std::vector<std::vector<std::pair<LonLat, LonLat>>> bins_;
};

}  // namespace tvl::test
