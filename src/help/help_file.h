#pragma once
// The help file "tervalin.hlp": a 68-byte header, a directory of sections and the sections,
// each a run of lines (a length byte, then the characters). Section 1 holds the titles of
// all sections, its line 1 the identification line; section p + 1 is the text of index page
// p; the rest are topics. Every section but the first ends in a check byte.
//
// The file is checked once per run (CheckHelpFile); HelpLine then reads any line, loading
// the section it lies in and verifying its check byte. The writer (BuildHelpFile) is the
// help compiler's and the tests'.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tvl::help {

struct State;

inline constexpr int kHeaderSize = 68;
inline constexpr int kDirectoryEntrySize = 8;
inline constexpr int kMaxIndexPages = 10;
inline constexpr const char* kHelpFileName = "tervalin.hlp";
inline constexpr const char* kCorruptedLine =
    "*** WARNING *** This section of TERVALIN.HLP corrupted ***";

struct HelpHeader {
  uint16_t sections = 0;                         // N
  uint16_t largest_section = 0;                  // size of the largest section other than section 1
  uint16_t index_pages = 0;                      // G
  std::array<uint16_t, kMaxIndexPages> first{};  // first entry (a section) of page p at [p-1]
  std::array<uint16_t, kMaxIndexPages> last{};
};

struct SectionEntry {
  uint16_t lines = 0;
  uint16_t size = 0;
  uint32_t offset = 0;
};

// The check byte of a section's bytes before it: from 0, add each byte (mod 256) and rotate
// the result left by one bit.
uint8_t CheckByte(std::span<const uint8_t> bytes);

// Checks the help file once: reads the header, the directory and section 1 and compares the
// file's length with the end of section N. Sets `help state` to 1 (missing or bad), 2 (the
// identification line differs from `identification`) or 3 (good). The file stays open
// unless it is bad. Reads `state.image` instead of the file when that is set.
void CheckHelpFile(State& state, const std::string& identification);

// Line k of a section, or an empty line when the section or the line does not exist. A
// section whose check byte does not match reads as one line, kCorruptedLine.
std::string HelpLine(State& state, int section, int k);

// The number of lines of a section as it reads (1 for a corrupted one; 0 when none).
int SectionLineCount(State& state, int section);

// Closes the file; the next section read opens it again.
void CloseHelpFile(State& state);

// What the help compiler writes: the sections (section 1, the titles, first) and the index
// pages with their first and last entries.
struct HelpBook {
  std::vector<std::vector<std::string>> sections;
  int index_pages = 0;
  std::array<uint16_t, kMaxIndexPages> first{};
  std::array<uint16_t, kMaxIndexPages> last{};
};

// The bytes of a help file for `book`. Lines are cut to 255 characters; a section must stay
// below 64 KiB (the compiler checks this before).
std::vector<uint8_t> BuildHelpFile(const HelpBook& book);

}  // namespace tvl::help
