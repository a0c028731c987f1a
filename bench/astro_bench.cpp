// Cost of one display update's astronomy: the sun and moon series, the sunrise text and
// the panel clock text.

#include <benchmark/benchmark.h>

#include "astro/sun_moon.h"
#include "astro/time_format.h"
#include "settings/display_settings.h"

namespace {

void BM_SunAndMoon(benchmark::State& state) {
  tvl::astro::SunMoon s;
  double t = 730135.5;
  for (auto _ : state) {
    tvl::astro::SunAndMoon(t, true, s);
    benchmark::DoNotOptimize(s);
    t += 1.0 / 86400;
  }
}
BENCHMARK(BM_SunAndMoon);

void BM_SunriseText(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tvl::astro::SunriseText(-0.0145438976515827, 0.5, 10.0, 1.5, 0.9, -0.1));
  }
}
BENCHMARK(BM_SunriseText);

void BM_FormatTime(benchmark::State& state) {
  const tvl::settings::DisplayExtras x;
  const tvl::astro::TimeNames names{x.day_names, x.month_names};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tvl::astro::FormatTime(names, 730135.56, true, true, true, true, true, 7));
  }
}
BENCHMARK(BM_FormatTime);

}  // namespace
