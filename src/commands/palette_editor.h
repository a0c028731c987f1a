#pragma once
// The palette editor of `CSET` on the text screen, and the coprocessor command `387`.
//
// The editor shows, for the eight map features, the dark register i and the light register
// i + 8 as rgbRGB letters and as a swatch in the register's own colour, with the `COL`
// command that sets the pair again, and takes answers such as "3RGB" (register 3 := primary
// red, green and blue) until an empty one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvl {
struct System;
}

namespace tvl::commands {

// The 6-character code of a register value: "rgbRGB" with a blank for every bit not set.
std::string PaletteCodeLetters(uint8_t value);
// The `COL` command text of feature i's pair: "COLOR" + i + dark * 100 + light in 4 digits.
std::string ColourCommandText(int feature, uint8_t dark, uint8_t light);

// An answer of the editor: the register number from its digits (0 without any) and the
// value from its letters r g b R G B (case matters); other characters are ignored.
struct PaletteAnswer {
  long register_number = 0;
  uint8_t value = 0;
};
PaletteAnswer ReadPaletteAnswer(std::string_view answer);
// Applies an answer to the palette registers: only registers 0 to 15 change. False when the
// number is out of range.
bool ApplyPaletteAnswer(std::array<uint8_t, 17>& palette, const PaletteAnswer& answer);

// `CSET`: the editor, until an empty answer.
void PaletteEditor(System& sys);
// `387`: the coprocessor's own sine and cosine from now on (once per run).
void UseNativeSine(System& sys);

}  // namespace tvl::commands
