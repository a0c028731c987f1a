#pragma once

#include <string>

namespace tvl {
struct System;
}

namespace tvl::commands {

// Executes a command file line by line: each line cut to 100 characters, lines of 0 or 1
// character skipped. A missing file is skipped silently; errors are never reported.
void RunCommandFile(System& sys, const std::string& name);

}  // namespace tvl::commands
