#include "commands/typed_commands.h"

#include <cstdio>

#include "commands/arguments.h"
#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "commands/script.h"
#include "core/system.h"
#include "help/viewer.h"
#include "platform/files.h"
#include "video/display.h"
#include "video/mouse.h"
#include "video/present.h"
#include "video/prompt.h"

namespace tvl::commands {

namespace {

constexpr uint8_t kCodeI = KeywordCode("I");

bool NeedsTextScreen(uint8_t code) {
  return code == KeywordCode("?") || code == KeywordCode("CSET") || code == KeywordCode("HELP");
}

// One command of a typed line; returns its code.
uint8_t TypedCommand(System& sys, std::string part, bool& in_graphics) {
  size_t start = 0;
  while (start < part.size() && static_cast<uint8_t>(part[start]) <= ' ') ++start;
  part.erase(0, start);
  // The code from the run with false decides the text-screen switch before the run with true.
  // in_graphics is updated, so later parts and the prompt loop use the text screen.
  const uint8_t kind = ExecuteLine(sys, part, false);
  if (NeedsTextScreen(kind) && in_graphics) {
    video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 0);
    sys.pc.Console().ClrScr();
    in_graphics = false;
  }
  const uint8_t code = ExecuteLine(sys, part, true);
  if (code == 0) {
    if (in_graphics) {
      sys.pc.Tone(440, 300);
    } else {
      sys.pc.Console().WriteLn("Invalid command - enter HELP for help");
    }
  } else if (IsSettingsCode(code)) {
    ApplyTypedSetting(sys);
  }
  if (code == kCodeI) {
    // The file must exist; it is named as in a command file (`I @file`, the text after the
    // "@") or plainly (`I file`, the argument text).
    sys.maps.extra_overlay_map = -1;
    const std::string line = sys.commands.buffer;  // as parsed, without a comment
    std::string file;
    if (const size_t at = line.find('@'); at != std::string::npos) {
      file = line.substr(at + 1);
      // An all-space name makes find_last_not_of return npos, and npos + 1 wraps to 0, so the
      // whole name is erased and nothing is opened.
      file.erase(file.find_last_not_of(' ') + 1);
    } else {
      SplitWords(sys, line);
      file = sys.commands.words.argument_text;
    }
    file = file.substr(0, 30);
    if (!file.empty()) {
      // The file must exist as a plain file (opening a FIFO here would wait for ever).
      if (platform::FilePtr(platform::OpenDataFile(platform::ResolveFileName(file)))) {
        sys.overlay.extra_overlay_file = file;
        sys.maps.extra_overlay_map = sys.maps.current_map;
        sys.overlay.extra_overlay_flag = true;
      }
    }
  }
  return code;
}

}  // namespace

void ApplyTypedSetting(System& sys) {
  const DisplaySettings saved = sys.commands.working;
  const std::string line = sys.commands.buffer;
  // The line runs once more on the base settings with working swapped out, then working is put
  // back as the caller's run left it.
  sys.commands.working = sys.commands.base;
  ExecuteLine(sys, line, true);
  sys.commands.base = sys.commands.working;
  sys.commands.working = saved;
}

std::string ReadConsoleLine(System& sys, size_t max) {
  platform::TextConsole& con = sys.pc.Console();
  std::string line;
  for (;;) {
    while (!sys.pc.KeyWaiting()) sys.WaitForInput(250);
    const platform::Key k = sys.pc.ReadKey();
    if (k.ch == '\r') break;
    if (k.ch == 8) {
      if (!line.empty()) {
        line.pop_back();
        con.Write("\b \b");
      }
    } else if (k.ch >= ' ' && line.size() < max) {
      line += static_cast<char>(k.ch);
      con.Write(std::string(1, static_cast<char>(k.ch)));
    }
  }
  con.WriteLn();
  return line;
}

void OpenHelp(System& sys) {
  if (!sys.pc.HasKeyboard()) return;  // nobody to page through it
  if (sys.video.GraphicsActive) video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 0);
  help::Terminal term{sys.pc.Console(), sys.pc, [&sys] { sys.WaitForInput(250); }};
  help::ShowHelp(sys.help, term, 1);
  sys.core.screen_current = false;
}

void CommandPrompt(System& sys) {
  video::HidePointer(sys.video);
  bool in_graphics = true;
  bool ended = false;
  std::string line;
  do {
    // A line from the external buffer runs once, because the loop condition ends the prompt while
    // the buffer is busy.
    if (sys.commands.external.busy) {
      line = sys.commands.buffer;
    } else if (in_graphics) {
      line = video::PromptText(sys.video, sys.pc, sys.InputWait(), 8, 8, "Enter Command - ",
                               std::string(42, ' '));
      line.erase(line.find_last_not_of(' ') + 1);
    } else {
      sys.pc.Console().Write("Enter command (null to end) - ");
      line = ReadConsoleLine(sys, 160);
    }
    // Every command of the line runs; in graphics a valid one closes the prompt after it.
    size_t from = 0;
    while (!line.empty()) {
      // For "A;B" the parts are "A" and "B"; a trailing ";" leaves an empty last part, which still
      // goes to TypedCommand.
      const size_t semi = line.find(';', from);
      const std::string part =
          line.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
      const uint8_t code = TypedCommand(sys, part, in_graphics);
      if (code != 0 && in_graphics) ended = true;
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
  } while (!line.empty() && !ended && !sys.commands.external.busy);
  sys.core.screen_current = false;
  sys.core.pending_key = ' ';
}

}  // namespace tvl::commands
