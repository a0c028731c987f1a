/*
 * Builds a System on a headless platform inside a new temporary directory that becomes the working
 * directory, and undoes both when destroyed. The string constructor parses a script and hands it,
 * with the current wall time, to the other constructor. The directory is entered before the
 * platform and System exist. The destructor releases the external buffer before leaving and
 * deleting the directory.
 */
#include "support/test_system.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <utility>

#include "commands/external_buffer.h"

namespace tvl::test {

namespace {

std::vector<platform::ScriptEvent> ParsedInput(const std::string& input) {
  platform::ScriptParseResult script = platform::ParseScript(input);
  if (!script.ok()) throw std::runtime_error("bad test input: " + script.error);
  return std::move(script.events);
}

}  // namespace

TestSystem::TestSystem(const std::string& input)
    : TestSystem(std::chrono::system_clock::now(), ParsedInput(input)) {}

TestSystem::TestSystem(std::chrono::system_clock::time_point wall,
                       const std::vector<platform::ScriptEvent>& script)
    : clock_(wall) {
  // mkdtemp rewrites the X characters in place, so the template must be a writable array.
  char tmpl[] = "/tmp/tvltest.XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  old_dir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  pc_ = std::make_unique<platform::HeadlessPlatform>(clock_.Source(), script, &out_);
  sys_ = std::make_unique<System>(*pc_);
}

TestSystem::~TestSystem() {
  // A clock that ends lets its external buffer go, as the program's shutdown does.
  commands::CloseExternalBuffer(*sys_);
  std::error_code ec;
  // The error_code overloads keep a failing restore or removal from throwing out of the
  // destructor.
  std::filesystem::current_path(old_dir_, ec);
  std::filesystem::remove_all(dir_, ec);
}

void TestSystem::WriteFile(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream f(dir_ / name, std::ios::binary);
  for (const auto& l : lines) f << l << "\r\n";
}

}  // namespace tvl::test
