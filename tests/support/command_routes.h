#pragma once
// The routes a command line takes into the program, for tables of cases that must come out
// the same by every route: the command line, the command file "tervalin.dat", the command
// prompt (typed keys), the start-up script "TVLSCR0.DAT" and the external command buffer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_input.h"
#include "support/clock_run.h"

namespace tvl::test {

// The routes a command line takes into the program. Each starts the clock in `run` with the
// command `line` on its way; the test then runs passes until it is shown.
struct Route {
  const char* name;
  std::function<void(ClockRun& run, const std::string& line)> start;
  bool typed = false;         // the line is typed at the prompt: see Input
  bool splits_words = false;  // a script runs each word of a line by itself
};

// Scripted keys that type `line` at the command prompt.
inline std::vector<platform::ScriptEvent> PromptKeys(const std::string& line) {
  const platform::ScriptParseResult r =
      platform::ParseScript("at 2 key c\nat +1 keys " + line + "\nat +1 key Enter\n");
  EXPECT_TRUE(r.ok()) << r.error;
  return r.events;
}

// The scripted input of a run that takes `line` by `route`.
inline std::vector<platform::ScriptEvent> Input(const Route& route, const std::string& line) {
  return route.typed ? PromptKeys(line) : std::vector<platform::ScriptEvent>{};
}

inline int32_t ExternalNumber() {
  return static_cast<int32_t>(20000 + ::getpid() % 10000);
}

inline const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"command line", [](ClockRun& run, const std::string& line) { run.Start({line}); }},
      {"command file",
       [](ClockRun& run, const std::string& line) {
         run.WriteFile("tervalin.dat", {"{ the time", line});
         run.Start({});
       },
       false},
      {"command prompt", [](ClockRun& run, const std::string&) { run.Start({}); }, true},
      {"script",
       [](ClockRun& run, const std::string& line) {
         run.WriteFile("TVLSCR0.DAT", {line + " 1"});
         run.Start({});
       },
       false, true},
      {"external buffer",
       [](ClockRun& run, const std::string& line) {
         run.Start({"EXTERN" + std::to_string(ExternalNumber())});
         run.Passes(1);
         uint8_t* memory = run.sys().commands.external.memory;
         ASSERT_NE(memory, nullptr);
         std::copy(line.begin(), line.end(), memory + 1);
         memory[0] = static_cast<uint8_t>(line.size());
       }},
  };
  return routes;
}

}  // namespace tvl::test
