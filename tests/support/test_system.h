#pragma once
// A fresh System on a headless PC with a manual clock, scripted input and the text
// screen's lines collected, run in a scratch working directory.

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
  // `input` uses the --input script format ("at 3 key Escape").
  explicit TestSystem(const std::string& input = "");
  ~TestSystem();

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
