#pragma once
// A headless clock for the fuzz targets that run command lines: a manual clock (waits take
// no time), keys only from the given script, no output, a scratch working directory of its
// own, and a bound on waiting: after kMaxWaits waits the platform asks to close, which ends
// any prompt or wait in order (as a closed window does), so no input can hang the run.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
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
  FuzzPc(platform::ManualClock& clock, std::vector<platform::ScriptEvent> script)
      : HeadlessPlatform(clock.Source(), std::move(script), nullptr) {}
  void WaitEvents(int timeout_ms) override {
    HeadlessPlatform::WaitEvents(timeout_ms);
    if (++waits_ > kMaxWaits) RequestClose();
  }

 private:
  int waits_ = 0;
};

// Moves the process into a fresh scratch directory once, so that the files commands make
// (an index, a zone table) land there.
inline void EnterScratchDirectory() {
  static const bool entered = [] {
    char tmpl[] = "/tmp/tvlfuzz.XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp failed");
    std::filesystem::current_path(tmpl);
    return true;
  }();
  (void)entered;
}

// Scripted key presses that type `text` (characters without a key of their own are left out).
inline void TypeKeys(std::vector<platform::ScriptEvent>& events, std::string_view text) {
  for (char c : text) {
    if (const auto key = platform::BiosCharKey(c, 0)) {
      platform::ScriptEvent e;
      e.kind = platform::ScriptEvent::kKey;
      e.key = *key;
      events.push_back(e);
    }
  }
}

inline void PressKey(std::vector<platform::ScriptEvent>& events, platform::KeyId id) {
  if (const auto key = platform::BiosKey(id, 0)) {
    platform::ScriptEvent e;
    e.kind = platform::ScriptEvent::kKey;
    e.key = *key;
    events.push_back(e);
  }
}

}  // namespace tvl::test
