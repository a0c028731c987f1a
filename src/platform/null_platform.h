#pragma once
// A stand-in PC that does nothing: its clock reads zero, no key or mouse ever arrives, waits
// return at once, frames and sounds are dropped, text goes to a console nobody shows. A
// System made without a PC runs on one (tests and tools that need no screen); it has no
// keyboard, so the waits for a key give up at once instead of waiting for ever.

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace tvl::platform {

class NullPlatform : public Platform {
 public:
  uint32_t Ticks() override { return 0; }
  ClockReading ReadClock() override { return {}; }
  void WaitEvents(int) override {}
  bool KeyWaiting() override { return false; }
  Key ReadKey() override { return {}; }
  uint16_t KeyboardTail() override { return 0; }
  uint8_t ShiftFlags() override { return 0; }
  uint8_t TakeAccumulatedShiftFlags() override { return 0; }
  bool MousePresent() override { return false; }
  void MouseSetRange(int, int) override {}
  void MouseSetPosition(int, int) override {}
  MouseEvent MouseState() override { return {}; }
  void MouseMotion(int& mx, int& my) override { mx = my = 0; }
  void MouseSetHandler(uint16_t, std::function<void(const MouseEvent&)>) override {}
  void Present(const Frame&) override {}
  TextConsole& Console() override { return console_; }
  void Sound(int) override {}
  void NoSound() override {}
  void Tone(int, int) override {}
  bool Headless() const override { return true; }
  bool HasKeyboard() const override { return false; }

 protected:
  TextConsole console_;
};

}  // namespace tvl::platform
