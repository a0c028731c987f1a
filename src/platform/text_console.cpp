/*
 * Implements the emulated text screen. Every written byte goes through Put, which sets the cell at
 * the cursor, moves the cursor within the window and appends the byte to pending_line_. An LF, a
 * GotoXY to another row, ClrScr and Window each end that pending text, and EndLine hands it to the
 * listener as UTF-8. Every call that changes a cell, the cursor or its visibility bumps
 * generation_, so a renderer can tell when it must repaint.
 */
#include "platform/text_console.h"

#include "platform/cp437.h"

namespace tvl::platform {

TextConsole::TextConsole() = default;

void TextConsole::SetCursorVisible(bool v) {
  // Generation moves only on a real change, so setting the same visibility again does not cause a
  // repaint.
  if (v != cursor_visible_) ++generation_;
  cursor_visible_ = v;
}

void TextConsole::SetPalette(const std::array<uint8_t, 16>& codes) {
  if (codes != palette_) ++generation_;
  palette_ = codes;
}

void TextConsole::ClrScr() {
  // The partial line is handed to the listener before the window is blanked, so text painted by
  // positioning still reaches it.
  FlushLine();
  for (int r = win_top_; r <= win_bottom_; ++r)
    for (int c = win_left_; c <= win_right_; ++c) Cell(c, r) = TextCell{' ', attr_};
  cur_col_ = win_left_;
  cur_row_ = win_top_;
  ++generation_;
}

void TextConsole::GotoXY(int col, int row) {
  // Converts a window-relative 1-based position to 0-based screen coordinates. For example, with
  // win_left_ 10, GotoXY(3, 1) puts the cursor at screen column 12.
  const int c = win_left_ + col - 1;
  const int r = win_top_ + row - 1;
  // The upper bounds are checked after the window offset is applied, so a position past the
  // window's right or bottom edge is dropped.
  if (col < 1 || row < 1 || c > win_right_ || r > win_bottom_) return;  // outside: ignored
  // Only a change of row ends the listener's line; moving along the same row keeps appending to
  // it.
  if (r != cur_row_) FlushLine();
  cur_col_ = c;
  cur_row_ = r;
  ++generation_;
}

void TextConsole::Window(int left, int top, int right, int bottom) {
  // The bounds are checked in 1-based screen terms before the window is stored 0-based.
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom)
    return;  // an impossible window is ignored, as the console unit did
  FlushLine();
  win_left_ = left - 1;
  win_top_ = top - 1;
  win_right_ = right - 1;
  win_bottom_ = bottom - 1;
  cur_col_ = win_left_;
  cur_row_ = win_top_;
  ++generation_;
}

void TextConsole::Write(std::string_view text) {
  for (char c : text) Put(static_cast<uint8_t>(c));
}

void TextConsole::WriteLn(std::string_view text) {
  Write(text);
  Put('\r');
  Put('\n');
}

void TextConsole::ClrEol() {
  // Neither the cursor nor pending_line_ changes here.
  for (int c = cur_col_; c <= win_right_; ++c) Cell(c, cur_row_) = TextCell{' ', attr_};
  ++generation_;
}

void TextConsole::Put(uint8_t ch) {
  switch (ch) {
    case '\r':
      cur_col_ = win_left_;
      break;
    case '\n':
      LineFeed();
      // EndLine, not FlushLine, is called here, so an empty line still reaches the listener as an
      // empty string.
      EndLine();
      break;
    case '\b':
      if (cur_col_ > win_left_) --cur_col_;
      // The listener's text loses its last byte even though the cell keeps its character.
      if (!pending_line_.empty()) pending_line_.pop_back();
      break;
    case '\a':
      // BEL writes no cell and adds nothing to pending_line_; only the count rises.
      ++bells_;
      break;
    default:
      Cell(cur_col_, cur_row_) = TextCell{ch, attr_};
      pending_line_.push_back(static_cast<char>(ch));
      // A wrap moves the cursor down without ending the listener's line, so a wrapped row arrives
      // as one long line.
      if (++cur_col_ > win_right_) {
        cur_col_ = win_left_;
        LineFeed();
      }
      break;
  }
  // The generation rises for every byte, including CR and BEL.
  ++generation_;
}

void TextConsole::LineFeed() {
  if (cur_row_ < win_bottom_)
    ++cur_row_;
  else
    ScrollUp();
}

// Scrolling moves only the window's columns and rows up one row; the new bottom row is blanked
// with the current attribute.
void TextConsole::ScrollUp() {
  for (int r = win_top_; r < win_bottom_; ++r)
    for (int c = win_left_; c <= win_right_; ++c) Cell(c, r) = Cell(c, r + 1);
  for (int c = win_left_; c <= win_right_; ++c) Cell(c, win_bottom_) = TextCell{' ', attr_};
}

void TextConsole::EndLine() {
  std::string line;
  // pending_line_ is empty before the listener runs.
  line.swap(pending_line_);
  if (listener_) listener_(Cp437ToUtf8(line));
}

void TextConsole::FlushLine() {
  // Unlike an LF, an empty pending line sends nothing.
  if (!pending_line_.empty()) EndLine();
}

// Encodes each mapped code point as one, two or three UTF-8 bytes. For example, U+00E9 becomes C3
// A9, since 0xC0 | (0xE9 >> 6) is 0xC3 and 0x80 | (0xE9 & 0x3F) is 0xA9.
std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const char32_t u = Cp437ToUnicode(static_cast<uint8_t>(c));
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

}  // namespace tvl::platform
