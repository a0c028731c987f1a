#pragma once
// The dispatch table: one handler per command code. A handler reads its line from
// `command buffer` and stores values; it never draws. Each group of commands registers its
// handlers in its own file (RegisterDisplaySettingCommands and the like); BuildDispatchTable
// calls every registration function once. Codes without a handler (those accepted with no
// effect, and those not built) do nothing.

#include <array>

#include "commands/keyword_table.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

using Handler = void (*)(System&);
using DispatchTable = std::array<Handler, kKeywordTableSize>;

// The registration functions, one per group of commands.
void RegisterDisplaySettingCommands(DispatchTable& table);
void RegisterProgramCommands(DispatchTable& table);
void RegisterVideoCommands(DispatchTable& table);  // FONTLO, HOTMOU: video/video_commands.cpp
void RegisterTimeCommands(DispatchTable& table);
void RegisterPaletteCommands(DispatchTable& table);  // CSET, 387: commands/palette_editor.cpp

// A table with every group registered.
DispatchTable BuildDispatchTable();

// The program's table, built on first use and never changed afterwards.
const DispatchTable& Dispatch();

// Called by a handler whose arguments are invalid: the command's code becomes 0, so that the
// keyboard prompt reports an invalid command.
void Reject(System& sys);

}  // namespace tvl::commands
