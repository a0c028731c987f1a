// Fuzz entry for the country-file reader of tvlhamdb (cty.dat): any text is read; an
// accepted file's entries must point at its entities. The bounded driver in
// seed_corpus_test.cpp calls it; with clang it also builds as a libFuzzer target
// (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tvlhamdb/cty_file.h"

namespace tvl::hamdb {

// Returns the number of entries read (0 for a rejected file); -1 when an accepted file broke
// a promise (an entry of no entity, a rejection without a line).
long FuzzCtyFile(std::span<const uint8_t> data) {
  CtyError error;
  const auto file =
      ReadCtyFile(std::string(reinterpret_cast<const char*>(data.data()), data.size()), error);
  if (!file) return error.line >= 0 && !error.message.empty() ? 0 : -1;
  for (const CtyEntry& e : file->entries) {
    if (e.station.entity < 0 || static_cast<size_t>(e.station.entity) >= file->entities.size())
      return -1;
  }
  return static_cast<long>(file->entries.size());
}

}  // namespace tvl::hamdb

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (tvl::hamdb::FuzzCtyFile({data, size}) < 0) __builtin_trap();
  return 0;
}
#endif
