// Fuzz entry for tvllink's cluster input: any byte string goes through the bounded line
// buffer in uneven pieces, and every line through the spot parser; an accepted spot must
// carry only a checked call and frequency and must make a place record of at most 80
// characters. The bounded driver in link_fuzz_test.cpp calls it; with clang it also builds
// as a libFuzzer target (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tvllink/net.h"
#include "tvllink/spot_line.h"
#include "tvllink/spot_overlay.h"

namespace tvl::link {

// The number of spots read; -1 when a promise broke.
long FuzzSpotLines(std::span<const uint8_t> bytes) {
  constexpr size_t kMax = 512;
  LineBuffer buffer(kMax);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  long spots = 0;
  size_t at = 0, piece = 1;
  while (at < text.size()) {
    const std::string_view part = text.substr(at, piece);
    at += part.size();
    piece = piece * 3 % 97 + 1;
    for (const std::string& line : buffer.Append(part)) {
      if (line.size() > kMax) return -1;
      const auto spot = ParseSpotLine(line);
      if (!spot) continue;
      if (!CheckedCall(spot->call) || !CheckedKilohertz(spot->frequency)) return -1;
      const std::string record =
          PlaceLine({90, -180}, spot->call + " " + spot->frequency, BandColour(spot->khz));
      if (record.empty() || record.size() > 80 || record.find(';') != std::string::npos) {
        return -1;
      }
      ++spots;
    }
    if (buffer.Partial().size() > kMax) return -1;
  }
  return spots;
}

}  // namespace tvl::link

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (tvl::link::FuzzSpotLines({data, size}) < 0) __builtin_trap();
  return 0;
}
#endif
