#pragma once
// The keyword table of the command language: 144 six-character entries indexed by command
// code, and the first-letter index that says where the walk for a line's first character
// starts. Entry 0 is six zero bytes, entry 1 (the empty line) holds no keyword, entries 2 to
// 142 are the keywords, upper case and padded with blanks, and entry 143 is six blanks that
// end the table. The order matters: a line matches the first entry whose keyword is a prefix
// of the line's first six characters, so longer keywords stand before shorter ones with the
// same start (`MAPCEN` before `MAP`, `TEXTBG` and `TEXT` before `T`).

#include <array>
#include <cstdint>
#include <string_view>

namespace tvl::commands {

inline constexpr int kKeywordLength = 6;
inline constexpr int kKeywordTableSize = 144;
inline constexpr uint8_t kCodeUnknown = 0;    // not a command
inline constexpr uint8_t kCodeEmptyLine = 1;  // the line was empty
inline constexpr uint8_t kFirstKeywordCode = 2;
inline constexpr uint8_t kLastKeywordCode = 142;

// The keywords of codes 2 to 142, in table order.
inline constexpr std::array<std::string_view, kLastKeywordCode - kFirstKeywordCode + 1>
    kKeywordNames = {
        "387",    "?",      "BLANK",  "CITY",   "CLINE",  "CLOCK",  "CNLINK", "COL",    "CON",
        "COUNTR", "CSET",   "CALL",   "DARK",   "DATAF",  "DATECH", "DEBUG",  "DRAWA",  "DRAWC",
        "DRAWFC", "DRAWL",  "DST",    "EGA",    "ELE",    "ECOLOR", "EMOUSE", "EQUI",   "EXEC",
        "EXTERN", "FAST",   "FCOLOR", "FMOUSE", "FONT-E", "FONT-M", "FONT-S", "FONT-T", "FONTLO",
        "FONT-X", "FORCEM", "FLICK",  "FULL",   "F",      "GLINC",  "GLSPE",  "GRID",   "HAMDB",
        "HAM",    "HALT",   "HELP",   "HIDECH", "HIDELL", "HIDEMN", "HOTMOU", "HTA",    "HTS",
        "I",      "LIGHT",  "LINE",   "LLCO",   "MAINMA", "MAPCEN", "MAP",    "MARKLI", "MARK",
        "MCOLOR", "MODE",   "MOON",   "MOUSER", "MOUSES", "MOUSEX", "NAUTIC", "NOBLIN", "NOCITY",
        "NOCON",  "NOCOPY", "NODAY",  "NODISP", "NOFILL", "NOFLAS", "NOGRID", "NOHAM",  "NOHT",
        "NOLINE", "NOMAP",  "NOMARK", "NOMON",  "NONE",   "NORAM",  "NORM",   "NOSCR",  "NOSEC",
        "NOVMS",  "PAL",    "PCZONE", "PLOT",   "POSMN",  "PS2BUG", "QUIET",  "QUIT",   "REM",
        "REV",    "RANDOM", "REPEAT", "R",      "SCREEN", "SCRIPT", "SHOWCH", "SHOWDA", "SHOWLL",
        "SHOWMN", "SHOWMO", "SHOWSE", "SHOWSV", "SHOWVG", "SHOWZO", "SLOW",   "SOUND",  "SPIXEL",
        "STATUT", "SUNA",   "SUNL",   "SUN",    "SVGA",   "TEXTBG", "TEXT",   "TIMEB",  "TIME",
        "TLINC",  "TLMASK", "TLSPE",  "TWIL",   "T",      "USERAM", "U",      "VGA",    "V",
        "WCGLOB", "YEAR2",  "YEAR4",  "ZONE",   "ZOOMBU", "ZOOMST",
};

using KeywordEntry = std::array<char, kKeywordLength>;

constexpr std::array<KeywordEntry, kKeywordTableSize> MakeKeywordTable() {
  std::array<KeywordEntry, kKeywordTableSize> table{};  // entries 0 and 1: zero bytes
  for (std::size_t k = 0; k < kKeywordNames.size(); ++k) {
    KeywordEntry& entry = table[k + kFirstKeywordCode];
    entry.fill(' ');
    for (std::size_t i = 0; i < kKeywordNames[k].size() && i < entry.size(); ++i) {
      entry[i] = kKeywordNames[k][i];
    }
  }
  table[kKeywordTableSize - 1].fill(' ');
  return table;
}

inline constexpr std::array<KeywordEntry, kKeywordTableSize> kKeywordTable = MakeKeywordTable();

// One byte per character from "0" to "Z": the code of the first entry that begins with that
// character, or 0 when none does.
inline constexpr char kFirstIndexedChar = '0';
inline constexpr char kLastIndexedChar = 'Z';
using FirstLetterIndex = std::array<uint8_t, kLastIndexedChar - kFirstIndexedChar + 1>;

constexpr FirstLetterIndex MakeFirstLetterIndex() {
  FirstLetterIndex index{};
  for (int code = kLastKeywordCode; code >= kFirstKeywordCode; --code) {
    index[static_cast<std::size_t>(kKeywordTable[code][0] - kFirstIndexedChar)] =
        static_cast<uint8_t>(code);
  }
  return index;
}

inline constexpr FirstLetterIndex kFirstLetterIndex = MakeFirstLetterIndex();

// The code of a keyword given by its trimmed text, checked while compiling: a misspelt name
// does not build. Handlers are registered under KeywordCode("NORM") and the like.
consteval uint8_t KeywordCode(std::string_view keyword) {
  for (std::size_t k = 0; k < kKeywordNames.size(); ++k) {
    if (kKeywordNames[k] == keyword) return static_cast<uint8_t>(k + kFirstKeywordCode);
  }
  throw "not a keyword";  // not a constant expression: compilation fails
}

// The length of the keyword of `code` (the position of its last non-blank character).
constexpr int KeywordLength(uint8_t code) {
  if (code < kFirstKeywordCode || code > kLastKeywordCode) return 0;
  return static_cast<int>(kKeywordNames[code - kFirstKeywordCode].size());
}

}  // namespace tvl::commands
