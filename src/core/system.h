#pragma once
// The System record: every piece of run-time state of the map clock, one member per
// subsystem, so that a test can build a fresh system, drive it and inspect it. There is no
// hidden static state anywhere else; code reaches the state through a System&. The PC is a
// reference and never null: a system made without one runs on a null PC of its own.

#include <functional>
#include <memory>

#include "astro/state.h"
#include "commands/state.h"
#include "core/state.h"
#include "help/state.h"
#include "maps/state.h"
#include "overlay/state.h"
#include "platform/null_platform.h"
#include "platform/platform.h"
#include "projection/state.h"
#include "radio/state.h"
#include "sky/state.h"
#include "video/state.h"
#include "zones/state.h"

namespace tvl {

struct System {
  // On the given PC, which outlives the system.
  explicit System(platform::Platform& platform) : pc(platform) {}
  // On a PC of its own that does nothing (no screen, keyboard, mouse or clock); copies
  // share it.
  System() : own_pc_(std::make_shared<platform::NullPlatform>()), pc(*own_pc_) {}

 private:
  std::shared_ptr<platform::Platform> own_pc_;  // only for System()

 public:
  platform::Platform& pc;  // the stand-in PC: screen, keyboard, mouse, clock, sound

  // The driver's wait for input on this system (core::WaitForInput: shows the screen, waits,
  // ends the program when asked), for the prompts and pointers that are given a wait.
  std::function<void(int timeout_ms)> InputWait();

  core::State core;
  video::State video;
  maps::State maps;
  projection::State proj;
  astro::State astro;
  sky::State sky;
  commands::State commands;
  overlay::State overlay;
  radio::State radio;
  zones::State zones;
  help::State help;

  // The driver's services for the holders of the whole system below the driver (the command
  // handlers reach them from wherever the dispatcher called them); leaves are handed them as
  // functions instead.
  // core::WaitForInput: shows the screen, blocks until input arrives or the timeout passes,
  // and ends the program when asked to leave.
  void WaitForInput(int timeout_ms);
  // core::RandomBelow: the program's random generator, a number in 0 .. n-1.
  int RandomBelow(int n);
};

}  // namespace tvl
