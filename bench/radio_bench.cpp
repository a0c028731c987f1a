// The call-prefix database: loading a database made from the country file of the
// hamradio-files package, and lookups per second over the real calls it lists (its exact
// calls and a call made from each prefix). Skipped when the package is not installed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "radio/prefix_database.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kCty = "/usr/share/hamradio-files/cty.dat";

// The database built by the tool from the installed country file, once per run.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    const fs::path file = fs::temp_directory_path() / "tvl_bench_tvlham.bin";
    const std::string tool = std::string(TVL_BINARY_DIR) + "/tools/tvlhamdb";
    const std::string command =
        tool + " --quiet --out " + file.string() + " " + kCty + " 2>/dev/null";
    if (!fs::exists(kCty) || std::system(command.c_str()) != 0) return std::string();
    return file.string();
  }();
  return path;
}

// Every exact call of the country file and a call from every prefix: each entity is eight
// fields ended by ":" and a list of entries ended by ";".
std::vector<std::string> Calls() {
  std::ifstream in(kCty);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> calls;
  std::string entity;
  while (std::getline(text, entity, ';')) {
    size_t list = 0;
    for (int colons = 0; colons < 8 && list != std::string::npos; ++colons)
      list = entity.find(':', list == 0 ? 0 : list + 1);
    if (list == std::string::npos) continue;
    std::stringstream entries(entity.substr(list + 1));
    std::string token;
    while (std::getline(entries, token, ',')) {
      std::string call;
      for (char c : token) {
        if (c == '(' || c == '[' || c == '<' || c == '{' || c == '~') break;
        if (c != ' ' && c != '\n' && c != '\r' && c != '=') call += c;
      }
      if (!call.empty())
        calls.push_back(token.find('=') != std::string::npos ? call : call + "1AB");
    }
  }
  return calls;
}

void BM_LoadPrefixDatabase(benchmark::State& state) {
  if (DatabaseFile().empty()) {
    state.SkipWithError("no cty.dat or tvlhamdb");
    return;
  }
  for (auto _ : state) {
    tvl::radio::PrefixDatabase db;
    tvl::radio::LoadPrefixDatabase(db, DatabaseFile());
    benchmark::DoNotOptimize(db.entities.data());
  }
}
BENCHMARK(BM_LoadPrefixDatabase)->Unit(benchmark::kMillisecond);

void BM_LookUpCalls(benchmark::State& state) {
  if (DatabaseFile().empty()) {
    state.SkipWithError("no cty.dat or tvlhamdb");
    return;
  }
  tvl::radio::PrefixDatabase db;
  tvl::radio::LoadPrefixDatabase(db, DatabaseFile());
  const std::vector<std::string> calls = Calls();
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvl::radio::LookUpCall(db, calls[n]));
    if (++n == calls.size()) n = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_LookUpCalls);

}  // namespace
