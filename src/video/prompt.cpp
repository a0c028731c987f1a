/*
 * PromptText saves the caller's drawing state and the screen under the line, edits the value in
 * the adapter's 8x14 font, then restores the screen and the state. PromptNumber repeats it until
 * ReadPromptNumber accepts a value in range.
 */
#include "video/prompt.h"

#include <charconv>

#include "video/display.h"
#include "video/draw_state.h"
#include "video/fonts.h"
#include "video/line_editor.h"
#include "video/save_restore.h"
#include "video/state.h"

namespace tvl::video {

namespace {

constexpr int kToneHz = 440;
constexpr int kToneMs = 100;

}  // namespace

std::string PromptText(State& v, platform::Platform& pc, const InputWait& wait, int x, int y,
                       std::string_view prompt, std::string value) {
  // The prompt draws with its own state and gives the caller's back.
  const uint8_t fg = v.FgColour, bg = v.BgColour, slot = v.FontSlot, op = v.RasterOp;
  // The prompt draws to the screen even when the caller had a bitmap target.
  ResetDrawTarget(v);
  ApplyDrawState(v, kReplace, -1);
  v.FontSlot = kFontAdapter8x14;
  const int plen = static_cast<int>(prompt.size());
  const int vlen = static_cast<int>(value.size());
  // Eight pixels a character of prompt plus value, 14 rows: prompt 6 and value 4 at x = 0 give
  // columns 0..80.
  SavedRectangle under = SaveRectangle(v, x, y, x + 8 * (plen + vlen), y + 14);
  EditLine(v, pc, wait, prompt, value, plen, vlen, x, y, kPromptColours, kValueColours,
           kCursorColours);
  // The screen goes back first, and then the caller's drawing state.
  RestoreRectangle(v, under);
  v.FontSlot = slot;
  v.BgColour = bg;
  // ApplyDrawState sets the raster operation and foreground together; BgColour is set directly
  // above.
  ApplyDrawState(v, op, fg);
  return value;
}

bool ReadPromptNumber(std::string_view text, double& number) {
  std::string s;
  for (const char c : text) {
    if (static_cast<uint8_t>(c) > 32) s.push_back(c);
  }
  // One leading plus is dropped because std::from_chars takes no plus sign before the number.
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  if (s.empty()) return false;
  // This filter also rejects words such as inf or nan that from_chars would accept.
  for (const char c : s) {
    const bool ok =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
    if (!ok) return false;
  }
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, number);
  // The whole text must be consumed: 1-2 reads 1 and stops at the minus, so it fails.
  return ec == std::errc() && ptr == end;
}

double PromptNumber(State& v, platform::Platform& pc, const InputWait& wait, int x, int y,
                    std::string_view prompt, std::string_view initial, double minimum,
                    double maximum) {
  for (;;) {
    const std::string text = PromptText(v, pc, wait, x, y, prompt, std::string(initial));
    double n = 0;
    if (ReadPromptNumber(text, n) && n >= minimum && n <= maximum) return n;
    // Without a keyboard, returning minimum ends what would be an endless loop.
    if (!pc.HasKeyboard()) return minimum;  // nobody to ask again
    pc.Tone(kToneHz, kToneMs);
  }
}

}  // namespace tvl::video
