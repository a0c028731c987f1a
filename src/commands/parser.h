#pragma once
// The command-line parser: turns the line in `command buffer` into a command code and, when
// asked, runs the command's handler. Every command source (command files, the command line,
// overlay files, scripts, the external buffer, the keyboard prompt) comes through here.

#include <cstdint>
#include <string_view>

namespace tvl {
struct System;
}

namespace tvl::commands {

// Parses `command buffer` and stores the code in `command result` (0 unknown, 1 empty line,
// 2 to 142 keywords), which it also returns. With `execute` the command is also performed
// (codes 0 and 1 do nothing); without it nothing changes but the buffer, whose comment (from
// the first "{" on) is cut off in both cases.
uint8_t Parse(System& sys, bool execute);

// Copies `line` into `command buffer` (cut to 160 characters) and parses it.
uint8_t ExecuteLine(System& sys, std::string_view line, bool execute);

}  // namespace tvl::commands
