// The argument readers that store their results in the command state for the handlers that
// follow.

#include "commands/arguments.h"

#include "core/system.h"

namespace tvl::commands {

double NumberArgument(System& sys, std::string_view line, int n) {
  return NumberArgument(line, n, sys.commands.argument_missing);
}

void SplitWords(System& sys, std::string_view line) {
  SplitWords(sys.commands.words, line);
}

}  // namespace tvl::commands
