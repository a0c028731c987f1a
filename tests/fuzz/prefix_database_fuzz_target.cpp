// Fuzz entry for the call-prefix database: any byte string goes through decoding, and a
// decoded database through every pool reference of its records and lookups of the given
// calls (plain search, equates, the full lookup with its "/" rules). The bounded driver in
// prefix_database_fuzz_test.cpp calls it; with clang it also builds as a libFuzzer target
// (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "radio/prefix_database.h"

namespace tvl::radio {

size_t FuzzPrefixDatabase(std::span<const uint8_t> file, const std::vector<std::string>& calls) {
  PrefixDatabase db;
  if (!DecodePrefixDatabase(file, db)) return 1;
  size_t sum = db.entities.size() + db.equates.size() + db.suffixes.size();
  for (const EntityRecord& e : db.entities) {
    for (uint16_t ref :
         {e.pattern, e.zone, e.cq, e.itu, e.continent, e.dxcc, e.area, e.mark, e.wae})
      sum += PoolString(db, ref).size();
  }
  for (const EquateRecord& e : db.equates)
    sum += PoolString(db, e.pattern).size() + PoolString(db, e.replacement).size();
  for (const std::string& call : calls) {
    sum += static_cast<size_t>(FindEntity(db, call).count);
    sum += static_cast<size_t>(ResolveCall(db, call));
    const int n = LookUpCall(db, call);
    if (const EntityRecord* e = Entity(db, n)) sum += PoolString(db, e->area).size();
  }
  return sum;
}

}  // namespace tvl::radio

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> calls = {"K1ABC", "KH6XX/4", "QQ1QQ/MM", "A/B/C",
                                                 "9M2/PG5M"};
  tvl::radio::FuzzPrefixDatabase(std::span<const uint8_t>(data, size), calls);
  return 0;
}
#endif
