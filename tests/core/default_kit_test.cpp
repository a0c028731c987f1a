// The shipped kit: with the command files of data/ and a map of each resolution that
// data/maps.txt lists, every listed map can be shown and the display commands the README
// offers for the prompt end nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/stop.h"
#include "commands/parser.h"
#include "core/system.h"
#include "support/clock_run.h"

namespace tvl::core {
namespace {

using tvl::test::ClockRun;
using tvl::test::UtcInstant;

struct ListedMap {
  unsigned number;
  int resolution;  // 0 EGA, 1 VGA, 2 SVGA
};

std::vector<ListedMap> MapsTxt() {
  std::ifstream in(std::string(TVL_SOURCE_DIR) + "/data/maps.txt");
  std::vector<ListedMap> maps;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    unsigned number = 0;
    std::string resolution;
    if (line.empty() || line[0] == '#' || !(words >> number >> resolution)) continue;
    maps.push_back({number, resolution == "EGA" ? 0 : resolution == "VGA" ? 1 : 2});
  }
  return maps;
}

std::vector<std::string> Lines(const std::string& data_file) {
  std::ifstream in(std::string(TVL_SOURCE_DIR) + "/data/" + data_file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DefaultKit, EveryListedMapCanBeShown) {
  const std::vector<ListedMap> maps = MapsTxt();
  ASSERT_GE(maps.size(), 3u);
  ClockRun run(UtcInstant(2026, 6, 10, 9, 0));
  // The kit builds the prefix database from the country file; this directory has none, so
  // the line that loads it is left out.
  std::vector<std::string> settings = Lines("tervalin.dat");
  std::erase_if(settings, [](const std::string& l) { return l.rfind("HAMDB", 0) == 0; });
  run.WriteFile("tervalin.dat", settings);
  run.WriteFile("tlconfig.dat", Lines("tlconfig.dat"));
  for (const ListedMap& m : maps)
    run.WriteMap(m.number, tvl::test::PlainMapBytes(tvl::test::WorldSpec(m.resolution)));
  run.Start({});
  run.Passes(1);
  System& sys = run.sys();
  for (const ListedMap& m : maps) {
    try {
      commands::ExecuteLine(sys, "MAP" + std::to_string(m.number), true);
      sys.core.screen_current = false;
      run.Passes(1);
    } catch (const base::StopSignal& stop) {
      ADD_FAILURE() << "MAP" << m.number << " ends the program with error " << stop.code;
      continue;
    }
    EXPECT_EQ(sys.maps.shown_map, static_cast<int>(m.number));
  }
  // The class commands, typed again, keep the kit's class.
  for (const char* line : {"SVGA", "VGA"}) {
    EXPECT_NO_THROW(commands::ExecuteLine(sys, line, true)) << line;
    sys.maps.current_map = 3;
    sys.core.screen_current = false;
    EXPECT_NO_THROW(run.Passes(1)) << line;
  }
}

}  // namespace
}  // namespace tvl::core
