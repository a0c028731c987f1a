#pragma once
// A scripted stand-in for the PC in the video tests: keys and mouse events are queued by
// the test and delivered one per WaitEvents call; each wait advances the tick count.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "core/system.h"
#include "support/null_platform.h"

namespace tvl::test {

class FakePlatform : public NullPlatform {
 public:
  using Event = std::variant<platform::Key, platform::MouseEvent>;

  // --- script ---
  void QueueKey(uint8_t ch, uint8_t scan = 0) { script_.push_back(platform::Key{ch, scan}); }
  void QueueText(std::string_view text) {
    for (char c : text) QueueKey(static_cast<uint8_t>(c));
  }
  void QueueMouse(const platform::MouseEvent& e) { script_.push_back(e); }
  // Delivers a mouse event at once, as the driver would between two waits.
  void FireMouse(const platform::MouseEvent& e) {
    mouse_ = e;
    if (handler_) handler_(e);
  }

  std::function<void()> on_wait;  // called as each wait begins, to look at the screen
  bool mouse_present = true;
  uint8_t shift_flags = 0;
  uint32_t ticks = 0;
  int motion_x = 0, motion_y = 0;  // handed out by the next MouseMotion
  std::vector<std::pair<int, int>> tones;
  std::pair<int, int> range{-1, -1};
  std::pair<int, int> set_position{-1, -1};
  bool HandlerInstalled() const { return static_cast<bool>(handler_); }
  platform::MouseEvent mouse_{};

  // --- Platform ---
  uint32_t Ticks() override { return ticks; }
  void WaitEvents(int timeout_ms) override {
    if (on_wait) on_wait();
    ticks += static_cast<uint32_t>(timeout_ms / 55 > 0 ? timeout_ms / 55 : 1);
    if (script_.empty()) {
      if (++idle_waits_ > 100000) throw std::runtime_error("the test script ran out of events");
      return;
    }
    Event e = script_.front();
    script_.pop_front();
    if (auto* k = std::get_if<platform::Key>(&e)) {
      keys_.push_back(*k);
    } else {
      FireMouse(std::get<platform::MouseEvent>(e));
    }
  }
  bool KeyWaiting() override { return !keys_.empty(); }
  platform::Key ReadKey() override {
    if (keys_.empty()) return {};
    platform::Key k = keys_.front();
    keys_.pop_front();
    return k;
  }
  uint8_t ShiftFlags() override { return shift_flags; }
  uint8_t TakeAccumulatedShiftFlags() override { return shift_flags; }
  bool MousePresent() override { return mouse_present; }
  void MouseSetRange(int max_x, int max_y) override { range = {max_x, max_y}; }
  void MouseSetPosition(int x, int y) override {
    set_position = {x, y};
    mouse_.x = x;
    mouse_.y = y;
  }
  platform::MouseEvent MouseState() override { return mouse_; }
  void MouseMotion(int& mx, int& my) override {
    mx = motion_x;
    my = motion_y;
    motion_x = motion_y = 0;
  }
  void MouseSetHandler(uint16_t, std::function<void(const platform::MouseEvent&)> fn) override {
    handler_ = std::move(fn);
  }
  void Tone(int hz, int duration_ms) override { tones.emplace_back(hz, duration_ms); }

  // Keys put straight into the keyboard buffer (already waiting).
  void PressNow(uint8_t ch, uint8_t scan = 0) { keys_.push_back(platform::Key{ch, scan}); }

 private:
  std::deque<Event> script_;
  std::deque<platform::Key> keys_;
  std::function<void(const platform::MouseEvent&)> handler_;
  int idle_waits_ = 0;
};

// A fresh System on a FakePlatform, for the video tests' fixtures.
struct FakePlatformTest : ::testing::Test {
  FakePlatform pc;
  std::unique_ptr<System> sys = std::make_unique<System>(pc);
  video::State& v = sys->video;
};

}  // namespace tvl::test
