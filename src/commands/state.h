#pragma once
// Run-time state of the command language: the line being parsed and its result, what the
// argument readers leave for the handlers, and the settings the commands write.

#include <cstdint>
#include <string>

#include "commands/arguments.h"
#include "commands/external_buffer.h"
#include "commands/script.h"
#include "settings/display_settings.h"
#include "settings/program_settings.h"

namespace tvl::commands {

// The settings records that the commands write, under the names the handlers use.
using settings::DisplayExtras;
using settings::DisplaySettings;
using settings::kShadeBlank;
using settings::kShadeDark;
using settings::kShadeLight;
using settings::kShadeNormal;
using settings::kShadeReversed;
using settings::OverlayText;
using settings::ProgramSettings;
using settings::SpecialLine;

// The record the parser fills; its first byte is the command code (0 unknown, 1 empty line,
// 2 to 142 keywords).
struct CommandResult {
  uint8_t code = 0;
};

struct State {
  static constexpr std::size_t kBufferLength = 160;

  std::string buffer;         // `command buffer`: the line to parse, at most 160 characters
  CommandResult result;       // `command result`
  bool rejected = false;      // set by a handler whose arguments are invalid: the code becomes 0
  bool report_empty = false;  // set by a handler that reports an empty line (MAP alone)
  double suffix_number = 0;   // the number written right after `F`, `T` or `U`
  bool argument_missing = false;  // set by NumberArgument
  WordTable words;                // filled by SplitWords

  DisplaySettings working;  // written by commands, read by every drawing part
  DisplaySettings base;     // restored into the working copy when another map is loaded
  DisplayExtras extras;

  // `fast shading`: the fixed-point shading paths (`FAST`, `SLOW`). False at start-up, since
  // a floating-point unit is always present.
  bool fast_shading = false;
  // `387` was given: sine and cosine from the coprocessor's own instructions (always so here).
  bool native_sine = false;
  // True once a font file has been loaded into the extra font slot (its width is above 0);
  // `FONT-X` selects that slot only then.
  bool extra_font_loaded = false;
  // The colour-set letter of the current map (a blank when it has none); `ECOLOR` also
  // writes the current palette when it is not a blank.
  char map_colour_set_letter = ' ';

  ScriptState script;       // the running script file, if any
  ProgramSettings program;  // map, device and program commands
  ExternalBuffer external;  // the external command buffer (EXTERN)
};

}  // namespace tvl::commands
