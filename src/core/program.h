#pragma once
// The map clock from its first to its last step, on a given stand-in PC.

#include <string>
#include <vector>

#include "platform/platform.h"

namespace tvl::core {

struct RunOptions {
  std::vector<std::string> commands;  // command-line parameters, one command each
  long passes = 0;                    // leave after this many main-loop passes; 0 no limit
  std::string snapshot;               // PNG of the screen written when the program leaves
  // False when nothing watches the run's timing (headless, no scripted input): the last
  // pass then does not wait for the next ticks.
  bool pace_last_pass = true;
};

// The exit code of a run that ended in order but could not write a snapshot it was asked
// for (the same as for a window that cannot be opened: the run did not do its job).
inline constexpr int kSnapshotFailedCode = 1;

// Runs start-up, the main loop and the shutdown or the fatal exit; returns the exit code.
int RunProgram(platform::Platform& pc, const RunOptions& options, char** environment);

}  // namespace tvl::core
