#pragma once
// The one-line editor of the pop-up prompts: a prompt text and a value field edited in
// place with the keyboard, ended by Enter or by a mouse click above or below the line.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "video/input_wait.h"

namespace tvl::video {

struct State;

// Colour pairs: background in the high four bits, foreground in the low four.
inline constexpr uint8_t kPromptColours = 0xCF;  // white on light red
inline constexpr uint8_t kValueColours = 0xFC;   // light red on white
inline constexpr uint8_t kCursorColours = 0xBC;  // light red on light cyan

// Draws `prompt` at (x, y), then edits `value` (padded with blanks to `field_width`) at
// x + 8 x prompt_width until Enter, or until a click while the pointer is shown whose y is
// above y or below y + 14. With UpperCaseInput letters are upper-cased and Escape empties
// the value and returns; otherwise Escape puts back the value the editor started with.
// Keys come from `pc`; between looks at the keyboard the editor shows the screen and calls
// `wait`.
void EditLine(State& v, platform::Platform& pc, const InputWait& wait, std::string_view prompt,
              std::string& value, int prompt_width, int field_width, int x, int y,
              uint8_t prompt_colours, uint8_t value_colours, uint8_t cursor_colours);

}  // namespace tvl::video
