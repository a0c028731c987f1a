// The map index: building it for 200 map files (directory scan, one trailer read per file,
// the orders), checking an existing index against the directory, and the zoom-in search.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "maps/map_index.h"
#include "maps/map_trailer.h"
#include "maps/zoom.h"

namespace {

using tvl::maps::MapIndex;

// A directory of `count` small map files (a first record and a trailer each) with regional
// maps of assorted sizes all over the world.
std::filesystem::path MakeMaps(int count) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tvl_index_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (int n = 1; n <= count; ++n) {
    tvl::maps::MapTrailer t;
    const double size = n == 1 ? 180 : 5 + (n * 37) % 60;
    const double lat = n == 1 ? 0 : -60 + (n * 53) % 120;
    const double lon = n == 1 ? 0 : -170 + (n * 97) % 340;
    tvl::maps::SetBounds(t, {lat + size / 2, lat - size / 2, lon - size, lon + size});
    tvl::maps::SetTitle(t, "Map " + std::to_string(n));
    t.resolution_tag.set(n % 3 == 0 ? "!2" : "!0");
    std::array<uint8_t, 128> first{};
    const auto trailer = tvl::maps::SerializeTrailer(t);
    std::ofstream out(dir / ("Map" + std::to_string(n) + ".EGA"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(first.data()), first.size());
    out.write(reinterpret_cast<const char*>(trailer.data()), trailer.size());
  }
  return dir;
}

void BM_BuildIndex200(benchmark::State& state) {
  const auto dir = MakeMaps(200);
  for (auto _ : state) {
    MapIndex index;
    index.display_class = 64;
    const auto maps = tvl::maps::ScanMapDirectory(dir.string());
    if (!tvl::maps::BuildIndex(index, maps)) state.SkipWithError("map file unreadable");
    benchmark::DoNotOptimize(tvl::maps::SerializeIndex(index));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildIndex200)->Unit(benchmark::kMillisecond);

void BM_CheckIndex200(benchmark::State& state) {
  const auto dir = MakeMaps(200);
  MapIndex index;
  index.display_class = 64;
  tvl::maps::BuildIndex(index, tvl::maps::ScanMapDirectory(dir.string()));
  const auto bytes = tvl::maps::SerializeIndex(index);
  for (auto _ : state) {
    const auto read = tvl::maps::ParseIndexFile(bytes, 64);
    const auto maps = tvl::maps::ScanMapDirectory(dir.string());
    benchmark::DoNotOptimize(read && tvl::maps::IndexMatchesDirectory(*read, maps));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CheckIndex200)->Unit(benchmark::kMillisecond);

void BM_ZoomInSearch200(benchmark::State& state) {
  const auto dir = MakeMaps(200);
  MapIndex index;
  index.display_class = 64;
  tvl::maps::BuildIndex(index, tvl::maps::ScanMapDirectory(dir.string()));
  std::filesystem::remove_all(dir);
  int k = 0;
  for (auto _ : state) {
    // Points spread over the globe; many fall only in the world map (a full search).
    const double lat = -80 + (k * 7) % 160, lon = -179 + (k * 13) % 358;
    benchmark::DoNotOptimize(tvl::maps::SearchContainingMap(index, 1, 0, lat, lon, false));
    ++k;
  }
}
BENCHMARK(BM_ZoomInSearch200);

}  // namespace
