#include "core/program.h"

#include <cstdio>
#include <memory>
#include <new>

#include "base/stop.h"
#include "core/fatal_exit.h"
#include "core/main_loop.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "core/system.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "video/present.h"

namespace tvl::core {

namespace {

// False when the picture could not be written; the reason goes to standard error.
bool WriteSnapshot(System& sys, const std::string& path) {
  if (path.empty()) return true;
  std::string error;
  if (!platform::WritePng(
          path, platform::RenderFrame(video::MakeFrame(sys.video, &sys.pc.Console())), &error)) {
    std::fprintf(stderr, "tervalin: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int RunProgram(platform::Platform& pc, const RunOptions& options, char** environment) {
  // The System is large (four 64 KB planes and more): keep it off the stack.
  auto sys = std::make_unique<System>(pc);
  int code = 0;
  try {
    try {
      Startup(*sys, options.commands, environment);
      RunMainLoop(*sys, options.passes, options.pace_last_pass);
    } catch (const base::LeaveSignal&) {
      // The window was closed or the termination signal came, in whatever the program
      // waited for: it ends as after two Escapes.
    }
    const bool written = WriteSnapshot(*sys, options.snapshot);
    Shutdown(*sys);
    // A run that was to leave pictures and did not ends with an error for its caller.
    return written && !pc.ScriptedSnapshotFailed() ? 0 : kSnapshotFailedCode;
  } catch (const base::StopSignal& stop) {
    code = stop.code;
  } catch (const std::bad_alloc&) {
    code = 203;  // "Heap overflow error": an allocation failed
  }
  RunFatalExit(*sys, code);
  // What the user is left with: the text screen with the banner and the error line.
  WriteSnapshot(*sys, options.snapshot);
  // A window closes with the program: say on standard output what the text screen says.
  if (!pc.Headless()) {
    for (int row = 0; row < 7; ++row) {
      std::string text;
      for (int col = 0; col < platform::TextConsole::kColumns; ++col) {
        text += static_cast<char>(pc.Console().Cell(col, row).ch);
      }
      text.erase(text.find_last_not_of(' ') + 1);
      std::printf("%s\n", platform::Cp437ToUtf8(text).c_str());
    }
  }
  return code;
}

}  // namespace tvl::core
