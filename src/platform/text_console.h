#pragma once
// The emulated 80x25 colour text screen: character and attribute cells, a window, a
// cursor and the current text attribute, as the console unit of the run-time offered.
// A listener (the headless back end) receives every completed line as UTF-8 text.
//
// Writing follows the console unit: CR returns to the window's left column, LF moves one
// row down (scrolling the window at its bottom), BS moves one column left without erasing,
// BEL changes no cell; a character written past the window's right column wraps to the
// next row. For the listener a "line" is the text written since the last line end: LF ends
// it, and so does moving the cursor to another row with GotoXY or clearing the window
// (screens painted by positioning read as one line per row). A wrap does not end it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tvl::platform {

// The text mode's palette registers as a mode set leaves them: the dark colours, brown (a
// third of green) for 6, and the bright ones (6-bit rgbRGB codes).
inline constexpr std::array<uint8_t, 16> kStandardTextPalette{
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const TextCell&) const = default;
};

class TextConsole {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextConsole();

  void ClrScr();                                          // clear the window, cursor to (1, 1)
  void GotoXY(int col, int row);                          // 1-based, within the window
  void Window(int left, int top, int right, int bottom);  // 1-based, inclusive
  void SetAttr(uint8_t attr) { attr_ = attr; }
  uint8_t Attr() const { return attr_; }
  void Write(std::string_view text);  // CP437 bytes; CR, LF, BS and BEL act as on a console
  void WriteLn(std::string_view text = {});
  void ClrEol();  // blank from the cursor to the window's right column
  int WhereX() const { return cur_col_ - win_left_ + 1; }
  int WhereY() const { return cur_row_ - win_top_ + 1; }
  // The window, 0-based inclusive screen columns and rows.
  int WindowLeft0() const { return win_left_; }
  int WindowTop0() const { return win_top_; }
  int WindowRight0() const { return win_right_; }
  int WindowBottom0() const { return win_bottom_; }

  const TextCell& Cell(int col0, int row0) const { return cells_[row0 * kColumns + col0]; }
  // Direct cell access for whole-screen writers; call Touch() after changing cells.
  TextCell& Cell(int col0, int row0) { return cells_[row0 * kColumns + col0]; }
  const std::array<TextCell, kColumns * kRows>& Cells() const { return cells_; }
  void Touch() { ++generation_; }
  int CursorCol0() const { return cur_col_; }
  int CursorRow0() const { return cur_row_; }
  bool CursorVisible() const { return cursor_visible_; }
  void SetCursorVisible(bool v);
  // The palette registers the attributes' colours go through (6-bit rgbRGB codes).
  const std::array<uint8_t, 16>& Palette() const { return palette_; }
  void SetPalette(const std::array<uint8_t, 16>& codes);
  // Changes whenever a cell, the cursor position or the cursor's visibility changes.
  uint64_t Generation() const { return generation_; }
  // Number of BEL characters written so far (the owner sounds them).
  uint64_t Bells() const { return bells_; }

  // Receives each line of text written, when the line ends or is flushed.
  void SetLineListener(std::function<void(std::string_view utf8_line)> fn) {
    listener_ = std::move(fn);
  }
  // Hands a partly written line to the listener (for example before the program ends).
  void FlushLine();

 private:
  void Put(uint8_t ch);
  void LineFeed();
  void ScrollUp();
  void EndLine();

  std::array<TextCell, kColumns * kRows> cells_{};
  int win_left_ = 0, win_top_ = 0, win_right_ = kColumns - 1, win_bottom_ = kRows - 1;
  int cur_col_ = 0, cur_row_ = 0;
  uint8_t attr_ = 7;
  std::array<uint8_t, 16> palette_ = kStandardTextPalette;
  bool cursor_visible_ = true;
  uint64_t generation_ = 0;
  uint64_t bells_ = 0;
  std::string pending_line_;  // CP437 bytes of the line being written, for the listener
  std::function<void(std::string_view)> listener_;
};

// CP437 bytes to UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace tvl::platform
