/*
 * Drives the headless platform from a manual clock and parsed event scripts. Time moves only when
 * a test advances the clock or the platform sleeps. Scripted keys, closes, shift presses, mouse
 * moves and snapshots take effect at their ticks, and console text is echoed to a stream.
 * WaitEvents is where the platform sleeps and hands out due events, so most tests call it and then
 * read the ticks, keys or handler calls. The last test covers MakePlatform choosing between a
 * windowed factory and the headless platform.
 */
#include "platform/headless_platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/make_platform.h"

namespace tvl::platform {
namespace {

// A headless PC on a manual clock, with a script and its echo captured.
struct Rig {
  // The clock and the stream are declared before pc, so they are built before the platform that
  // uses them and destroyed after it. This lets pc.reset() flush its output into out.
  ManualClock clock;
  std::ostringstream out;
  std::unique_ptr<HeadlessPlatform> pc;
  explicit Rig(const std::string& script) {
    auto r = ParseScript(script);
    EXPECT_TRUE(r.ok()) << r.error;
    pc = std::make_unique<HeadlessPlatform>(clock.Source(), r.events, &out);
  }
};

TEST(HeadlessPlatform, TicksFollowTheClockFromZero) {
  Rig rig("");
  EXPECT_EQ(rig.pc->Ticks(), 0u);
  rig.clock.Advance(1000000);
  EXPECT_EQ(rig.pc->Ticks(), 18u);
  rig.pc->WaitEvents(110);  // nothing scripted: sleeps the whole timeout
  // One second already elapsed plus the 110 ms wait gives 1110000 us.
  EXPECT_EQ(rig.clock.NowUs(), 1110000u);
  EXPECT_TRUE(rig.pc->Headless());
}

// MillisUntilTicks rounds the remaining microseconds up to whole milliseconds, and a tick already
// reached gives 0. For example, one microsecond short of tick 2 still asks for 1 ms.
TEST(HeadlessPlatform, MillisUntilTicksRoundsUpToTheTickItself) {
  struct Case {
    uint64_t now_us;
    uint32_t ticks;
    int want_ms;
  } cases[] = {
      {0, 0, 0},
      {0, 2, static_cast<int>((MicrosForTicks(2) + 999) / 1000)},
      {MicrosForTicks(2) - 1, 2, 1},
      {MicrosForTicks(2), 2, 0},
      {MicrosForTicks(7), 2, 0},
      {1000000, 20, static_cast<int>((MicrosForTicks(20) - 1000000 + 999) / 1000)},
  };
  for (const Case& c : cases) {
    Rig rig("");
    rig.clock.Advance(c.now_us);
    const int ms = rig.pc->MillisUntilTicks(c.ticks);
    EXPECT_EQ(ms, c.want_ms) << c.now_us << " " << c.ticks;
    // Sleeping that long reaches the tick, never stopping just short of it.
    rig.pc->WaitEvents(ms);
    EXPECT_GE(rig.pc->Ticks(), c.ticks) << c.now_us << " " << c.ticks;
  }
}

// Two keys due at the same tick both arrive in one wait, in script order. The function key arrives
// with character 0 and only a scan code.
TEST(HeadlessPlatform, ScriptedKeysArriveWhenDue) {
  Rig rig("at 10 key W\nat 10 key Enter\nat 20 key F1\n");
  EXPECT_FALSE(rig.pc->KeyWaiting());
  const uint16_t tail = rig.pc->KeyboardTail();
  // A long wait is cut short by the script: it ends at tick 10.
  rig.pc->WaitEvents(5000);
  EXPECT_EQ(rig.pc->Ticks(), 10u);
  EXPECT_NE(rig.pc->KeyboardTail(), tail);
  ASSERT_TRUE(rig.pc->KeyWaiting());
  Key k = rig.pc->ReadKey();
  EXPECT_EQ(k.ch, 'W');
  EXPECT_EQ(k.scan, 0x11);
  k = rig.pc->ReadKey();
  EXPECT_EQ(k.ch, 0x0D);
  EXPECT_FALSE(rig.pc->KeyWaiting());
  rig.pc->WaitEvents(5000);
  EXPECT_EQ(rig.pc->Ticks(), 20u);
  k = rig.pc->ReadKey();
  EXPECT_EQ(k.ch, 0);
  EXPECT_EQ(k.scan, 0x3B);
  rig.pc->WaitEvents(1000);  // script done: the full second
  // Tick 20 plus one second of about 18.2 ticks floors to 38.
  EXPECT_EQ(rig.pc->Ticks(), 38u);
  EXPECT_TRUE(rig.pc->ScriptDone());
}

TEST(HeadlessPlatform, ACloseRequestIsNoKeyAndIsTakenOnce) {
  // Closing the window is not two Escapes (a prompt would take them as editing keys), and
  // a request taken is gone: a later close is a new request.
  Rig rig("at 5 close\nat 9 close\n");
  EXPECT_FALSE(rig.pc->TakeCloseRequest());
  rig.pc->WaitEvents(5000);  // cut short by the close at tick 5
  EXPECT_EQ(rig.pc->Ticks(), 5u);
  EXPECT_FALSE(rig.pc->KeyWaiting());
  EXPECT_TRUE(rig.pc->TakeCloseRequest());
  EXPECT_FALSE(rig.pc->TakeCloseRequest());
  rig.pc->WaitEvents(5000);
  EXPECT_TRUE(rig.pc->TakeCloseRequest());
  EXPECT_FALSE(rig.pc->KeyWaiting());
}

// All twenty letters come back in order even though a full buffer refuses pushes, so scripted keys
// beyond its room are held rather than dropped. Advancing the clock is enough here: the due keys
// are delivered as the buffer is polled, with no WaitEvents call.
TEST(HeadlessPlatform, TwentyScriptedKeysAreNotLostInTheFifteenKeyBuffer) {
  Rig rig("at 1 keys ABCDEFGHIJKLMNOPQRST\n");
  rig.clock.AdvanceTicks(1);
  std::string typed;
  while (rig.pc->KeyWaiting()) typed.push_back(static_cast<char>(rig.pc->ReadKey().ch));
  EXPECT_EQ(typed, "ABCDEFGHIJKLMNOPQRST");
}

// The alt press at tick 3 never shows in ShiftFlags but is latched for one take. From tick 6 Alt
// is held and reported on each take, and releasing it at 9 still leaves one report.
TEST(HeadlessPlatform, BriefAltIsLatchedOnce) {
  Rig rig("at 3 alt\nat 6 shift alt\nat 9 shift none\n");
  rig.clock.AdvanceTicks(3);
  EXPECT_EQ(rig.pc->ShiftFlags(), 0);
  EXPECT_EQ(rig.pc->TakeAccumulatedShiftFlags(), kAlt);
  EXPECT_EQ(rig.pc->TakeAccumulatedShiftFlags(), 0);
  rig.clock.AdvanceTicks(3);  // held from tick 6
  EXPECT_EQ(rig.pc->TakeAccumulatedShiftFlags(), kAlt);
  EXPECT_EQ(rig.pc->TakeAccumulatedShiftFlags(), kAlt);
  rig.clock.AdvanceTicks(3);  // released at 9: still reported once
  EXPECT_EQ(rig.pc->ShiftFlags(), 0);
  EXPECT_EQ(rig.pc->TakeAccumulatedShiftFlags(), kAlt);
  EXPECT_EQ(rig.pc->TakeAccumulatedShiftFlags(), 0);
}

// The handler runs only inside WaitEvents. The click at tick 4 gives two calls: a move with the
// left button going down, then the button going up. MouseMotion gives 20 and 10, the distance from
// the tick 2 position to the click.
TEST(HeadlessPlatform, ScriptedMouseCallsTheEventRoutineInsideWaitEvents) {
  Rig rig("at 2 mouse 100 50\nat 4 click 120 60\n");
  rig.pc->MouseSetRange(648, 358);
  std::vector<MouseEvent> events;
  rig.pc->MouseSetHandler(0xFF, [&](const MouseEvent& e) { events.push_back(e); });
  rig.pc->WaitEvents(1000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].x, 100);
  EXPECT_EQ(rig.pc->MouseState().y, 50);
  rig.pc->WaitEvents(1000);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].condition, kMouseMoved | kLeftDown);
  EXPECT_EQ(events[2].condition, kLeftUp);
  int mx = 0, my = 0;
  rig.pc->MouseMotion(mx, my);
  EXPECT_EQ(mx, 20);
  EXPECT_EQ(my, 10);
  EXPECT_TRUE(rig.pc->MousePresent());
}

// The code page byte is echoed as its UTF-8 character, and a line is written only once it ends or
// the platform is destroyed.
TEST(HeadlessPlatform, ConsoleLinesAreEchoed) {
  Rig rig("");
  rig.pc->Console().WriteLn("Tervalin \xF8");
  rig.pc->Console().Write("no newline yet");
  EXPECT_EQ(rig.out.str(), "Tervalin \u00B0\n");
  rig.pc.reset();  // the partial line is flushed at the end
  EXPECT_EQ(rig.out.str(), "Tervalin \u00B0\nno newline yet\n");
}

// Tone advances the manual clock by its duration instead of playing, and records the pair. Sound
// and NoSound only set and clear what SoundingHz reports.
TEST(HeadlessPlatform, ToneIsSilentButTakesItsTime) {
  Rig rig("");
  rig.pc->Tone(440, 300);
  EXPECT_EQ(rig.clock.NowUs(), 300000u);
  ASSERT_EQ(rig.pc->Tones().size(), 1u);
  EXPECT_EQ(rig.pc->Tones()[0], std::make_pair(440, 300));
  rig.pc->Sound(1000);
  EXPECT_EQ(rig.pc->SoundingHz(), 1000);
  rig.pc->NoSound();
  EXPECT_EQ(rig.pc->SoundingHz(), 0);
}

TEST(HeadlessPlatform, PresentKeepsTheLastFrameAndScriptedSnapshotWritesIt) {
  const std::string shot = ::testing::TempDir() + "headless_shot.png";
  std::remove(shot.c_str());
  Rig rig("at 5 snapshot " + shot + "\n");
  std::array<std::vector<uint8_t>, 4> planes;
  for (auto& p : planes) p.assign(80 * 350, 0);
  planes[1].assign(80 * 350, 0xFF);  // colour 2 everywhere
  Frame f;
  f.graphics = true;
  f.width = 640;
  f.height = 350;
  for (int k = 0; k < 4; ++k) f.planes[k] = planes[k].data();
  f.rgb[2] = 0x00AA00;
  rig.pc->Present(f);
  // Presenting an unchanged frame counts as a present but not as a frame change.
  rig.pc->Present(f);
  EXPECT_EQ(rig.pc->Presents(), 2);
  EXPECT_EQ(rig.pc->FrameChanges(), 1);
  planes[1][0] = 0;  // after the present: not in the snapshot
  rig.pc->WaitEvents(1000);
  Image img;
  ASSERT_TRUE(ReadPng(shot, img));
  EXPECT_EQ(img.w, 640);
  EXPECT_EQ(img.h, 350);
  EXPECT_EQ(img.At(0, 0), 0x00AA00u);
  EXPECT_EQ(img.At(639, 349), 0x00AA00u);
}

// With no frame presented, WriteSnapshot renders the console's text screen, so the full block
// shows in the default foreground.
TEST(HeadlessPlatform, SnapshotBeforeAnyFrameShowsTheTextScreen) {
  Rig rig("");
  rig.pc->Console().Write(std::string(1, '\xDB'));
  const std::string shot = ::testing::TempDir() + "text_shot.png";
  ASSERT_TRUE(rig.pc->WriteSnapshot(shot));
  Image img;
  ASSERT_TRUE(ReadPng(shot, img));
  EXPECT_EQ(img.w, 640);
  EXPECT_EQ(img.h, 350);
  EXPECT_EQ(img.At(0, 0), 0xAAAAAAu);  // full block in light grey
}

// With default options and no factory, the result is headless. A given factory is called, and its
// null result and error pass through, unless headless is set, which skips the factory. A script
// that fails to parse makes MakePlatform return null, with the file and line in the error.
TEST(MakePlatform, HeadlessUnlessAWindowedFactoryIsGiven) {
  Options o;
  auto pc = MakePlatform(o);
  ASSERT_NE(pc, nullptr);
  EXPECT_TRUE(pc->Headless());

  static bool called = false;
  WindowedFactory fake = [](const Options&, std::string* error) -> std::unique_ptr<Platform> {
    called = true;
    if (error != nullptr) *error = "no display";
    return nullptr;
  };
  std::string error;
  EXPECT_EQ(MakePlatform(o, fake, &error), nullptr);
  EXPECT_TRUE(called);
  EXPECT_EQ(error, "no display");
  called = false;
  o.headless = true;
  EXPECT_NE(MakePlatform(o, fake, &error), nullptr);
  EXPECT_FALSE(called);

  o.input = ::testing::TempDir() + "bad_script.txt";
  std::ofstream(o.input) << "at 1 fly\n";
  EXPECT_EQ(MakePlatform(o, nullptr, &error), nullptr);
  EXPECT_EQ(error, o.input + ":1: unknown event \"fly\"");
}

}  // namespace
}  // namespace tvl::platform
