// Shading passes on the SVGA display (800 x 600): the rectangular shader (target below
// 0.2 ms a pass) and the curved shader on a globe and an azimuthal map (below 1 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/event_poll.h"
#include "core/system.h"
#include "projection/setup_projection.h"
#include "sky/day_mask.h"
#include "sky/display_update.h"
#include "sky/shade_curved.h"
#include "sky/shade_rectangular.h"
#include "sky/shading_pass.h"
#include "video/state.h"

namespace {

using namespace tvl;

// Builds a heap-allocated System set to display state 2, with the geometry taken from
// kGeometry[2]. It also sets up the projection from the given parameters and a twilight band 12
// degrees below the horizon.
std::unique_ptr<System> svga_system(const char* projection, const char* p1, const char* p2,
                                    const char* p3, const char* p4, const char* centre,
                                    const char* size) {
  auto sys = std::make_unique<System>();
  video::State& v = sys->video;
  const video::DisplayGeometry& g = video::kGeometry[2];
  v.MaxState = 2;
  v.state = 2;
  v.MaxX = g.max_x;
  v.MaxY = g.max_y;
  v.LastPlaneByte = g.last_plane_byte;
  // Rows start 100 bytes apart; the offsets run from row 0 to MaxY inclusive, and for 600 rows the
  // largest is 59900, which fits in uint16_t.
  for (int y = 0; y <= v.MaxY; ++y) v.RowOffset[y] = static_cast<uint16_t>(y * 100);
  const projection::ProjectionParameters t{projection, 90, -90, -180,   180, p1,
                                           p2,         p3, p4,  centre, size};
  sys->proj.current = projection::SetupProjection(t, 2, 2);
  // A twilight band as well, as most users have it.
  auto& s = sys->commands.working;
  s.twilight_altitude = -12;
  // The sine and cosine are stored precomputed beside the altitude, about -0.2079 and 0.9781 for
  // -12 degrees.
  s.twilight_sine = std::sin(-12 * M_PI / 180);
  s.twilight_cosine = std::cos(-12 * M_PI / 180);
  s.twilight_below_sunrise = 1;
  return sys;
}

// The shading parts of the system, asking the driver's event poll whether input is waiting.
sky::ShadingParts PartsOf(System& sys) {
  // The poll lambda captures sys by reference, so the returned parts are valid only while that
  // System lives; each benchmark keeps it for its whole run.
  return sky::ShadingPartsOf(sys, [&sys] { return core::EventPending(sys); });
}

void BM_ShadeRectangular(benchmark::State& state) {
  auto sys = svga_system("", "", "", "", "", "", "");
  // Arg(0) and Arg(1) run the rectangular shader once with fast_shading off and once with it on.
  sys->commands.fast_shading = state.range(0) != 0;
  const sky::ShadingParts parts = PartsOf(*sys);
  double lon = 0;
  for (auto _ : state) {
    // Each pass starts from a cleared day mask, so every timed pass shades the same amount of
    // work.
    sky::clear_day_mask(sys->sky, sys->video, 0);
    benchmark::DoNotOptimize(sky::shade_rectangular(parts, 17.5, lon));
    // The longitude moves a quarter degree each pass so the shaded region shifts, while the 17.5
    // argument stays fixed.
    lon += 0.25;
  }
}
BENCHMARK(BM_ShadeRectangular)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShadeCurvedGlobe(benchmark::State& state) {
  auto sys = svga_system("ORTHO", "10", "40", "90", "", "", "1");
  sys->commands.fast_shading = state.range(0) != 0;
  const sky::ShadingParts parts = PartsOf(*sys);
  double lon = 0;
  for (auto _ : state) {
    sky::clear_day_mask(sys->sky, sys->video, 0);
    benchmark::DoNotOptimize(sky::shade_curved(parts, 17.5, lon, sky::kShadeColour));
    lon += 0.5;
  }
}
BENCHMARK(BM_ShadeCurvedGlobe)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShadeCurvedAzimuthal(benchmark::State& state) {
  // The azimuthal case has a single run, with fast_shading left as the new System sets it.
  auto sys = svga_system("EQAZ", "50", "10", "400,300", "290,290", "", "");
  const sky::ShadingParts parts = PartsOf(*sys);
  double lon = 0;
  for (auto _ : state) {
    sky::clear_day_mask(sys->sky, sys->video, 0);
    benchmark::DoNotOptimize(sky::shade_curved(parts, 17.5, lon, sky::kShadeColour));
    lon += 0.5;
  }
}
BENCHMARK(BM_ShadeCurvedAzimuthal)->Unit(benchmark::kMicrosecond);

}  // namespace
