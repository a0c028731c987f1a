#pragma once
// Commands typed by the user: the command prompt (in a field over the map, or on the text
// screen), and settings that must survive a change of map.

#include <string>

namespace tvl {
struct System;
}

namespace tvl::commands {

// Executes `command buffer` on the base settings as well, so a typed setting outlives the
// map it was typed on.
void ApplyTypedSetting(System& sys);
// The command prompt: lines of commands separated by ";" until an empty line, or in
// graphics until one line held a valid command.
void CommandPrompt(System& sys);
// The help viewer on the text screen (the `HELP` and `?` commands, the help keys): switches
// to text mode first when the map is shown; the map is redrawn afterwards.
void OpenHelp(System& sys);
// Reads a line of at most `max` characters on the text screen, echoing it; Enter ends it.
std::string ReadConsoleLine(System& sys, size_t max);

}  // namespace tvl::commands
