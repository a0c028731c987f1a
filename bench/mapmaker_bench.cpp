// The map maker's speed: the whole default map set (data/maps.txt) from the Natural Earth
// outlines on two threads, outlines read afresh each time as tvlmaps does (goal: under 20 s
// on two cores), and one azimuthal-equidistant map of a station, outlines included (goal:
// under 2 s). Needs the npm package world-atlas in build/npm (scripts/setup installs it).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "maps/maker/map_definition.h"
#include "maps/maker/map_maker.h"

namespace {

using namespace tvl::maps::maker;

const std::string kAtlas = std::string(TVL_SOURCE_DIR) + "/build/npm/node_modules/world-atlas";

bool AtlasMissing(benchmark::State& state) {
  if (std::filesystem::exists(kAtlas + "/land-50m.json")) return false;
  state.SkipWithError("world-atlas is not installed in build/npm (run scripts/setup)");
  return true;
}

void BM_DefaultMapSet(benchmark::State& state) {
  if (AtlasMissing(state)) return;
  std::ifstream in(std::string(TVL_SOURCE_DIR) + "/data/maps.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  const std::vector<MapDefinition> definitions = ParseMapList(text.str(), errors);
  for (auto _ : state) {
    OutlineLibrary library(kAtlas);
    size_t bytes = 0;
    MakeMaps(definitions, library, 2, [&](const MapDefinition&, MadeMap& made, double) {
      if (!made.ok) state.SkipWithError(made.error.c_str());
      bytes += made.file.size();
    });
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["maps"] = static_cast<double>(definitions.size());
}
BENCHMARK(BM_DefaultMapSet)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_StationAzimuthalMap(benchmark::State& state) {
  if (AtlasMissing(state)) return;
  MapDefinition definition;
  definition.number = 50;
  definition.kind = MapKind::kEquiAzimuthal;
  definition.centre_lat = 40.71;
  definition.centre_lon = -74.01;
  for (auto _ : state) {
    OutlineLibrary library(kAtlas);
    MadeMap made = MakeMap(definition, library);
    if (!made.ok) state.SkipWithError(made.error.c_str());
    benchmark::DoNotOptimize(made.file.data());
  }
}
BENCHMARK(BM_StationAzimuthalMap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
