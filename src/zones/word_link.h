#pragma once
// INTERIM: the word splitter the zone code needs, replaced by the command parser's
// `SplitWords` as soon as that is available; until then it follows the same rules
// (blanks, "/" and ":" separate words; each word remembers the character before it).

#include <array>
#include <string>
#include <string_view>

namespace tvl::zones::words {

struct WordTable {
  std::array<std::string, 21> word;  // 1..20 used
  std::array<char, 21> before{};     // the character that stood just before each word
};

WordTable SplitWords(std::string_view line);

}  // namespace tvl::zones::words
