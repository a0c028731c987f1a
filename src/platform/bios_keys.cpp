/*
 * Translates key names and characters into keys of a character byte and a scan code. Named keys
 * come from kNamed, one column per modifier slot. Single characters take their scan code from the
 * US rows in kRows and their character from the modifier rules of BiosCharKey. ParseKeyName strips
 * the modifier prefixes and hands the rest to one of the two.
 */
#include "platform/bios_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace tvl::platform {
namespace {

// Either Shift key selects the Shift column.
constexpr uint8_t kShift = kLeftShift | kRightShift;

struct NamedKey {
  KeyId id;
  std::string_view names[2];
  // normal, Shift, Ctrl, Alt: {ch, scan}; scan 0 = not reported.
  std::array<Key, 4> v;
};

constexpr Key kNone{0, 0};
// This builds an extended key: character 0 with only a scan code.
constexpr Key X(uint8_t scan) {
  return Key{0, scan};
}

// A kNone entry (scan 0) marks a combination that gives no key, and BiosKey then returns nullopt.
const NamedKey kNamed[] = {
    {KeyId::kEscape, {"escape", "esc"}, {{{0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, kNone}}},
    {KeyId::kEnter, {"enter", "return"}, {{{0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, kNone}}},
    {KeyId::kBackspace, {"backspace", "bs"}, {{{0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, kNone}}},
    {KeyId::kTab, {"tab", ""}, {{{0x09, 0x0F}, X(0x0F), kNone, kNone}}},
    {KeyId::kSpace, {"space", ""}, {{{0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}}}},
    {KeyId::kUp, {"up", ""}, {{X(0x48), X(0x48), X(0xA0), kNone}}},
    {KeyId::kDown, {"down", ""}, {{X(0x50), X(0x50), X(0xA4), kNone}}},
    {KeyId::kLeft, {"left", ""}, {{X(0x4B), X(0x4B), X(0x73), kNone}}},
    {KeyId::kRight, {"right", ""}, {{X(0x4D), X(0x4D), X(0x74), kNone}}},
    {KeyId::kHome, {"home", ""}, {{X(0x47), X(0x47), X(0x77), kNone}}},
    {KeyId::kEnd, {"end", ""}, {{X(0x4F), X(0x4F), X(0x75), kNone}}},
    {KeyId::kPgUp, {"pgup", "pageup"}, {{X(0x49), X(0x49), X(0x84), kNone}}},
    {KeyId::kPgDn, {"pgdn", "pagedown"}, {{X(0x51), X(0x51), X(0x76), kNone}}},
    {KeyId::kIns, {"ins", "insert"}, {{X(0x52), X(0x52), kNone, kNone}}},
    {KeyId::kDel, {"del", "delete"}, {{X(0x53), X(0x53), kNone, kNone}}},
    {KeyId::kF1, {"f1", ""}, {{X(0x3B), X(0x54), X(0x5E), X(0x68)}}},
    {KeyId::kF2, {"f2", ""}, {{X(0x3C), X(0x55), X(0x5F), X(0x69)}}},
    {KeyId::kF3, {"f3", ""}, {{X(0x3D), X(0x56), X(0x60), X(0x6A)}}},
    {KeyId::kF4, {"f4", ""}, {{X(0x3E), X(0x57), X(0x61), X(0x6B)}}},
    {KeyId::kF5, {"f5", ""}, {{X(0x3F), X(0x58), X(0x62), X(0x6C)}}},
    {KeyId::kF6, {"f6", ""}, {{X(0x40), X(0x59), X(0x63), X(0x6D)}}},
    {KeyId::kF7, {"f7", ""}, {{X(0x41), X(0x5A), X(0x64), X(0x6E)}}},
    {KeyId::kF8, {"f8", ""}, {{X(0x42), X(0x5B), X(0x65), X(0x6F)}}},
    {KeyId::kF9, {"f9", ""}, {{X(0x43), X(0x5C), X(0x66), X(0x70)}}},
    {KeyId::kF10, {"f10", ""}, {{X(0x44), X(0x5D), X(0x67), X(0x71)}}},
    {KeyId::kF11, {"f11", ""}, {{X(0x85), X(0x87), X(0x89), X(0x8B)}}},
    {KeyId::kF12, {"f12", ""}, {{X(0x86), X(0x88), X(0x8A), X(0x8C)}}},
};

// US keyboard: the unshifted and shifted characters of each scan code.
struct CharRow {
  // A character's scan code is first_scan plus its index in either string: 'w', at index 1 of the
  // 0x10 row, gives 0x11.
  uint8_t first_scan;
  std::string_view plain, shifted;
};
constexpr CharRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
};

int ModifierSlot(uint8_t modifiers) {
  // Alt outranks Ctrl and Ctrl outranks Shift, so Ctrl+Alt uses the Alt column.
  if (modifiers & kAlt) return 3;
  if (modifiers & kCtrl) return 2;
  if (modifiers & kShift) return 1;
  return 0;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<Key> BiosKey(KeyId id, uint8_t modifiers) {
  for (const NamedKey& k : kNamed) {
    if (k.id != id) continue;
    const Key key = k.v[ModifierSlot(modifiers)];
    if (key.scan == 0) return std::nullopt;
    return key;
  }
  return std::nullopt;
}

uint8_t ScanCodeOfChar(char c) {
  for (const CharRow& r : kRows) {
    auto at = r.plain.find(c);
    // The shifted string is searched after the plain one, so 'Q' and 'q' share scan 0x10.
    if (at == std::string_view::npos) at = r.shifted.find(c);
    if (at != std::string_view::npos) return static_cast<uint8_t>(r.first_scan + at);
  }
  // 0 means the character is in no row, and BiosCharKey then returns nullopt.
  return 0;
}

std::optional<Key> BiosCharKey(char c, uint8_t modifiers) {
  const uint8_t scan = ScanCodeOfChar(c);
  if (scan == 0) return std::nullopt;
  const auto uc = static_cast<unsigned char>(c);
  switch (ModifierSlot(modifiers)) {
    case 3:  // Alt: letters and the digit row give extended codes
      if (std::isalpha(uc)) return Key{0, scan};
      // With Alt, '1' to '9' give 0x78 to 0x80, then '0' gives 0x81, '-' 0x82 and '=' 0x83.
      if (c >= '1' && c <= '9') return Key{0, static_cast<uint8_t>(0x78 + (c - '1'))};
      if (c == '0') return Key{0, 0x81};
      if (c == '-') return Key{0, 0x82};
      if (c == '=') return Key{0, 0x83};
      if (c == ' ') return Key{0x20, scan};
      return std::nullopt;
    case 2:  // Ctrl: letters give control characters
      // Letters of either case map to 1 to 26, so 'a' gives 'A' - 0x40 = 1.
      if (std::isalpha(uc)) return Key{static_cast<uint8_t>(std::toupper(uc) - 0x40), scan};
      if (c == '[') return Key{0x1B, scan};
      if (c == '\\') return Key{0x1C, scan};
      if (c == ']') return Key{0x1D, scan};
      if (c == '-') return Key{0x1F, scan};
      if (c == ' ') return Key{0x20, scan};
      return std::nullopt;
    default:
      // With Shift or no modifier the character is returned as given, so a lower-case letter stays
      // lower case here; ParseKeyName raises it before the call.
      return Key{static_cast<uint8_t>(c), scan};
  }
}

std::optional<Key> ParseKeyName(std::string_view name, uint8_t* modifiers) {
  uint8_t mods = 0;
  for (;;) {
    // Prefixes match in any case, order and number, but each needs at least one character after
    // it. So "Ctrl+" alone is not stripped and then matches no name.
    const std::string low = Lower(name.substr(0, 6));
    if (name.size() > 6 && low == "shift+") {
      mods |= kLeftShift;
      name.remove_prefix(6);
    } else if (name.size() > 5 && low.substr(0, 5) == "ctrl+") {
      mods |= kCtrl;
      name.remove_prefix(5);
    } else if (name.size() > 4 && low.substr(0, 4) == "alt+") {
      mods |= kAlt;
      name.remove_prefix(4);
    } else {
      break;
    }
  }
  // The modifiers are written even when no key results.
  if (modifiers != nullptr) *modifiers = mods;
  if (name.size() == 1) {
    char c = name[0];
    // Shift raises only letters: "Ctrl+Shift+a" gives 'A' in the Ctrl slot, so Key{1, 0x1E}, while
    // "Shift+1" stays '1'.
    if ((mods & kShift) && std::islower(static_cast<unsigned char>(c)))
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return BiosCharKey(c, mods);
  }
  const std::string low = Lower(name);
  for (const NamedKey& k : kNamed)
    if (low == k.names[0] || (!k.names[1].empty() && low == k.names[1])) return BiosKey(k.id, mods);
  return std::nullopt;
}

}  // namespace tvl::platform
