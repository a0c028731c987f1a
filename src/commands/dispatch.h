#pragma once
// The dispatch table: one handler per command code. A handler reads its line from
// `command buffer` and stores values; it never draws. Each group of commands keeps, in its
// own file, a table of rows that pair each keyword with its handler, and registers it
// (RegisterDisplaySettingCommands and the like); BuildDispatchTable calls every registration
// function once. Codes without a handler (those accepted with no effect, and those not
// built) do nothing.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "commands/keyword_table.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

using Handler = void (*)(System&);
using DispatchTable = std::array<Handler, kKeywordTableSize>;

// One row of a command group's table: a keyword, checked while compiling (a misspelt one
// does not build), and the handler that runs for it.
struct CommandRow {
  consteval CommandRow(std::string_view keyword, Handler run)
      : code(KeywordCode(keyword)), handler(run) {}

  uint8_t code;
  Handler handler;
};

// Enters the handler of every row under its keyword's code.
void Register(DispatchTable& table, std::span<const CommandRow> rows);

// The registration functions, one per group of commands.
void RegisterDisplaySettingCommands(DispatchTable& table);
void RegisterProgramCommands(DispatchTable& table);
void RegisterVideoCommands(DispatchTable& table);    // FONTLO, HOTMOU: video_commands.cpp
void RegisterTimeCommands(DispatchTable& table);     // T, F, R, U, DST and the zone commands
void RegisterStationCommands(DispatchTable& table);  // HTA, HTS, NOHT, CALL, HAM, NOHAM, HAMDB
void RegisterPaletteCommands(DispatchTable& table);  // CSET, 387: palette_editor.cpp

// A table with every group registered.
DispatchTable BuildDispatchTable();

// The program's table, built on first use and never changed afterwards.
const DispatchTable& Dispatch();

// Called by a handler whose arguments are invalid: the command's code becomes 0, so that the
// keyboard prompt reports an invalid command.
void Reject(System& sys);

}  // namespace tvl::commands
