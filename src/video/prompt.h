#pragma once
// Pop-up prompts over the map: the screen under the prompt line is saved, the line edited,
// and the screen put back on all four planes.

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "video/input_wait.h"

namespace tvl::video {

struct State;

// Edits `value` after `prompt` at (x, y); the field is as wide as `value` (callers pre-fill
// it with blanks). Returns the edited value, padded to the field width.
std::string PromptText(State& v, platform::Platform& pc, const InputWait& wait, int x, int y,
                       std::string_view prompt, std::string value);
// Repeats the prompt, starting from `initial` each time, until the input with every
// character of code 32 or less removed reads as a number within [minimum, maximum]; each
// rejection sounds 440 Hz for 100 ms.
double PromptNumber(State& v, platform::Platform& pc, const InputWait& wait, int x, int y,
                    std::string_view prompt, std::string_view initial, double minimum,
                    double maximum);
// The number in `text` (blanks and control characters removed), or false.
bool ReadPromptNumber(std::string_view text, double& number);

}  // namespace tvl::video
