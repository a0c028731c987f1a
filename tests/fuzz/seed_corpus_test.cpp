// The fuzz targets on their seed corpora (tests/fuzz/corpus/<target>/, what scripts/fuzz
// starts from) and on a bounded number of mutations of them: bit flips, cuts, repeated and
// inserted bytes, lines of one seed spliced into another. The sanitizer build turns any
// overrun into a failure; a target's own checks return a negative value.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "video/state.h"

namespace tvl {
namespace commands {
// Each fuzz entry is declared here by hand. The driver needs only its signature, and Targets()
// adapts the entries that take other arguments or return another type.
int FuzzCommands(std::span<const uint8_t> data);
}
namespace zones {
long FuzzZoneFiles(std::span<const uint8_t> data);
}
namespace platform {
long FuzzInputScript(std::span<const uint8_t> data);
}
namespace overlay {
long FuzzOverlayLines(std::span<const uint8_t> data);
}
namespace hamdb {
long FuzzCtyFile(std::span<const uint8_t> data);
}
namespace maps {
size_t FuzzMapFile(std::span<const uint8_t> file, video::State& frame_buffer);
long FuzzIndexAndZoom(std::span<const uint8_t> bytes);
}  // namespace maps
namespace radio {
size_t FuzzPrefixDatabase(std::span<const uint8_t> file, const std::vector<std::string>& calls);
}
namespace help {
size_t FuzzHelpFile(std::span<const uint8_t> file);
}
namespace commands {
int FuzzTimeEdit(std::span<const uint8_t> bytes);
}
namespace link {
int FuzzWsjtxDatagram(std::span<const uint8_t> bytes);
long FuzzSpotLines(std::span<const uint8_t> bytes);
}  // namespace link

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// One fuzz entry as the driver sees it. name is both the trace label and the directory under
// tests/fuzz/corpus that holds its seeds, and run takes raw bytes and returns a long that must not
// be negative.
struct Target {
  const char* name;
  std::function<long(std::span<const uint8_t>)> run;
  int rounds;  // mutations tried
};

// The list is built once. frame_buffer is a static local, so the map_file lambda can use it
// without a capture and the same buffer serves every run. Results that are not long are cast or
// compared, so one check (not negative) applies to every target.
const std::vector<Target>& Targets() {
  static video::State frame_buffer;
  static const std::vector<Target> targets = {
      {"command", [](auto d) { return static_cast<long>(commands::FuzzCommands(d)); }, 150},
      {"zone_file", zones::FuzzZoneFiles, 600},
      {"input_script", platform::FuzzInputScript, 3000},
      {"overlay", overlay::FuzzOverlayLines, 1500},
      {"cty_file", hamdb::FuzzCtyFile, 3000},
      {"map_file", [](auto d) { return static_cast<long>(maps::FuzzMapFile(d, frame_buffer) > 0); },
       300},
      {"index_zoom", maps::FuzzIndexAndZoom, 1000},
      {"prefix_database",
       [](auto d) {
         // The three calls are fixed, so only the database bytes vary between runs.
         return static_cast<long>(radio::FuzzPrefixDatabase(d, {"K1ABC", "KH6XX/4", "QQ1/MM"}));
       },
       1000},
      {"help_file", [](auto d) { return static_cast<long>(help::FuzzHelpFile(d) >= 0); }, 300},
      {"time_prompt", [](auto d) { return static_cast<long>(commands::FuzzTimeEdit(d)); }, 3000},
      {"wsjtx", [](auto d) { return static_cast<long>(link::FuzzWsjtxDatagram(d)); }, 3000},
      {"spot_line", link::FuzzSpotLines, 1000},
  };
  return targets;
}

// Files are sorted by path because directory order differs between filesystems. The test's
// round-robin and its random draws must meet the seeds in the same order for a failure to
// reproduce. A missing directory makes directory_iterator throw.
std::vector<Bytes> Seeds(const std::string& target) {
  std::vector<Bytes> seeds;
  const fs::path dir = fs::path(TVL_SOURCE_DIR) / "tests/fuzz/corpus" / target;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

// Applies one to three edits in a row. at is 0 on an empty buffer, so the cuts and inserts below
// stay in range there.
void Mutate(Bytes& b, const std::vector<Bytes>& seeds, std::mt19937& random) {
  for (int steps = 1 + static_cast<int>(random() % 3); steps > 0; --steps) {
    const size_t at = b.empty() ? 0 : random() % b.size();
    switch (random() % 6) {
      case 0:
        if (!b.empty()) b[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:
        b.resize(at);
        break;
      case 2:  // a byte repeated many times (long words, long lines)
        // Inserts up to 299 copies of the byte at at, or of 'A' when the buffer is empty.
        b.insert(b.begin() + static_cast<long>(at), random() % 300, b.empty() ? 'A' : b[at]);
        break;
      case 3:  // extreme characters
        if (!b.empty()) {
          const uint8_t extremes[] = {0, '\n', '\r', ' ', '/', '*', '!', '@', ';', 0x7F, 0xFF, '9'};
          b[at] = extremes[random() % std::size(extremes)];
        }
        break;
      case 4: {  // a piece of another seed
        // seeds is never empty here, because the test asserts that before mutating. The piece is 1
        // to 64 bytes, cut at the end of the other seed: starting at 7 in a 10-byte seed gives at
        // most 3.
        const Bytes& other = seeds[random() % seeds.size()];
        if (!other.empty()) {
          const size_t from = random() % other.size();
          const size_t n = std::min<size_t>(other.size() - from, 1 + random() % 64);
          b.insert(b.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                   other.begin() + static_cast<long>(from + n));
        }
        break;
      }
      default:
        // Inserts up to 15 random bytes, all at the same place.
        for (size_t n = random() % 16; n > 0; --n)
          b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
        break;
    }
  }
}

TEST(SeedCorpus, EveryTargetRunsItsSeedsAndTheirMutations) {
  for (const Target& t : Targets()) {
    SCOPED_TRACE(t.name);
    const std::vector<Bytes> seeds = Seeds(t.name);
    ASSERT_FALSE(seeds.empty()) << "no seeds for " << t.name;
    for (const Bytes& s : seeds) ASSERT_GE(t.run(s), 0);
    // The generator is reseeded for each target, so a target's mutations do not depend on how many
    // draws the earlier targets used.
    std::mt19937 random(20261213);
    for (int round = 0; round < t.rounds; ++round) {
      // Seeds are taken in turn: with 3 seeds, round 4 starts from seeds[1].
      Bytes b = seeds[static_cast<size_t>(round) % seeds.size()];
      Mutate(b, seeds, random);
      ASSERT_GE(t.run(b), 0) << "round " << round << ": "
                             << ::testing::PrintToString(std::string(b.begin(), b.end()));
    }
    EXPECT_GE(t.run({}), 0);
  }
}

// The seeds are what they claim to be: read, accepted and used, not rejected at the door.
TEST(SeedCorpus, SeedsAreAccepted) {
  for (const auto& [target, at_least] : std::vector<std::pair<std::string, long>>{
           {"input_script", 10}, {"cty_file", 5}, {"zone_file", 1}, {"overlay", 1}}) {
    // Each name in this list is in Targets(), so the found iterator can be dereferenced.
    const Target& t = *std::find_if(Targets().begin(), Targets().end(),
                                    [&](const Target& x) { return x.name == target; });
    long best = 0;
    for (const Bytes& s : Seeds(target)) best = std::max(best, t.run(s));
    EXPECT_GE(best, at_least) << target;
  }
  // The command seeds: one runs all its lines, one ends with QUIT.
  int ends[3] = {0, 0, 0};
  // The result indexes ends directly, so each command seed must give 0, 1 or 2. The checks below
  // want at least one seed giving 0 and one giving 1.
  for (const Bytes& s : Seeds("command")) ++ends[commands::FuzzCommands(s)];
  EXPECT_GE(ends[0], 1);
  EXPECT_GE(ends[1], 1);
}

}  // namespace
}  // namespace tvl
