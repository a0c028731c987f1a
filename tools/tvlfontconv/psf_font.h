#pragma once
// PC screen fonts (PSF versions 1 and 2) with their Unicode tables, and the choice of the
// 256 glyphs of code page 437 from them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tvl::fontconv {

struct PsfFont {
  int width = 0, height = 0;
  int bytes_per_row = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // height * bytes_per_row bytes each
  std::map<char32_t, int> glyph_of;          // Unicode character -> glyph (first listed wins)
  bool has_unicode_table = false;
};

// Parses a font from its (uncompressed) bytes; false with a message on any fault.
bool ParsePsf(const std::vector<uint8_t>& bytes, PsfFont& font, std::string& error);

// Reads a file, gunzipping it when it is compressed; false with a message on any fault.
bool ReadMaybeGzip(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// A font without a Unicode table holds its glyphs in the order of a DOS code page: 437 (the
// default), 850 or 865. Gives the font the table of that code page; false for another page.
bool AssignCodePage(PsfFont& font, int code_page);

// The 256 glyphs of code page 437 in byte order, `height` bytes each, one byte per row
// (leftmost pixel in the most significant bit). Characters the font lacks stay blank.
std::vector<uint8_t> Cp437Glyphs(const PsfFont& font);
// The same from several fonts of one height: each character from the first font that has
// it, so that later fonts fill what earlier ones lack.
std::vector<uint8_t> Cp437Glyphs(const std::vector<PsfFont>& fonts);

}  // namespace tvl::fontconv
