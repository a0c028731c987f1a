/*
 * Implements the PC state that the back ends share. The tick count is measured from the moment of
 * construction. Each input accessor calls Pump first, so the back end's events and any due script
 * events are taken in before any state is read. ScriptPlayer delivers its events through the
 * private Sink overrides into the keyboard buffer and the mouse driver. Snapshots render the last
 * presented frame, or the text console when nothing has been presented yet.
 */
#include "platform/emulated_pc.h"

#include <algorithm>
#include <iostream>

namespace tvl::platform {

EmulatedPc::EmulatedPc(ClockSource clock, std::vector<ScriptEvent> script)
    : clock_(std::move(clock)), script_(std::move(script)) {
  // Tick 0 is this moment; Ticks, MillisUntilTicks and MicrosUntilScript all measure from
  // start_us_.
  start_us_ = clock_.monotonic_us();
}

EmulatedPc::~EmulatedPc() = default;

uint32_t EmulatedPc::Ticks() {
  return TicksFromMicros(clock_.monotonic_us() - start_us_);
}

int EmulatedPc::MillisUntilTicks(uint32_t ticks) {
  const uint64_t due = start_us_ + MicrosForTicks(ticks);
  const uint64_t now = clock_.monotonic_us();
  if (due <= now) return 0;
  // The wait is rounded up to whole milliseconds so a waiter does not wake before the tick, and
  // capped at 2^30 so it fits in an int. Example: 1500 us to go gives 2.
  return static_cast<int>(std::min<uint64_t>((due - now + 999) / 1000, 1u << 30));
}

ClockReading EmulatedPc::ReadClock() {
  return ToClockReading(clock_.wall());
}

int EmulatedPc::PlayScript() {
  if (script_.Done()) return 0;
  // Deliver is given the current tick count; this returns Deliver's result, or 0 once the script
  // is finished.
  return script_.Deliver(Ticks(), *this);
}

int64_t EmulatedPc::MicrosUntilScript() {
  if (script_.Done()) return -1;
  const uint64_t due = start_us_ + MicrosForTicks(script_.NextTick());
  const uint64_t now = clock_.monotonic_us();
  return due > now ? static_cast<int64_t>(due - now) : 0;
}

bool EmulatedPc::KeyWaiting() {
  Pump();
  return keyboard_.Waiting();
}

Key EmulatedPc::ReadKey() {
  Pump();
  const Key k = keyboard_.Read();
  PlayScript();  // a scripted key may have waited for this room
  return k;
}

uint16_t EmulatedPc::KeyboardTail() {
  Pump();
  return keyboard_.Tail();
}

uint8_t EmulatedPc::ShiftFlags() {
  Pump();
  return keyboard_.ShiftFlags();
}

uint8_t EmulatedPc::TakeAccumulatedShiftFlags() {
  Pump();
  return keyboard_.TakeAccumulatedShiftFlags();
}

MouseEvent EmulatedPc::MouseState() {
  Pump();
  return mouse_.State();
}

void EmulatedPc::MouseMotion(int& mickey_x, int& mickey_y) {
  Pump();
  mouse_.TakeMotion(mickey_x, mickey_y);
}

bool EmulatedPc::TakeCloseRequest() {
  Pump();
  const bool asked = close_requested_;
  close_requested_ = false;
  // The flag is cleared as it is read, so each close request is reported once.
  return asked;
}

bool EmulatedPc::WriteSnapshot(const std::string& path) {
  // Before the first Present, the last frame is not valid, so the text console is rendered
  // instead.
  const Image img = last_frame_.valid ? last_frame_.Render() : RenderText(console_);
  std::string error;
  if (!WritePng(path, img, &error)) {
    std::cerr << "tervalin: " << error << "\n";
    return false;
  }
  return true;
}

void EmulatedPc::Snapshot(const std::string& path) {
  // Only scripted snapshots set the flag, and nothing here clears it again.
  if (!WriteSnapshot(path)) scripted_snapshot_failed_ = true;
}

}  // namespace tvl::platform
