#pragma once
// Translating a cty.dat country file into a call-prefix database that fits the format's 16-bit
// blocks (2520 entity records, a 64 KB string pool, 16383 equates).
//
// Design: every distinct set of station values (an entity with or without overrides) is one
// "class" with its own entity record, reached through a key pattern that no call can match
// ("Z" and two signs, weight 256). Prefixes become equates whose template is the class key,
// sorted within each first character so that the longest prefix matches first (and, at one
// length, a literal character before a wildcard); prefixes that repeat what a shorter prefix
// says are left out, and prefixes of one class that differ in one place share a pattern with
// "#", "@" or "?" there, plus literal exceptions for the characters the group lacks. Exact
// calls that change the answer become equates placed before the prefixes (calls with "/"
// become entity records, since the "/" rules accept them only when the pattern found ends in
// the call's own suffix; those the "/" rules already answer are left out); a direct match
// wins over a key, whose first character is the highest. Each entity also has a record under
// its primary prefix, which names it for the DXCC and WAE lines. Entity 1 is kept for the
// special suffixes MM and AM. When the pool is full, exact calls are dropped: those that
// change only continent, position or offset first, then those that change only zones, then
// those that change the entity, longest first.

#include <string>
#include <vector>

#include "cty_file.h"
#include "radio/database_writer.h"
#include "zone_fit.h"

namespace tvl::hamdb {

struct Translation {
  radio::DatabaseTexts texts;
  int classes = 0;
  int prefixes = 0, prefixes_redundant = 0, prefixes_merged = 0, prefix_patterns = 0;
  // Tables shared by prefix nodes that continue alike, and the nodes that use them.
  int shared_tables = 0, shared_nodes = 0, shared_patterns = 0;
  // Nodes whose exact calls are listed in a table of their own, without the node's characters.
  int buckets = 0;
  // Records that answer the calls of a class with one suffix ("/P").
  int suffix_records = 0;
  int exact_calls = 0, exact_needed = 0, exact_kept = 0;
  // Exact calls left out, by what they would have changed, and those left out for want of
  // entity records (calls with "/").
  int dropped_entity = 0, dropped_zone = 0, dropped_other = 0, dropped_for_records = 0;
  size_t pool_bytes = 0;
};

Translation Translate(const CtyFile& cty, const std::vector<ZoneCandidate>& zones);

// The DXCC entity of each cty entity (its own index, or for a WAE-only entity the entity whose
// prefixes or exact calls it shares).
std::vector<int> DxccParents(const CtyFile& cty);

}  // namespace tvl::hamdb
