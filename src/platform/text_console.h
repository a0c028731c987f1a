#pragma once
// The emulated 80x25 colour text screen: character and attribute cells, a window, a
// cursor and the current text attribute, as the console unit of the run-time offered.
// A listener (the headless back end) receives every completed line as UTF-8 text.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tvl::platform {

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
};

class TextConsole {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextConsole();

  void ClrScr();                   // clear the window with the current attribute
  void GotoXY(int col, int row);   // 1-based, within the window
  void Window(int left, int top, int right, int bottom);  // 1-based, inclusive
  void SetAttr(uint8_t attr) { attr_ = attr; }
  uint8_t Attr() const { return attr_; }
  void Write(std::string_view text);  // CP437 bytes; CR, LF, BS and BEL act as on a console
  void WriteLn(std::string_view text = {});
  void ClrEol();
  int WhereX() const { return cur_col_ - win_left_ + 1; }
  int WhereY() const { return cur_row_ - win_top_ + 1; }

  const TextCell& Cell(int col0, int row0) const { return cells_[row0 * kColumns + col0]; }
  TextCell& Cell(int col0, int row0) { return cells_[row0 * kColumns + col0]; }
  int CursorCol0() const { return cur_col_; }
  int CursorRow0() const { return cur_row_; }
  bool CursorVisible() const { return cursor_visible_; }
  void SetCursorVisible(bool v) { cursor_visible_ = v; }
  uint64_t Generation() const { return generation_; }  // changes whenever a cell changes

  // Receives each line of text written, when the line ends (CR LF) or is flushed.
  void SetLineListener(std::function<void(std::string_view utf8_line)> fn) {
    listener_ = std::move(fn);
  }
  void FlushLine();

 private:
  void Put(uint8_t ch);
  void NewLine();
  void ScrollUp();

  std::array<TextCell, kColumns * kRows> cells_{};
  int win_left_ = 0, win_top_ = 0, win_right_ = kColumns - 1, win_bottom_ = kRows - 1;
  int cur_col_ = 0, cur_row_ = 0;
  uint8_t attr_ = 7;
  bool cursor_visible_ = true;
  uint64_t generation_ = 0;
  std::string pending_line_;  // CP437 bytes of the line being written, for the listener
  std::function<void(std::string_view)> listener_;
};

// CP437 byte to UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace tvl::platform
