/*
 * Binds the HELP and ? keywords to one handler, which shows the banner and a yellow
 * missing-help-file message on the text console, then waits for a key.
 */
#include "commands/help_command.h"

#include "commands/dispatch.h"
#include "commands/typed_commands.h"
#include "core/system.h"
#include "help/banner.h"

namespace tvl::commands {

namespace {

constexpr uint8_t kYellow = 14;

}  // namespace

void ShowHelpScreens(System& sys) {
  // Without the platform object there is no console to write to.
  if (sys.pc == nullptr) return;
  platform::TextConsole& con = sys.pc->Console();
  help::ShowBanner(con, 1);
  con.GotoXY(1, 8);
  con.SetAttr(kYellow);
  con.Write(" TERVALIN.HLP file missing or bad");
  WaitConsoleKey(sys);
  con.WriteLn();
}

void RegisterHelpCommands(DispatchTable& table) {
  table[KeywordCode("HELP")] = ShowHelpScreens;
  table[KeywordCode("?")] = ShowHelpScreens;
}

}  // namespace tvl::commands
