#pragma once
// A stand-in PC that does nothing: its clock reads zero, no key or mouse ever arrives, waits
// return at once, frames and sounds are dropped. Test fakes derive from it and override only
// what their test needs.

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace tvl::test {

class NullPlatform : public platform::Platform {
 public:
  uint32_t Ticks() override { return 0; }
  platform::ClockReading ReadClock() override { return {}; }
  void WaitEvents(int) override {}
  bool KeyWaiting() override { return false; }
  platform::Key ReadKey() override { return {}; }
  uint16_t KeyboardTail() override { return 0; }
  uint8_t ShiftFlags() override { return 0; }
  uint8_t TakeAccumulatedShiftFlags() override { return 0; }
  bool MousePresent() override { return false; }
  void MouseSetRange(int, int) override {}
  void MouseSetPosition(int, int) override {}
  platform::MouseEvent MouseState() override { return {}; }
  void MouseMotion(int& mx, int& my) override { mx = my = 0; }
  void MouseSetHandler(uint16_t, std::function<void(const platform::MouseEvent&)>) override {}
  void Present(const platform::Frame&) override {}
  platform::TextConsole& Console() override { return console_; }
  void Sound(int) override {}
  void NoSound() override {}
  void Tone(int, int) override {}
  bool Headless() const override { return true; }

 protected:
  platform::TextConsole console_;
};

}  // namespace tvl::test
