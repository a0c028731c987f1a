#pragma once
// A table of command cases: command lines run through the parser on a fresh system, and a
// check of the values they must leave behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "core/system.h"

namespace tvl::test {

struct CommandCase {
  const char* name;
  std::vector<std::string> lines;  // executed in order; each must be a command
  std::function<void(const System&)> check;
  std::function<void(System&)> setup = nullptr;
};

inline void RunCommandCases(const std::vector<CommandCase>& cases) {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    System sys;
    if (c.setup) c.setup(sys);
    for (const std::string& line : c.lines) {
      EXPECT_GE(commands::ExecuteLine(sys, line, true), commands::kFirstKeywordCode) << line;
    }
    c.check(sys);
  }
}

}  // namespace tvl::test
