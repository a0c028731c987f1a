#pragma once
// The call-prefix database and the call-sign lookup. A database file holds a string pool,
// entity records (a prefix pattern and the station data), equates that rewrite a call before
// the search and a table of special suffixes. Patterns use "#" (a digit), "@" (a letter),
// "?" (a letter or digit) and "*" (any text); the lookup tries the call as given and as the
// equates rewrite it, and settles calls with "/" by the rules of LookUpCall.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvl::radio {

inline constexpr uint16_t kDatabaseMagic = 1234;
inline constexpr int kEntityRecordSize = 26;
inline constexpr int kEquateRecordSize = 4;
inline constexpr int kSuffixRecordSize = 4;
inline constexpr int kHeaderSize = 10;
inline constexpr size_t kMatchLength = 29;  // characters of a call or pool string used
inline constexpr int kBadDatabase = 55;     // "Invalid HAM data base format"

struct EntityRecord {
  uint16_t pattern = 0;  // pool references, 1-based; 0 = the empty string
  float latitude_deg = 0;
  float longitude_deg = 0;  // east positive
  uint16_t zone = 0;        // the name of a zone of the zone table
  uint16_t cq = 0;
  uint16_t itu = 0;
  uint16_t continent = 0;
  uint16_t dxcc = 0;  // a prefix, looked up again to name the DXCC entity
  uint16_t area = 0;  // the entity's name
  uint16_t mark = 0;
  uint16_t wae = 0;  // a prefix, looked up again like the DXCC prefix
};

struct EquateRecord {
  uint16_t pattern = 0;
  uint16_t replacement = 0;  // the template the captures are put into
};

struct SuffixRecord {
  uint16_t suffix = 0;  // the text after "/" in a call
  uint16_t area = 0;
};

// First-character index: entry k (48 "0" .. 91 "[") is the number of the first record whose
// pattern begins with a character >= k, or the record count; entry 92 is the record count.
using FirstCharacterIndex = std::array<uint16_t, 93>;

struct PrefixDatabase {
  bool loaded = false;
  std::vector<uint8_t> pool;
  std::vector<EntityRecord> entities;  // entity n is entities[n - 1]
  std::vector<EquateRecord> equates;
  std::vector<SuffixRecord> suffixes;
  FirstCharacterIndex entity_index{};
  FirstCharacterIndex equate_index{};
};

// What a pattern match captured: the characters of "#", "@" and "?" and the texts of "*".
struct Captures {
  std::string digits, letters, alphanumerics;
  std::vector<std::string> texts;
};

// Whole-string match of `text` (upper-cased first) against `pattern`, with the captures.
bool MatchPattern(std::string_view pattern, std::string_view text, Captures* captures = nullptr);

// The weight sum that, with the first character, ranks patterns by specificity.
int PatternWeight(std::string_view pattern);
// Is `x` preferred to `y`: a lower first character, or the same one and a higher weight.
bool PatternPreferred(std::string_view x, std::string_view y);

// Decodes a whole database file into `db` and builds the indexes. Returns false when the
// magic is wrong or the size is not exactly that of the header and the four blocks.
bool DecodePrefixDatabase(std::span<const uint8_t> file, PrefixDatabase& db);

// The `HAMDB` command: loads the file once (later calls do nothing). Stops the program with
// error 55 for a wrong magic or size, with 2 for a missing file, 100 for a short header.
void LoadPrefixDatabase(PrefixDatabase& db, const std::string& file_name);

// The string at a pool reference: "" for 0 or a reference past the pool; at most 29
// characters.
std::string PoolString(const PrefixDatabase& db, uint16_t reference);

struct FoundEntity {
  int entity = 0;  // the first matching record, 0 = none
  int count = 0;   // how many records match
};
// Plain search of the entity records of the string's first character.
FoundEntity FindEntity(const PrefixDatabase& db, std::string_view text);

// The search with up to two rounds of equates.
int ResolveCall(const PrefixDatabase& db, std::string_view call);

// The full lookup with the "/" rules. A special suffix gives entity 1, whose area becomes the
// suffix record's area (the database changes).
int LookUpCall(PrefixDatabase& db, std::string_view call);

// The record of entity `n` (1-based); nullptr for 0 or a number past the table.
const EntityRecord* Entity(const PrefixDatabase& db, int n);

}  // namespace tvl::radio
