// Cost of one display update at 800x600 on a rectangular world map: clock, sun and moon,
// shading into the day mask, symbols, the full panel with moon lines. Goal: below 2 ms.

#include <benchmark/benchmark.h>

#include <chrono>

#include "core/loop_steps.h"
#include "core/system.h"
#include "platform/clock_source.h"
#include "platform/headless_platform.h"
#include "projection/setup_projection.h"
#include "sky/display_update.h"
#include "video/display.h"

namespace {

void BM_DisplayUpdateSvga(benchmark::State& state) {
  using namespace std::chrono;
  tvl::platform::ManualClock clock(
      system_clock::time_point(seconds(946728000)));  // 2000-01-01 12:00 UT
  tvl::platform::HeadlessPlatform pc(clock.Source(), {}, nullptr);
  tvl::System sys{pc};
  sys.video.MaxState = tvl::video::kSvga;
  tvl::video::SetDisplayState(sys.video, tvl::video::kSvga);
  sys.proj.current =
      tvl::projection::SetupProjection(tvl::projection::ProjectionParameters{}, 2, 2);
  sys.commands.working.moon_mode = 3;
  sys.commands.working.panel_mode = 4;
  sys.core.saved_keyboard_tail = pc.KeyboardTail();
  const tvl::sky::UpdateDriver driver = tvl::core::DisplayUpdateDriver(sys);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvl::sky::display_update(sys, driver));
    clock.Advance(1000000);  // a second later: the sun symbol moves now and then
  }
}
BENCHMARK(BM_DisplayUpdateSvga)->Unit(benchmark::kMillisecond);

}  // namespace
