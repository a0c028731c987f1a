// The full refresh of an 800 x 600 world map with `GRID` and 300 labelled places with clocks
// (target: below 5 ms a refresh): map decoding, the overlay's two passes, grid and labels.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/refresh.h"
#include "core/system.h"
#include "maps/map_writer.h"
#include "platform/clock_source.h"
#include "platform/headless_platform.h"
#include "zones/zone_table.h"

namespace {

namespace fs = std::filesystem;

// An SVGA world map with some land, and its overlay: GRID and 300 places spread over the
// globe, every place with a clock.
void WriteFiles() {
  tvl::maps::PlaneImages planes = tvl::maps::BlankPlanes(2);
  for (std::size_t i = 0; i < planes[0].size(); ++i) {
    const bool land = (i / 100 + i % 100) % 37 < 12;
    planes[land ? 1 : 0][i] = 0xFF;
  }
  tvl::maps::MapTrailer t;
  tvl::maps::SetBounds(t, {90, -90, -180, 180});
  t.resolution_tag.set("!3");
  tvl::maps::SetTitle(t, "BENCH");
  tvl::maps::WriteMapFile("Map1.EGA", planes, t);
  std::ofstream f("tvl1.DAT", std::ios::binary);
  f << "GRID\r\nCITY\r\n";
  for (int k = 0; k < 300; ++k) {
    const double lat = -70 + std::fmod(k * 37.0, 140.0);
    const double lon = -175 + std::fmod(k * 61.0, 350.0);
    f << lat << " " << lon << " Place" << k << " ! " << (k % 2 ? "ONE" : "*TWO") << "\r\n";
  }
}

void BM_FullRefreshGridAnd300Places(benchmark::State& state) {
  using namespace std::chrono;
  const fs::path old_dir = fs::current_path();
  char tmpl[] = "/tmp/tvlbench.XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) {
    state.SkipWithError("no scratch directory");
    return;
  }
  fs::current_path(tmpl);
  WriteFiles();
  tvl::platform::ManualClock clock(system_clock::time_point(seconds(946728000)));
  tvl::platform::HeadlessPlatform pc(clock.Source(), {}, nullptr);
  tvl::System sys{pc};
  sys.video.MaxState = tvl::video::kSvga;
  tvl::zones::DefineZone(sys.zones, "ZONE ONE EST -5 EDT -4");
  tvl::zones::DefineZone(sys.zones, "ZONE TWO CET 1 CEST 2");
  sys.core.saved_keyboard_tail = pc.KeyboardTail();
  int labels = 0;
  for (auto _ : state) {
    sys.maps.shown_map = 0;  // a change of map every time: the overlay's commands run
    tvl::core::RefreshScreen(sys);
    labels = sys.overlay.label_table.LabelCount;
  }
  state.counters["labels"] = labels;
  fs::current_path(old_dir);
  fs::remove_all(tmpl);
}
BENCHMARK(BM_FullRefreshGridAnd300Places)->Unit(benchmark::kMillisecond);

}  // namespace
