// Each key changes the value or the cursor position p (1-based, 0 = no cursor); after it
// the whole value is drawn again in the value colours and the character at p in the cursor
// colours. The editor waits for keys through the program's wait, which shows what it drew
// and ends the program there when the user closes the window or breaks off.

#include "video/line_editor.h"

#include "video/draw_state.h"
#include "video/present.h"
#include "video/state.h"
#include "video/text.h"

namespace tvl::video {

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanInsert = 82;
constexpr uint8_t kScanDelete = 83;
constexpr int kMaxValue = 255;
// Longest sleep between looks at the keyboard; any input ends it earlier.
constexpr int kWaitMs = 250;

void SetColours(State& v, uint8_t colours) {
  v.BgColour = colours >> 4;
  ApplyDrawState(v, -1, colours & 15);
}

// Deletes the character at position p (1-based); a blank comes in at the end.
void DeleteAt(std::string& value, int p) {
  if (p < 1 || p > static_cast<int>(value.size())) return;
  value.erase(static_cast<size_t>(p - 1), 1);
  value.push_back(' ');
}

struct Editor {
  State& v;
  std::string& value;
  int field_width, vx, y;
  uint8_t value_colours, cursor_colours;
  int p;
  std::string original;

  void Draw() {
    SetColours(v, value_colours);
    DrawText(v, vx, y, value);
    if (p > 0 && p <= field_width) {
      SetColours(v, cursor_colours);
      DrawText(v, vx - 8 + 8 * p, y, value.substr(static_cast<size_t>(p - 1), 1));
    }
  }

  // Applies one key; true when the editor is done.
  bool Key(const platform::Key& key) {
    const uint8_t c = key.ch;
    if (c >= 32 && c <= 122) {
      uint8_t ch = c;
      if (v.UpperCaseInput && ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
      if (p >= 1 && p <= field_width) {
        if (v.OverwriteMode) {
          value[static_cast<size_t>(p - 1)] = static_cast<char>(ch);
        } else {
          value.insert(static_cast<size_t>(p - 1), 1, static_cast<char>(ch));
          value.pop_back();
        }
      }
      if (p < field_width) ++p;
    } else if (c == kBackspace) {
      if (p > 1) DeleteAt(value, --p);
    } else if (c == kEnter) {
      p = 0;
      return true;
    } else if (c == kEscape) {
      if (v.UpperCaseInput) {
        value.clear();
        p = 0;
        return true;
      }
      value = original;
    } else if (c > 128) {
      p = c - 128;
    } else if (c == 0) {
      switch (key.scan) {
        case kScanHome:
          p = 1;
          break;
        case kScanLeft:
          if (p > 1) --p;
          break;
        case kScanRight:
          if (p < field_width) ++p;
          break;
        case kScanEnd:
          p = field_width;
          break;
        case kScanInsert:
          v.OverwriteMode = !v.OverwriteMode;
          break;
        case kScanDelete:
          DeleteAt(value, p);
          break;
        default:
          break;
      }
    }
    return false;
  }
};

}  // namespace

void EditLine(State& v, platform::Platform& pc, const InputWait& wait, std::string_view prompt,
              std::string& value, int prompt_width, int field_width, int x, int y,
              uint8_t prompt_colours, uint8_t value_colours, uint8_t cursor_colours) {
  field_width = field_width < 0 ? 0 : (field_width > kMaxValue ? kMaxValue : field_width);
  const bool pointer_shown = v.mouse_status == kPointerShown;
  if (pointer_shown) v.mouse.click_buttons = 0;

  std::string shown(prompt);
  while (static_cast<int>(shown.size()) < prompt_width + 1) shown.push_back(' ');
  SetColours(v, prompt_colours);
  DrawText(v, x, y, shown);

  value.resize(static_cast<size_t>(field_width), ' ');
  Editor ed{v,           value, field_width, x + 8 * prompt_width, y, value_colours, cursor_colours,
            v.EditStart, value};
  for (;;) {
    ed.Draw();
    if (!pc.HasKeyboard()) return;  // nobody to edit it: the value stays as it is
    bool done = false;
    for (;;) {
      PresentScreen(v, pc);  // the prompt is on the screen before any key is looked at
      if (pc.KeyWaiting()) {
        done = ed.Key(pc.ReadKey());
        break;
      }
      if (v.mouse_status == kPointerShown && v.mouse.click_buttons != 0) {
        const int cy = v.mouse.click_y;
        v.mouse.click_buttons = 0;
        if (cy < y || cy > y + 14) {
          ed.p = 0;
          done = true;
          break;
        }
        continue;  // a click on the prompt's rows is ignored
      }
      wait(kWaitMs);
    }
    if (done) {
      ed.Draw();
      return;
    }
  }
}

}  // namespace tvl::video
