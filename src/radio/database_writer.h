#pragma once
// Building a call-prefix database file: records hold their texts as strings; encoding lays
// the texts out in one pool (a text that is the end of another shares its bytes) and writes
// the header and the three tables in the order given.

#include <cstdint>
#include <string>
#include <vector>

namespace tvl::radio {

struct EntityText {
  std::string pattern;
  float latitude_deg = 0, longitude_deg = 0;  // north and east positive
  std::string zone, cq, itu, continent, dxcc, area, mark, wae;
};
struct EquateText {
  std::string pattern, replacement;
};
struct SuffixText {
  std::string suffix, area;
};

struct DatabaseTexts {
  std::vector<EntityText> entities;
  std::vector<EquateText> equates;
  std::vector<SuffixText> suffixes;
};

// The pool bytes the texts need once shared (without encoding the records).
size_t PoolSize(const DatabaseTexts& texts);

// The file bytes; empty when a block would exceed its 16-bit size.
std::vector<uint8_t> EncodeDatabase(const DatabaseTexts& texts);

}  // namespace tvl::radio
