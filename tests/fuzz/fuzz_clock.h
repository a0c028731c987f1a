#pragma once
// A headless clock for the fuzz targets that run command lines: a manual clock (waits take
// no time), keys only from the fuzz input, no output, a scratch working directory of its
// own, and a bound on waiting: after kMaxWaits waits the platform asks to close, which ends
// any prompt or wait in order (as a closed window does), so no input can hang the run.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/system.h"
#include "platform/bios_keys.h"
#include "platform/clock_source.h"
#include "platform/headless_platform.h"
#include "platform/scripted_input.h"

namespace tvl::test {

class FuzzPc : public platform::HeadlessPlatform {
 public:
  static constexpr int kMaxWaits = 400;
  explicit FuzzPc(platform::ManualClock& clock) : HeadlessPlatform(clock.Source(), {}, nullptr) {}
  // Starts one input: `keys` are typed as the keyboard buffer takes them; nothing is left
  // of the previous input's keys, waits or close request.
  void Begin(std::vector<platform::Key> keys) {
    keys_ = std::move(keys);
    next_ = 0;
    waits_ = 0;
    while (Keyboard().Waiting()) Keyboard().Read();
    TakeCloseRequest();
  }
  // Nothing is shown: copying the whole screen at each key the prompt redraws would take a
  // tenth of a run, and nothing here looks at the frames.
  void Present(const platform::Frame&) override {}
  void WaitEvents(int timeout_ms) override {
    Feed();
    HeadlessPlatform::WaitEvents(timeout_ms);
    Feed();
    if (++waits_ > kMaxWaits) RequestClose();
  }

 protected:
  void Pump() override {
    HeadlessPlatform::Pump();
    Feed();
  }

 private:
  void Feed() {
    while (next_ < keys_.size() && Keyboard().Push(keys_[next_])) ++next_;
  }
  std::vector<platform::Key> keys_;
  size_t next_ = 0;
  int waits_ = 0;
};

// Moves the process into a fresh scratch directory once, so that the files commands make
// (an index, a zone table) land there; the directory goes when the process ends normally.
inline void EnterScratchDirectory() {
  struct Scratch {
    std::filesystem::path dir;
    Scratch() {
      char tmpl[] = "/tmp/tvlfuzz.XXXXXX";
      if (::mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp failed");
      dir = tmpl;
      std::filesystem::current_path(dir);
    }
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  };
  static const Scratch scratch;
}

// The key presses that type `text` (characters without a key of their own are left out).
inline void TypeKeys(std::vector<platform::Key>& keys, std::string_view text) {
  for (char c : text) {
    if (const auto key = platform::BiosCharKey(c, 0)) keys.push_back(*key);
  }
}

inline void PressKey(std::vector<platform::Key>& keys, platform::KeyId id) {
  if (const auto key = platform::BiosKey(id, 0)) keys.push_back(*key);
}

}  // namespace tvl::test
