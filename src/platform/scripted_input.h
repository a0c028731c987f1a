#pragma once
// Scripted input (--input=FILE): keys, shift keys and mouse events at given BIOS ticks, for
// tests and demonstrations. The format, one event per line:
//
//   # a comment; blank lines are ignored
//   at <tick> <event>       the event happens once the tick count (18.2 per second, 0 at
//                           the start of the program) reaches <tick>; "at +N" means N
//                           ticks after the previous line's tick
//
// Events:
//   key <name>              one key: a single character (a, A, ?) or a name: Escape/Esc,
//                           Enter, Backspace, Tab, Space, Up, Down, Left, Right, Home, End,
//                           PgUp, PgDn, Ins, Del, F1..F12; with Shift+, Ctrl+, Alt+ prefixes
//                           (Ctrl+Left, Alt+X, Shift+F1). The prefixes choose the BIOS code
//                           only; use "shift" to hold the keys themselves.
//   keys <text>             every character of the rest of the line (after one blank)
//   rawkey <ch> <scan>      a (character, scan code) pair, decimal or 0x hexadecimal
//   alt                     a brief Alt press: seen by the next look at the shift flags
//   shift <keys>            the shift keys held from now on: none, or a "+"-joined list of
//                           shift, lshift, rshift, ctrl, alt, caps
//   mouse <x> <y> [<buttons>]  move the mouse to screen pixel (x, y) with these buttons
//                           held: none (the default), or a "+"-joined list of left, right,
//                           middle
//   click <x> <y> [left|right|middle]  press and release a button (left by default) there
//   close                   the user asks to close the window (the program ends in order)
//   snapshot <file.png>     write the screen as last shown to a PNG file; a relative name
//                           is taken from the directory the program was started in
//
// Events with the same tick happen in file order. Keys wait while the keyboard buffer is
// full (later events wait behind them), so no scripted key is lost.
//
// Limits, so that a script cannot take the memory: a script file has at most 1 MiB, a line
// at most 4096 characters, a script at most 100000 events (a few MB in memory).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tvl::platform {

struct ScriptEvent {
  enum Kind { kKey, kAlt, kShift, kMouse, kSnapshot, kClose };
  uint32_t tick = 0;
  Kind kind = kKey;
  Key key;
  uint8_t flags = 0;  // kShift: the shift keys held
  int x = 0, y = 0;
  uint16_t buttons = 0;
  std::string path;  // kSnapshot
  int line = 0;      // line of the script, for messages
};

inline constexpr size_t kMaxScriptBytes = size_t{1} << 20;
inline constexpr size_t kMaxScriptLine = 4096;
inline constexpr size_t kMaxScriptEvents = 100000;

struct ScriptParseResult {
  std::vector<ScriptEvent> events;
  std::string error;  // "<line>: message" for the first bad line; empty when all were read
  bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(const std::string& text);
// Reads and parses a script file; a missing file is an error, and so is anything but a
// regular file of at most kMaxScriptBytes.
ScriptParseResult LoadScript(const std::string& path);
// The events of the --input file named by `path`; none when `path` is empty. Relative
// snapshot names are made absolute against the current directory. False, with the message
// in `error`, when the file cannot be read or parsed.
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string* error);

// Plays a parsed script into the machine's input as the ticks come.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // What the player needs from the machine.
  struct Sink {
    virtual ~Sink() = default;
    virtual bool PushKey(Key key) = 0;  // false when the buffer is full: try again later
    virtual void LatchShift(uint8_t flags) = 0;
    virtual void SetShift(uint8_t flags) = 0;
    virtual void MoveMouse(int x, int y, uint16_t buttons) = 0;
    virtual void Snapshot(const std::string& path) = 0;
    virtual void RequestClose() = 0;
  };

  // Delivers every event due by `tick` (stopping at a key that does not fit); returns how
  // many were delivered.
  int Deliver(uint32_t tick, Sink& sink);
  bool Done() const { return next_ >= events_.size(); }
  // The tick of the next event not yet delivered (meaningless when Done()).
  uint32_t NextTick() const { return Done() ? 0 : events_[next_].tick; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace tvl::platform
