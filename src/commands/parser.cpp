// Parse runs in stages: cut the comment off the line, build the six-character upper-case key,
// walk the keyword table from the key's first-letter entry to the first keyword that is a
// prefix of the key, refuse `CSET` while a map's own colour set is in force, check the number
// written after `F`, `T` and `U`, then run the code's handler and store the code.

#include "commands/parser.h"

#include <algorithm>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "commands/keyword_table.h"
#include "core/system.h"

namespace tvl::commands {
namespace {

constexpr uint8_t kCodeCset = KeywordCode("CSET");
constexpr uint8_t kCodeFast = KeywordCode("F");
constexpr uint8_t kCodeTime = KeywordCode("T");
constexpr uint8_t kCodeUpdate = KeywordCode("U");

char UpperCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

KeywordEntry MakeKey(std::string_view line) {
  KeywordEntry key;
  key.fill(' ');
  for (std::size_t i = 0; i < key.size() && i < line.size(); ++i) key[i] = UpperCase(line[i]);
  return key;
}

// True when the entry's keyword is a prefix of the key: from the second character on, a
// blank in the entry ends the comparison with a match.
bool EntryMatches(const KeywordEntry& entry, const KeywordEntry& key) {
  for (std::size_t i = 1; i < entry.size(); ++i) {
    if (entry[i] == ' ') return true;
    if (entry[i] != key[i]) return false;
  }
  return true;
}

uint8_t LookUp(const KeywordEntry& key) {
  if (key[0] < kFirstIndexedChar || key[0] > kLastIndexedChar) return kCodeUnknown;
  for (std::size_t code = kFirstLetterIndex[static_cast<std::size_t>(key[0] - kFirstIndexedChar)];
       code < kKeywordTable.size(); ++code) {
    const KeywordEntry& entry = kKeywordTable[code];
    if (entry[0] != key[0]) return kCodeUnknown;
    if (EntryMatches(entry, key)) return static_cast<uint8_t>(code);
  }
  return kCodeUnknown;
}

bool IsSuffixCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The number right after the keyword of `F`, `T` and `U`: only "-", "." and digits, and a
// valid real number. Trailing blanks are removed from the line first.
bool CheckNumericSuffix(System& sys, uint8_t code) {
  std::string& line = sys.commands.buffer;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::string_view text(line);
  text.remove_prefix(std::min(text.size(), static_cast<std::size_t>(KeywordLength(code))));
  if (!std::all_of(text.begin(), text.end(), IsSuffixCharacter)) return false;
  std::optional<double> value = ParseReal(text);
  if (!value) return false;
  sys.commands.suffix_number = *value;
  return true;
}

}  // namespace

uint8_t Parse(System& sys, bool execute) {
  std::string& line = sys.commands.buffer;
  if (line.size() > State::kBufferLength) line.resize(State::kBufferLength);
  if (std::size_t brace = line.find('{'); brace != std::string::npos) line.resize(brace);

  uint8_t code = line.empty() ? kCodeEmptyLine : LookUp(MakeKey(line));
  if (code == kCodeCset && sys.maps.colour_set_in_force) code = kCodeUnknown;
  if (execute && (code == kCodeFast || code == kCodeTime || code == kCodeUpdate) &&
      !CheckNumericSuffix(sys, code)) {
    code = kCodeUnknown;
  }
  if (execute && code >= kFirstKeywordCode) {
    if (Handler handler = Dispatch()[code]) {
      sys.commands.rejected = false;
      sys.commands.report_empty = false;
      handler(sys);
      if (sys.commands.rejected) code = kCodeUnknown;
      if (sys.commands.report_empty) code = kCodeEmptyLine;
      sys.commands.rejected = false;
      sys.commands.report_empty = false;
    }
  }
  sys.commands.result.code = code;
  return code;
}

uint8_t ExecuteLine(System& sys, std::string_view line, bool execute) {
  sys.commands.buffer.assign(line.substr(0, State::kBufferLength));
  return Parse(sys, execute);
}

}  // namespace tvl::commands
