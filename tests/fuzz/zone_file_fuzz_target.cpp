// Fuzz entry for the zone files: the input is read as the text "tvlzones.dat" (its `ZONE`
// lines, cut as the loader cuts them) and, padded or cut to size, as the binary copy
// "tvlzones.bin"; every zone of either table is then asked for its offset, name and daylight
// at instants around its dates, found by name, moved into other years and written back. The bounded
// driver in seed_corpus_test.cpp calls it; with clang it also builds as a libFuzzer target
// (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zones/state.h"
#include "zones/zone_files.h"
#include "zones/zone_table.h"

namespace tvl::zones {

namespace {

long Exercise(State& zones) {
  long sum = 0;
  const double places[] = {13.4, -74.0};
  for (int i = 1; i <= zones.zone_count && i < kZoneTableSize; ++i) {
    const ZoneRecord& z = zones.table[static_cast<size_t>(i)];
    for (double t : {z.daylight_start, z.daylight_end + 0.5}) {
      const double offset = ZoneOffset(z, t, places, 1, 0.5);
      sum += offset == offset ? 1 : 0;
      sum += static_cast<long>(ZoneName(z, t).size()) + DaylightInForce(z, t);
    }
    sum += ZoneOffsetInItsYear(z, 33000.0, 1980, 2030, places, 0, 0) != 0;
    if (i % 16 == 1) sum += FindZone(zones, z.zone_name);
  }
  MoveDaylightDates(zones, 2027, 1980, 2030);
  State again;
  if (!DecodeZoneTable(again, EncodeZoneTable(zones))) return -1;  // its own copy reads back
  return sum;
}

}  // namespace

// Returns a checksum of what was computed; -1 when a table's own binary copy did not read.
long FuzzZoneFiles(std::span<const uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  State from_text;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 255) line.resize(255);
    if (line.size() > 9 && (line[0] | 0x20) == 'z' && (line[1] | 0x20) == 'o' &&
        (line[2] | 0x20) == 'n' && (line[3] | 0x20) == 'e' && line[4] == ' ') {
      DefineZone(from_text, line);
    }
  }
  const long a = Exercise(from_text);
  if (a < 0) return -1;
  std::string bin(text.substr(0, kZoneBinBytes));
  bin.resize(kZoneBinBytes, '\0');
  State from_bin;
  if (!DecodeZoneTable(from_bin, bin)) return -1;
  const long b = Exercise(from_bin);
  return b < 0 ? -1 : a + b;
}

}  // namespace tvl::zones

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (tvl::zones::FuzzZoneFiles({data, size}) < 0) __builtin_trap();
  return 0;
}
#endif
