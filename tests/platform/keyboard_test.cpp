/*
 * Checks the keyboard buffer that mirrors the BIOS type-ahead buffer, and the parsing of key names
 * into character and scan-code pairs. The buffer is a fifteen-key FIFO whose tail counter moves
 * only on pushes, and whose accumulated shift flags latch presses between takes. The name parser
 * accepts modifiers and aliases in either case and rejects combinations for which it has no pair.
 */
#include <gtest/gtest.h>

#include "platform/bios_keys.h"
#include "platform/keyboard_buffer.h"

namespace tvl::platform {
namespace {

// Equality for Key, used by these tests, compares both the character and the scan code.
bool operator==(Key a, Key b) {
  return a.ch == b.ch && a.scan == b.scan;
}

TEST(KeyboardBuffer, FifoWithTailCountAndCapacity) {
  KeyboardBuffer kb;
  EXPECT_FALSE(kb.Waiting());
  EXPECT_TRUE(kb.Read() == (Key{0, 0}));
  const uint16_t tail0 = kb.Tail();
  // Fifteen pushes fill the buffer and the sixteenth is refused. The tail moves by exactly the
  // fifteen accepted keys, and the difference is taken in uint16_t so that wrapping does not
  // matter.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Push(Key{static_cast<uint8_t>('a' + i), 0x1E}));
  EXPECT_TRUE(kb.Full());
  EXPECT_FALSE(kb.Push(Key{'z', 0x2C}));  // lost, as on a full BIOS buffer
  EXPECT_EQ(static_cast<uint16_t>(kb.Tail() - tail0), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(kb.Read().ch, 'a' + i);
  EXPECT_FALSE(kb.Waiting());
  EXPECT_EQ(static_cast<uint16_t>(kb.Tail() - tail0), 15);  // reading leaves the tail
}

TEST(KeyboardBuffer, AccumulatedShiftFlagsLatchBriefPresses) {
  KeyboardBuffer kb;
  // Alt pressed and released between two looks: seen once, then gone.
  kb.SetShiftFlags(kAlt);
  kb.SetShiftFlags(0);
  EXPECT_EQ(kb.ShiftFlags(), 0);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), kAlt);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), 0);
  // Held Alt is reported at every look while held.
  kb.SetShiftFlags(kAlt | kLeftShift);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), kAlt | kLeftShift);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), kAlt | kLeftShift);
  // Pressing Ctrl as Alt and Shift are released reports the released ones once together with Ctrl,
  // then Ctrl alone.
  kb.SetShiftFlags(kCtrl);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), kAlt | kLeftShift | kCtrl);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), kCtrl);
  // A latched press only.
  kb.SetShiftFlags(0);
  kb.TakeAccumulatedShiftFlags();
  // LatchShiftFlags records a press for the next take without touching the live flags.
  kb.LatchShiftFlags(kAlt);
  EXPECT_EQ(kb.ShiftFlags(), 0);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), kAlt);
  EXPECT_EQ(kb.TakeAccumulatedShiftFlags(), 0);
}

// Shifted and Ctrl forms keep the base key's scan code. Ctrl with a letter or Enter gives a
// control character, and function and cursor keys give character 0.
TEST(BiosKeys, KeyNamesGiveBiosPairs) {
  struct Case {
    const char* name;
    Key key;
  } cases[] = {
      {"a", {'a', 0x1E}},          {"A", {'A', 0x1E}},       {"Shift+a", {'A', 0x1E}},
      {"1", {'1', 0x02}},          {"!", {'!', 0x02}},       {"?", {'?', 0x35}},
      {"'", {'\'', 0x28}},         {".", {'.', 0x34}},       {"Escape", {0x1B, 0x01}},
      {"esc", {0x1B, 0x01}},       {"Enter", {0x0D, 0x1C}},  {"Ctrl+Enter", {0x0A, 0x1C}},
      {"Backspace", {0x08, 0x0E}}, {"Tab", {0x09, 0x0F}},    {"Shift+Tab", {0, 0x0F}},
      {"Space", {' ', 0x39}},      {"F1", {0, 0x3B}},        {"f10", {0, 0x44}},
      {"Shift+F1", {0, 0x54}},     {"Ctrl+F2", {0, 0x5F}},   {"Alt+F10", {0, 0x71}},
      {"Up", {0, 0x48}},           {"Down", {0, 0x50}},      {"Left", {0, 0x4B}},
      {"Right", {0, 0x4D}},        {"Home", {0, 0x47}},      {"End", {0, 0x4F}},
      {"PgUp", {0, 0x49}},         {"PageDown", {0, 0x51}},  {"Ins", {0, 0x52}},
      {"Delete", {0, 0x53}},       {"Ctrl+Left", {0, 115}},  {"Ctrl+Right", {0, 116}},
      {"Ctrl+Home", {0, 119}},     {"Ctrl+End", {0, 117}},   {"Ctrl+PgUp", {0, 0x84}},
      {"Ctrl+PgDn", {0, 0x76}},    {"Ctrl+Up", {0, 160}},    {"Ctrl+Down", {0, 164}},
      {"Shift+Up", {0, 0x48}},     {"Ctrl+a", {0x01, 0x1E}}, {"Ctrl+Z", {0x1A, 0x2C}},
      {"Alt+x", {0, 0x2D}},        {"Alt+1", {0, 0x78}},     {"Alt+0", {0, 0x81}},
      {"ctrl+alt+q", {0, 0x10}},
  };
  for (const Case& k : cases) {
    const auto got = ParseKeyName(k.name);
    ASSERT_TRUE(got.has_value()) << k.name;
    EXPECT_EQ(got->ch, k.key.ch) << k.name;
    EXPECT_EQ(got->scan, k.key.scan) << k.name;
  }
}

TEST(BiosKeys, UnknownNamesAndUnreportedCombinations) {
  for (const char* name :
       {"", "Ctrl+", "F13", "Hyper+a", "Alt+Up", "Ctrl+Del", "Alt+Tab", "Alt+;", "\x80", "Enterr"})
    EXPECT_FALSE(ParseKeyName(name).has_value()) << name;
  // The optional second argument receives the modifiers named in the key.
  uint8_t mods = 0;
  ASSERT_TRUE(ParseKeyName("Ctrl+Shift+F3", &mods).has_value());
  EXPECT_EQ(mods, kCtrl | kLeftShift);
}

// Every printable ASCII character maps to itself with a nonzero scan code, while a tab character
// gets nothing from BiosCharKey.
TEST(BiosKeys, EveryPrintableCharacterHasAScanCode) {
  for (int c = 0x20; c < 0x7F; ++c) {
    const auto k = BiosCharKey(static_cast<char>(c), 0);
    ASSERT_TRUE(k.has_value()) << c;
    EXPECT_EQ(k->ch, c);
    EXPECT_NE(k->scan, 0);
  }
  EXPECT_FALSE(BiosCharKey('\t', 0).has_value());
}

}  // namespace
}  // namespace tvl::platform
