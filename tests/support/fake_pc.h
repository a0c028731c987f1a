#pragma once
// A stand-in PC for the clock and display-update tests: a local clock that moves only when
// a test or a wait moves it, waits that advance that clock instead of sleeping (and are
// recorded), a key that arrives at a chosen time, and the tones asked for.

#include <cstdint>
#include <utility>
#include <vector>

#include "support/null_platform.h"

namespace tvl::test {

class FakePc : public test::NullPlatform {
 public:
  // The local date and the time of day in milliseconds.
  void SetClock(int year, int month, int day, int64_t ms_of_day) {
    year_ = year;
    month_ = month;
    day_ = day;
    ms_ = ms_of_day;
  }
  void Advance(int64_t ms) {
    ms_ += ms;
    while (ms_ >= kMsPerDay) {  // tests stay within one month
      ms_ -= kMsPerDay;
      ++day_;
    }
  }
  // A key arrives once the clock reaches ms_of_day (on the current day).
  void KeyAt(int64_t ms_of_day) { key_at_ms_ = ms_of_day; }
  void PressKey() { ++tail_; }

  const std::vector<int>& Waits() const { return waits_; }
  const std::vector<std::pair<int, int>>& Tones() const { return tones_; }
  int SoundingHz() const { return sounding_hz_; }
  int SoundStarts() const { return sound_starts_; }
  int Presents() const { return presents_; }

  uint32_t Ticks() override { return static_cast<uint32_t>(ms_ * 182 / 10000); }
  platform::ClockReading ReadClock() override {
    platform::ClockReading c;
    c.year = year_;
    c.month = month_;
    c.day = day_;
    const int64_t s = ms_ / 1000;
    c.hour = static_cast<int>(s / 3600);
    c.minute = static_cast<int>(s / 60 % 60);
    c.second = static_cast<int>(s % 60);
    c.hundredths = static_cast<int>(ms_ % 1000 / 10);
    return c;
  }
  void WaitEvents(int timeout_ms) override {
    waits_.push_back(timeout_ms);
    Advance(timeout_ms);
  }

  uint16_t KeyboardTail() override {
    if (key_at_ms_ >= 0 && ms_ >= key_at_ms_) {
      key_at_ms_ = -1;
      ++tail_;
    }
    return tail_;
  }
  void Present(const platform::Frame&) override { ++presents_; }

  void Sound(int hz) override {
    sounding_hz_ = hz;
    ++sound_starts_;
  }
  void NoSound() override { sounding_hz_ = 0; }
  void Tone(int hz, int duration_ms) override { tones_.emplace_back(hz, duration_ms); }

 private:
  static constexpr int64_t kMsPerDay = 86400000;
  int year_ = 2000, month_ = 1, day_ = 1;
  int64_t ms_ = 0;
  int64_t key_at_ms_ = -1;
  uint16_t tail_ = 0;
  std::vector<int> waits_;
  std::vector<std::pair<int, int>> tones_;
  int sounding_hz_ = 0, sound_starts_ = 0, presents_ = 0;
};

}  // namespace tvl::test
