#pragma once
// The part of the stand-in PC that every back end shares: the BIOS tick count and clock,
// the keyboard buffer and shift flags, the mouse driver, the text screen, the scripted
// input and the last frame shown. A back end adds presentation, sound, waiting, and
// pumping its own events (Pump) before anyone looks at the input.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/clock_source.h"
#include "platform/frame_render.h"
#include "platform/keyboard_buffer.h"
#include "platform/mouse_driver.h"
#include "platform/platform.h"
#include "platform/scripted_input.h"

namespace tvl::platform {

class EmulatedPc : public Platform, private ScriptPlayer::Sink {
 public:
  EmulatedPc(ClockSource clock, std::vector<ScriptEvent> script);
  ~EmulatedPc() override;

  uint32_t Ticks() override;
  int MillisUntilTicks(uint32_t ticks) override;
  ClockReading ReadClock() override;

  bool KeyWaiting() override;
  Key ReadKey() override;
  uint16_t KeyboardTail() override;
  uint8_t ShiftFlags() override;
  uint8_t TakeAccumulatedShiftFlags() override;

  bool MousePresent() override { return true; }
  void MouseSetRange(int max_x, int max_y) override { mouse_.SetRange(max_x, max_y); }
  void MouseSetPosition(int x, int y) override { mouse_.SetPosition(x, y); }
  MouseEvent MouseState() override;
  void MouseMotion(int& mickey_x, int& mickey_y) override;
  void MouseSetHandler(uint16_t mask, std::function<void(const MouseEvent&)> fn) override {
    mouse_.SetHandler(mask, std::move(fn));
  }

  TextConsole& Console() override { return console_; }
  bool WriteSnapshot(const std::string& path) override;
  bool ScriptedSnapshotFailed() const override { return scripted_snapshot_failed_; }
  bool TakeCloseRequest() override;

  // The last frame handed to Present (owned copy); not valid before the first.
  const FrameCopy& LastFrame() const { return last_frame_; }
  // Direct access for back ends and tests.
  KeyboardBuffer& Keyboard() { return keyboard_; }
  MouseDriver& Mouse() { return mouse_; }
  bool ScriptDone() const { return script_.Done(); }

 protected:
  // Takes in whatever input is due: the back end's own events, then the script's.
  virtual void Pump() { PlayScript(); }
  int PlayScript();
  // Microseconds until the next scripted event is due (0 if due now), or -1 if none.
  int64_t MicrosUntilScript();
  // Keeps a copy of the frame; true when it differs from the last one.
  bool StoreFrame(const Frame& frame) { return last_frame_.Update(frame); }
  ClockSource& Clock() { return clock_; }
  // The user asked to close the window: kept until the program takes it.
  void RequestClose() override { close_requested_ = true; }

 private:
  bool PushKey(Key key) override { return keyboard_.Push(key); }
  void LatchShift(uint8_t flags) override { keyboard_.LatchShiftFlags(flags); }
  void SetShift(uint8_t flags) override { keyboard_.SetShiftFlags(flags); }
  void MoveMouse(int x, int y, uint16_t buttons) override { mouse_.Input(x, y, buttons); }
  void Snapshot(const std::string& path) override;

  ClockSource clock_;
  bool scripted_snapshot_failed_ = false;
  uint64_t start_us_ = 0;
  KeyboardBuffer keyboard_;
  MouseDriver mouse_;
  TextConsole console_;
  ScriptPlayer script_;
  FrameCopy last_frame_;
  bool close_requested_ = false;
};

}  // namespace tvl::platform
