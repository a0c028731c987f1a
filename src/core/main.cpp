// tervalin: the map clock. Options beginning with "--" belong to the platform layer (a
// window, or headless with a PNG snapshot); every other parameter is a command.

#include <cstdio>
#include <iostream>
#include <string>

#include "core/break_signal.h"
#include "core/program.h"
#include "platform/files.h"
#include "platform/options.h"
#include "platform/program_platform.h"

extern char** environ;

int main(int argc, char** argv) {
  const tvl::platform::OptionsResult parsed = tvl::platform::ParseOptions(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "tervalin: " << parsed.error << "\n" << tvl::platform::UsageText("tervalin");
    return tvl::platform::kUsageExitCode;
  }
  const tvl::platform::Options& o = parsed.options;
  if (o.help) {
    std::cout << tvl::platform::UsageText("tervalin");
    return 0;
  }
  if (o.version) {
    std::cout << "tervalin " TVL_VERSION "\n";
    return 0;
  }
  std::string error;
  auto pc = tvl::platform::MakeProgramPlatform(o, &error);
  if (!pc) {
    std::cerr << "tervalin: " << error << "\n";
    return 1;
  }
  tvl::core::InstallBreakHandler();
  tvl::core::RunOptions run;
  run.commands = o.commands;
  run.passes = o.passes;
  // Headless with a snapshot and no pass count: one complete pass, then the picture.
  if (o.headless && !o.snapshot.empty() && run.passes == 0) run.passes = 1;
  // A run that only makes a picture need not wait out its last pass's pacing; with a
  // script the waits are when the scripted input arrives.
  run.pace_last_pass = !(o.headless && !o.snapshot.empty() && o.input.empty());
  // The program moves into its data directory: a relative name means where the user started.
  run.snapshot = tvl::platform::AbsolutePath(o.snapshot);
  const int code = tvl::core::RunProgram(*pc, run, environ);
  std::fflush(stdout);
  return code;
}
