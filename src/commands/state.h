#pragma once
// Run-time state of the command language: the settings the commands write.

#include "commands/display_settings.h"

namespace tvl::commands {

struct State {
  DisplaySettings working;  // written by commands, read by every drawing part
  DisplaySettings base;     // restored into the working copy when another map is loaded
  DisplayExtras extras;
};

}  // namespace tvl::commands
