#pragma once
// A fresh System on a headless PC with a manual clock, scripted input and the text
// screen's lines collected, run in a scratch working directory.

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/system.h"
#include "platform/clock_source.h"
#include "platform/headless_platform.h"
#include "platform/scripted_input.h"

namespace tvl::test {

class TestSystem {
 public:
  // `input` uses the --input script format ("at 3 key Escape"); the clock starts now.
  explicit TestSystem(const std::string& input = "");
  // The clock starts at `wall`; `script` is the scripted input.
  TestSystem(std::chrono::system_clock::time_point wall,
             const std::vector<platform::ScriptEvent>& script);
  ~TestSystem();
  TestSystem(const TestSystem&) = delete;
  TestSystem& operator=(const TestSystem&) = delete;

  System& sys() { return *sys_; }
  platform::HeadlessPlatform& pc() { return *pc_; }
  platform::ManualClock& clock() { return clock_; }
  std::string Output() const { return out_.str(); }
  const std::filesystem::path& dir() const { return dir_; }
  // Writes a text file into the working directory (lines joined with CR LF).
  void WriteFile(const std::string& name, const std::vector<std::string>& lines);

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
  platform::ManualClock clock_;
  std::ostringstream out_;
  std::unique_ptr<platform::HeadlessPlatform> pc_;
  std::unique_ptr<System> sys_;
};

}  // namespace tvl::test
