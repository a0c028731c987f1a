// Builds the dispatch table from the registration functions of the command groups. To add a
// group, declare its Register... function in dispatch.h and call it here.

#include "commands/dispatch.h"

#include "core/system.h"

namespace tvl::commands {

void Register(DispatchTable& table, std::span<const CommandRow> rows) {
  for (const CommandRow& row : rows) table[row.code] = row.handler;
}

DispatchTable BuildDispatchTable() {
  DispatchTable table{};
  RegisterDisplaySettingCommands(table);
  RegisterProgramCommands(table);
  RegisterVideoCommands(table);
  RegisterTimeCommands(table);
  RegisterStationCommands(table);
  RegisterPaletteCommands(table);
  return table;
}

const DispatchTable& Dispatch() {
  static const DispatchTable table = BuildDispatchTable();
  return table;
}

void Reject(System& sys) {
  sys.commands.rejected = true;
}

}  // namespace tvl::commands
