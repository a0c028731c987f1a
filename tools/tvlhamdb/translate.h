#pragma once
// Translating a cty.dat country file into a call-prefix database that fits the format's 16-bit
// blocks (2520 entity records, a 64 KB string pool, 16383 equates).
//
// Design: every distinct set of station values (an entity with or without overrides) is one
// "class" with its own entity record, whose pattern is the class key ("Z" and signs that no
// call contains, weight 256) and "*". Prefixes become equates whose template is the key and
// "*", so that the rest of the call follows the key; sorted within each first character so
// that the longest prefix matches first (and, at one length, a literal character before a
// wildcard). Prefixes that repeat what a shorter prefix says are left out, and prefixes of
// one target that differ in one place share a pattern with "#", "@" or "?" there, plus
// literal exceptions for the characters the group lacks.
//
// Two rounds of equates let text be shared: prefix nodes below which the prefixes go on
// alike (the Chinese and Russian blocks) share one table, reached by a first-round equate
// whose template is the table's tag (the first character and a byte no call contains) and
// the rest of the call; the second round finds the class in the table. Exact calls below a
// node that no prefix continues are listed the same way in a table of the node, without the
// node's characters. Other exact calls that change the answer become first-round equates
// placed before the prefixes. Calls with "/" become entity records, since the "/" rules
// accept a record only when its pattern ends in the call's own suffix; a record of a class
// key, "*" and a suffix answers every call of that class with that suffix, which is what
// cty.dat says of most such calls. Those the "/" rules already answer are left out. A direct
// match wins over a key, whose first character is the highest. Each entity also has a record
// under its primary prefix, which names it for the DXCC and WAE lines. Entity 1 is kept for
// the special suffixes MM and AM. When the pool is full, exact calls are dropped: those that
// change only continent, position or offset first, then those that change only zones, then
// those that change the entity, longest first. With a list of calls heard on the air, the
// listed calls among them are kept before all others, and of the rest those of the groups
// (what they change, in which entity) that the list shows on the air most often.

#include <cstddef>
#include <set>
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
  // Of those that change the answer, the ones in the list of active calls, and how many of
  // them are stored.
  int active_needed = 0, active_kept = 0;
  // Exact calls left out, by what they would have changed, and those left out for want of
  // entity records (calls with "/").
  int dropped_entity = 0, dropped_zone = 0, dropped_other = 0, dropped_for_records = 0;
  size_t pool_bytes = 0;
};

struct TranslateOptions {
  // Calls heard on the air (upper case): the exact calls among them are kept before the
  // others when the pool cannot hold them all.
  std::set<std::string> active;
  // The most pool bytes to use; the format allows 0xFFFF.
  size_t pool_limit = 0xFFFF;
};

Translation Translate(const CtyFile& cty, const std::vector<ZoneCandidate>& zones,
                      const TranslateOptions& options = {});

// The calls of a list in the super check partial format (one call a line, "#" starts a
// comment line), upper case.
std::set<std::string> ReadActiveCalls(const std::string& text);

// The DXCC entity of each cty entity (its own index, or for a WAE-only entity the entity whose
// prefixes or exact calls it shares).
std::vector<int> DxccParents(const CtyFile& cty);

}  // namespace tvl::hamdb
