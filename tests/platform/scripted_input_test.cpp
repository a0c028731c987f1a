/*
 * Checks the input-script parser and its player. ParseScript turns lines of the form "at <tick>
 * <event>" into ScriptEvent records; one line can give several events, as keys and click do.
 * LoadScript and LoadInputScript read scripts from files. ScriptPlayer passes due events to a Sink
 * and stops at the first event the sink refuses, so their order is kept. RecordingSink logs each
 * call as text and limits key room, acting like a full key buffer.
 */
#include "platform/scripted_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tvl::platform {
namespace {

TEST(ParseScript, ReadsEveryKindOfEvent) {
  const auto r = ParseScript(
      "# demo\n"
      "\n"
      "at 5 key F1\r\n"
      "at +2 keys W1AW\n"
      "at 7 rawkey 0 0xA0\n"
      "at 10 alt\n"
      "at 10 shift ctrl+lshift\n"
      "at 11 shift none\n"
      "at 12 mouse 100 -3 left+right\n"
      "at 13 click 5 6 right\n"
      "at 14 snapshot shot.png\n"
      "   at 15 key Escape   \n"
      "at 16 close\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& e = r.events;
  // 15 events: F1 (1), W1AW (4), rawkey, alt, two shifts, mouse, click (2), snapshot, Escape and
  // close.
  ASSERT_EQ(e.size(), 15u);
  EXPECT_EQ(e[0].tick, 5u);
  EXPECT_EQ(e[0].kind, ScriptEvent::kKey);
  EXPECT_EQ(e[0].key.scan, 0x3B);
  EXPECT_EQ(e[0].line, 3);
  const char* typed = "W1AW";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(e[1 + i].tick, 7u);
    EXPECT_EQ(e[1 + i].key.ch, typed[i]);
  }
  EXPECT_EQ(e[2].key.scan, 0x02);
  EXPECT_EQ(e[5].key.ch, 0);
  EXPECT_EQ(e[5].key.scan, 0xA0);
  // alt and the next shift share tick 10, so equal ticks are allowed; only a tick that goes back
  // is an error.
  EXPECT_EQ(e[6].kind, ScriptEvent::kAlt);
  EXPECT_EQ(e[7].kind, ScriptEvent::kShift);
  EXPECT_EQ(e[7].flags, kCtrl | kLeftShift);
  EXPECT_EQ(e[8].flags, 0);
  EXPECT_EQ(e[9].kind, ScriptEvent::kMouse);
  EXPECT_EQ(e[9].x, 100);
  EXPECT_EQ(e[9].y, -3);
  // buttons is a mask: left+right gives 3 and right alone 2, so left is 1 and right is 2.
  EXPECT_EQ(e[9].buttons, 3);
  EXPECT_EQ(e[10].buttons, 2);  // click: press ...
  EXPECT_EQ(e[11].buttons, 0);  // ... and release at the same place
  EXPECT_EQ(e[11].x, 5);
  EXPECT_EQ(e[12].kind, ScriptEvent::kSnapshot);
  EXPECT_EQ(e[12].path, "shot.png");
  EXPECT_EQ(e[13].key.ch, 0x1B);
  EXPECT_EQ(e[14].kind, ScriptEvent::kClose);
}

// Only the one blank that separates "keys" from its text is dropped. The second leading blank and
// the inner blank are typed.
TEST(ParseScript, KeysKeepBlanksInTheText) {
  const auto r = ParseScript("at 0 keys  HELP ME\n");
  ASSERT_TRUE(r.ok()) << r.error;
  std::string typed;
  for (const auto& e : r.events) typed.push_back(static_cast<char>(e.key.ch));
  EXPECT_EQ(typed, " HELP ME");
}

// Each error begins with its line number. 4294967296, one past the largest 32-bit unsigned value,
// is refused as a tick, and a click coordinate out of range is reported as missing x and y. A
// failed parse returns no events at all, not even those from lines before the bad one.
TEST(ParseScript, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"key a\n", "1: expected \"at <tick> <event>\""},
      {"at 1\n", "1: expected \"at <tick> <event>\""},
      {"at x key a\n", "1: bad tick \"x\""},
      {"at -1 key a\n", "1: bad tick \"-1\""},
      {"at 4294967296 key a\n", "1: bad tick \"4294967296\""},
      {"at 5 key a\nat 4 key b\n", "2: ticks must not go back"},
      {"at 1 key Hyper\n", "1: unknown key \"Hyper\""},
      {"at 1 key\n", "1: key needs one key name"},
      {"at 1 keys\n", "1: keys needs text"},
      {"at 1 keys \xC3\xA9\n", "1: keys: character not on the keyboard"},
      {"at 1 rawkey 256 1\n", "1: rawkey needs a character and a scan code, 0..255"},
      {"at 1 shift hyper\n",
       "1: shift needs none or keys joined by + (shift, lshift, rshift, ctrl, alt, caps)"},
      {"at 1 mouse 1\n", "1: mouse needs x and y"},
      {"at 1 mouse 1 2 up\n", "1: buttons are none or left, right, middle joined by +"},
      {"at 1 click 99999 2\n", "1: click needs x and y"},
      {"at 1 snapshot\n", "1: snapshot needs a file name"},
      {"at 1 jump\n", "1: unknown event \"jump\""},
      {"# ok\nat 1 alt now\n", "2: alt takes nothing"},
      {"at 1 close window\n", "1: close takes nothing"},
  };
  for (const Case& k : cases) {
    const auto r = ParseScript(k.text);
    EXPECT_FALSE(r.ok()) << k.text;
    EXPECT_EQ(r.error, k.error) << k.text;
    EXPECT_TRUE(r.events.empty());
  }
}

TEST(LoadScript, MissingFile) {
  const auto r = LoadScript(::testing::TempDir() + "no_such_script.txt");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("cannot open"), std::string::npos);
}

// room counts how many more keys PushKey accepts. At 0 it returns false, the way a full buffer
// would, and the player has to offer that key again on a later call.
struct RecordingSink : ScriptPlayer::Sink {
  std::vector<std::string> log;
  int room = 100;
  bool PushKey(Key k) override {
    if (room == 0) return false;
    --room;
    log.push_back("key " + std::to_string(k.ch) + "/" + std::to_string(k.scan));
    return true;
  }
  void LatchShift(uint8_t f) override { log.push_back("latch " + std::to_string(f)); }
  void SetShift(uint8_t f) override { log.push_back("shift " + std::to_string(f)); }
  void MoveMouse(int x, int y, uint16_t b) override {
    log.push_back("mouse " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(b));
  }
  void Snapshot(const std::string& p) override { log.push_back("snap " + p); }
  void RequestClose() override { log.push_back("close"); }
};

TEST(LoadInputScript, SnapshotNamesAreFixedToTheStartingDirectory) {
  // The program moves into its data directory after reading the script: a relative name
  // must still mean the directory the user started in.
  const std::string dir = ::testing::TempDir() + "script_dir_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    std::ofstream f("s.txt");
    f << "at 1 snapshot a.png\nat 2 snapshot sub/b.png\nat 3 snapshot /tmp/c.png\n";
  }
  std::vector<ScriptEvent> events;
  std::string error;
  const bool ok = LoadInputScript("s.txt", events, &error);
  // The starting directory is read while still inside it, so the expected paths use the same form
  // that current_path gave the loader.
  const std::string here = std::filesystem::current_path().string();
  std::filesystem::current_path(before);
  ASSERT_TRUE(ok) << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].path, here + "/a.png");
  EXPECT_EQ(events[1].path, here + "/sub/b.png");
  // Absolute names are kept as written.
  EXPECT_EQ(events[2].path, "/tmp/c.png");
}

TEST(ScriptPlayer, DeliversDueEventsInOrderAndWaitsForRoom) {
  auto r = ParseScript("at 2 key a\nat 2 key b\nat 2 mouse 3 4\nat 9 alt\nat 9 close\n");
  ASSERT_TRUE(r.ok());
  ScriptPlayer p(r.events);
  RecordingSink sink;
  EXPECT_EQ(p.NextTick(), 2u);
  // Nothing is due before tick 2, so nothing is delivered.
  EXPECT_EQ(p.Deliver(1, sink), 0);
  sink.room = 1;
  EXPECT_EQ(p.Deliver(5, sink), 1);  // "b" does not fit; the mouse waits behind it
  EXPECT_EQ(sink.log, (std::vector<std::string>{"key 97/30"}));
  sink.room = 5;
  // Once room is back, b and then the waiting mouse event go through; the count covers only this
  // call.
  EXPECT_EQ(p.Deliver(5, sink), 2);
  EXPECT_EQ(p.NextTick(), 9u);
  EXPECT_FALSE(p.Done());
  // alt arrives as a LatchShift call rather than SetShift, and close as RequestClose. Done becomes
  // true once every event has been delivered.
  EXPECT_EQ(p.Deliver(9, sink), 2);
  EXPECT_TRUE(p.Done());
  EXPECT_EQ(sink.log, (std::vector<std::string>{"key 97/30", "key 98/48", "mouse 3,4 0", "latch 8",
                                                "close"}));
}

}  // namespace
}  // namespace tvl::platform
