/*
 * Brings a fresh System to the state the main loop expects. Startup sets defaults, then runs the
 * two command files and the command-line parameters, whose commands may change the working
 * settings and the display class. Only after them does AllocateMapBuffer size the decoding buffer
 * from that class, and the working settings become the base settings.
 */
#include "core/startup.h"

#include <chrono>

#include "astro/clock.h"
#include "commands/command_file.h"
#include "commands/parser.h"
#include "core/random.h"
#include "core/system.h"
#include "core/tervalin_dir.h"
#include "video/display.h"
#include "video/mouse.h"
#include "zones/pc_zone.h"

namespace tvl::core {

void AllocateMapBuffer(System& sys) {
  // A buffer already made keeps its size: the class it was made for is never reset here, so only
  // the first call sizes it.
  if (sys.core.map_buffer_class >= 0) return;
  static constexpr uint16_t kSizes[3] = {27999, 46399, 59999};
  // MaxState is clamped to 0..2, e.g. MaxState 1 picks 46399 bytes and the vector holds 46416.
  const int cls = std::clamp<int>(sys.video.MaxState, 0, 2);
  sys.core.map_buffer_size = kSizes[cls];
  sys.core.map_decoding_buffer.assign(static_cast<size_t>(kSizes[cls]) + 17, 0);
  sys.core.map_buffer_class = cls;
}

void Startup(System& sys, const std::vector<std::string>& parameters, char** environment) {
  // Video defaults: the EGA dimensions, drawing colour 15.
  video::SetDisplayState(sys.video, video::kEga);
  sys.video.FgColour = 15;
  video::InitMouse(sys.video, sys.pc, sys.commands.program);
  sys.core.hooks_installed = true;
  ApplyTervalinDirectory(sys, environment);
  SeedRandom(sys.core,
             static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  sys.core.saved_text_attr = sys.pc.Console().Attr();
  sys.pc.Console().SetAttr(14);
  sys.video.MaxState = video::kVga;  // the display class until a command chooses another

  sys.radio.call_sign.clear();
  sys.commands.working = sys.commands.base;
  sys.maps.extra_overlay_map = -1;
  sys.maps.current_map = sys.maps.zoom_reference_map = sys.maps.main_map = 1;

  sys.commands.script = {};
  // Zones and clock: GMT and the system's zone first, so that PCZONE can replace it.
  zones::StartZones(sys.zones);
  const astro::DayNumber reading = astro::ReadPcClock(sys.astro, sys.pc);
  sys.astro.simulated_time = sys.astro.local_time = reading;

  // '0' is above a blank, so the first main-loop pass starts the script selected by '0' unless a
  // command changes the selector.
  sys.core.script_selector = '0';

  commands::RunCommandFile(sys, "tervalin.dat");
  commands::RunCommandFile(sys, "tlconfig.dat");
  // Settled after both command files, so that their zone commands count, with a fresh clock
  // reading.
  zones::SettleZonesAtStartup(sys.zones, sys.astro, sys.overlay.place_longitudes,
                              astro::ReadPcClock(sys.astro, sys.pc));
  // The parameters run after the files, so a setting they make replaces the files' one.
  for (const std::string& p : parameters) commands::ExecuteLine(sys, p, true);

  AllocateMapBuffer(sys);
  // A new map starts from the base settings, so it starts from what all the start-up commands
  // chose.
  sys.commands.base = sys.commands.working;
  // Forces a full refresh on the first pass.
  sys.core.screen_current = false;
  sys.core.blink_colour = 4;
  video::ShowPointer(sys.video, sys.pc, sys.commands.program, false);
  sys.core.pending_key = ' ';
  sys.core.startup_done = true;
}

}  // namespace tvl::core
