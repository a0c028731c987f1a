#pragma once
// The BIOS keyboard's (character, scan code) pairs for the keys of a US keyboard, with the
// Shift, Ctrl and Alt variants the BIOS reports (Alt before Ctrl before Shift). Both back
// ends use it: the window's key events and the names in scripted input.
//
// Extended keys give character 0 and their scan code. Ctrl+Up and Ctrl+Down, which the
// plain BIOS keyboard service does not report, are given the codes 160 and 164 that the
// program's pointer-movement table uses for "eight pixels up" and "eight pixels down".

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace tvl::platform {

enum class KeyId {
  kEscape,
  kEnter,
  kBackspace,
  kTab,
  kSpace,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// Modifier bits for the functions below: the ShiftFlag bits kLeftShift/kRightShift, kCtrl
// and kAlt.
// The pair for a named key, or nothing when the BIOS reports no key for that combination.
std::optional<Key> BiosKey(KeyId id, uint8_t modifiers);
// The pair for a printable ASCII character typed on a US keyboard (the character already
// shifted, as typed: 'A' or '!'); Ctrl+letter gives the control character and Alt+letter
// or Alt+digit the extended code. Nothing for a character outside 20h..7Eh or a
// combination the BIOS does not report.
std::optional<Key> BiosCharKey(char c, uint8_t modifiers);
// The scan code of the key that types ASCII `c` on a US keyboard, 0 if none.
uint8_t ScanCodeOfChar(char c);

// Reads a key name as scripts write it: a single printable character ("a", "A", "?"), a
// name (Escape/Esc, Enter/Return, Backspace, Tab, Space, Up, Down, Left, Right, Home, End,
// PgUp/PageUp, PgDn/PageDown, Ins/Insert, Del/Delete, F1..F12), optionally after
// "Shift+", "Ctrl+" and "Alt+" prefixes (letters of names in any case). Also gives the
// modifiers named, so a caller can show them in the shift flags.
std::optional<Key> ParseKeyName(std::string_view name, uint8_t* modifiers = nullptr);

}  // namespace tvl::platform
