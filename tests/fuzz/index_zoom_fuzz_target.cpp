// Fuzz entry for the map index reader, the zoom table reader and the zoom text reader: any
// byte string is read as "tvlindex.bin" for each display class, as "tvlzoomu.bin" and as
// "tvlzoomu.txt"; an accepted index is then walked in every sort order and searched. The
// bounded driver in index_zoom_fuzz_test.cpp calls it; with clang it also builds as a
// libFuzzer target (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "maps/map_index.h"
#include "maps/zoom.h"
#include "stepmaps/stepmaps.h"

namespace tvl::maps {

// Returns the number of index positions walked; -1 when an accepted index broke one of its
// promises (an entry number outside the table).
long FuzzIndexAndZoom(std::span<const uint8_t> bytes) {
  long walked = 0;
  for (int display_class : {0, 64, 65}) {
    auto index = ParseIndexFile(bytes, display_class);
    if (!index) continue;
    if (index->usable > index->count()) return -1;
    for (int mode = 0; mode < 3; ++mode) {
      int position = ChangeSortMode(*index, mode, 1);
      if (index->usable > 0 && (position < 1 || position > index->usable)) return -1;
      for (int p = 1; p <= index->usable; ++p) {
        const int e = EntryAt(*index, p);
        if (e < 1 || e > index->count()) return -1;
        ++walked;
      }
    }
    for (double lat : {-90.0, 0.0, 51.5, 90.0}) {
      for (double lon : {-180.0, 0.0, 179.9, 400.0}) {
        for (int step : {-1, 0, 1}) {
          const int found = SearchContainingMap(*index, 1, step, lat, lon, step == 1);
          if (found < 0 || found > index->usable) return -1;
        }
      }
    }
  }
  const auto pairs = ParseZoomTable(bytes);
  if (pairs.size() != bytes.size() / 4) return -1;
  walked += ZoomReference(pairs) >= 0 ? 0 : -1;
  const std::string text(bytes.begin(), bytes.end());
  walked += static_cast<long>(stepmaps::ParseZoomText(text, [](int) {}).size() > bytes.size());
  return walked;
}

}  // namespace tvl::maps

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tvl::maps::FuzzIndexAndZoom({data, size});
  return 0;
}
#endif
