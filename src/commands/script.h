#pragma once
// Timed script files "TVLSCR<c>.DAT": lines of words (commands with their numbers joined to
// them, or a pause in seconds), one line per step once the pause has run out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

struct ScriptState {
  platform::FilePtr file;  // the open script; null when none is open
  int32_t countdown = 0;   // ticks until the next line
  uint16_t last_tick = 0;
  int32_t delay = 273;                // ticks between lines (15 seconds)
  std::vector<std::string> settings;  // the settings words of the current line
  bool open() const { return file != nullptr; }
};

// True for the codes of commands that change display settings (they also go into the base
// settings when typed, and are replayed after a map change while a script runs).
bool IsSettingsCode(uint8_t code);

void StartScript(System& sys, uint8_t ch);
void CloseScript(System& sys);
// Performs at most one script line.
void ScriptStep(System& sys);
// For the screen refresh: while a script is open, executes again the settings words of its
// current line, so that they survive a map change (which starts from the base settings).
void ReplayScriptSettings(System& sys);

}  // namespace tvl::commands
