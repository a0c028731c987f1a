// The toolbar: saving the band, decoding the three planes of the pictures and putting the
// band back, as the main loop does each time the pointer enters and leaves the screen.

#include <benchmark/benchmark.h>

#include "maps/state.h"
#include "maps/toolbar.h"
#include "video/display.h"
#include "video/state.h"

namespace {

void BM_ShowAndHideToolbar(benchmark::State& state) {
  tvl::video::State v;
  v.MaxState = tvl::video::kSvga;
  tvl::video::SetDisplayState(v, static_cast<int>(state.range(0)));
  tvl::maps::State m;
  tvl::maps::ToolbarRequest r;
  r.time_changed = true;
  r.countries_shown = true;
  for (auto _ : state) {
    tvl::maps::ShowToolbar(v, m, r);
    tvl::maps::HideToolbar(v, m);
    benchmark::DoNotOptimize(v.planes[0].data());
  }
}
BENCHMARK(BM_ShowAndHideToolbar)->Arg(tvl::video::kVga)->Arg(tvl::video::kSvga);

}  // namespace
