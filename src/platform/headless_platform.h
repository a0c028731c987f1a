#pragma once
// The PC without a window: ticks and time from the system's clocks (or a test's clock),
// input only from a script, every text-screen line echoed to an output stream (standard
// output), the last frame kept for snapshots, and silence for the speaker.

#include <iosfwd>
#include <memory>
#include <utility>
#include <vector>

#include "platform/emulated_pc.h"
#include "platform/options.h"

namespace tvl::platform {

class HeadlessPlatform : public EmulatedPc {
 public:
  // `echo` receives the text screen's lines (nullptr: none).
  HeadlessPlatform(ClockSource clock, std::vector<ScriptEvent> script, std::ostream* echo);
  ~HeadlessPlatform() override;

  // Sleeps until timeout_ms passes, or less when a scripted event falls due first.
  void WaitEvents(int timeout_ms) override;
  void Present(const Frame& frame) override;
  void Sound(int hz) override { sounding_hz_ = hz; }
  void NoSound() override { sounding_hz_ = 0; }
  void Tone(int hz, int duration_ms) override;
  bool Headless() const override { return true; }

  // The tones played (frequency in Hz, duration in ms), for tests.
  const std::vector<std::pair<int, int>>& Tones() const { return tones_; }
  int SoundingHz() const { return sounding_hz_; }
  int Presents() const { return presents_; }
  int FrameChanges() const { return frame_changes_; }

 private:
  std::ostream* echo_;
  int sounding_hz_ = 0;
  std::vector<std::pair<int, int>> tones_;
  int presents_ = 0, frame_changes_ = 0;
};

// A headless PC for the options: system clocks, the --input script, echo to stdout.
// Returns nullptr with a message in `error` when the script cannot be read.
std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const Options& options,
                                                       std::string* error = nullptr);

}  // namespace tvl::platform
