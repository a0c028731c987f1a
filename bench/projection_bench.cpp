// Forward projection of one point, per map type (the overlays project every drawn point).

#include <benchmark/benchmark.h>

#include "projection/project.h"
#include "projection/setup_projection.h"

namespace {

using namespace tvl::projection;

// Builds a projection over the whole globe (latitudes 90 to -90, longitudes -180 to 180) through
// SetupProjection with display arguments 2 and 2, then sets orthographic.fixed from the last
// argument for every map type.
ProjectionState make(const char* name, const char* p1, const char* p2, const char* p3,
                     const char* p4, bool fixed) {
  const ProjectionParameters t{name, 90, -90, -180, 180, p1, p2, p3, p4, "", "1"};
  ProjectionState ps = SetupProjection(t, 2, 2);
  ps.orthographic.fixed = fixed;
  return ps;
}

void BM_Project(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  // The benchmark argument picks the map type: 0 rectangular (empty name), 1 polar, 2
  // equi-azimuthal, 3 orthographic, and 4 the same orthographic map with fixed set.
  ProjectionState ps = which == 0   ? make("", "", "", "", "", false)
                       : which == 1 ? make("POLAR", "", "", "", "", false)
                       : which == 2 ? make("EQAZ", "50", "10", "400,300", "290,290", false)
                       : which == 3 ? make("ORTHO", "10", "40", "90", "", false)
                                    : make("ORTHO", "10", "40", "90", "", true);
  double lat = -80, lon = -180;
  for (auto _ : state) {
    ScreenPoint at;
    // Both the result and the written point go through DoNotOptimize, so the projection work
    // cannot be dropped as unused.
    benchmark::DoNotOptimize(ProjectInto(ps, lat, lon, at));
    benchmark::DoNotOptimize(at);
    // Uneven steps walk the point over the globe so successive calls project different places;
    // latitude wraps from above 80 back to -80 and longitude from above 180 back to -180.
    lat += 0.37;
    lon += 0.91;
    if (lat > 80) lat = -80;
    if (lon > 180) lon = -180;
  }
  state.SetLabel(which == 0   ? "rectangular"
                 : which == 1 ? "polar"
                 : which == 2 ? "equi-azimuthal"
                 : which == 3 ? "orthographic"
                              : "orthographic fixed");
}
// DenseRange(0, 4) registers five runs, one for each value of which.
BENCHMARK(BM_Project)->DenseRange(0, 4);

}  // namespace
