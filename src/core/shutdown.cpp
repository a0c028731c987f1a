/*
 * Puts the machine back for the way out: RestoreMachine undoes what start-up set (pointer, mouse,
 * hooks, directory, video mode) and silences sound, and Shutdown adds flushing the console line.
 */
#include "core/shutdown.h"

#include "commands/external_buffer.h"
#include "core/system.h"
#include "core/tervalin_dir.h"
#include "video/display.h"
#include "video/mouse.h"

namespace tvl::core {

void RestoreMachine(System& sys) {
  video::HidePointer(sys.video);
  video::ShutdownMouse(sys.video, sys.pc);
  sys.pc.NoSound();
  sys.core.hooks_installed = false;
  commands::CloseExternalBuffer(sys);
  RestoreDirectory(sys);
  sys.commands.program.use_ram = 0;
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 0);
}

void Shutdown(System& sys) {
  RestoreMachine(sys);
  sys.pc.Console().FlushLine();
}

}  // namespace tvl::core
