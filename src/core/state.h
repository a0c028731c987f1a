#pragma once
// Run-time state of the core: what start-up, the main loop and shutdown keep between passes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "settings/display_settings.h"
#include "zones/zone_record.h"

namespace tvl::core {

inline constexpr uint8_t kEscape = 27;

// What the last display update left on the screen, kept so that a pass in the same second,
// with nothing done in between, can tell that the update would draw the same pixels again.
struct UpdateMemo {
  bool valid = false;
  platform::ClockReading clock;  // the PC clock's second the update showed
  // The drawing state and geometry it left (see DrawStateOf in loop_steps.cpp).
  std::array<int32_t, 11> draw_state{};
  // What it drew from besides the clock, in case a command changed it outside the main loop.
  settings::DisplaySettings working;
  zones::ZoneRecord local_zone;
  std::array<double, 6> inputs{};  // see InputsOf in loop_steps.cpp
  std::string here_name;
  std::array<std::vector<uint8_t>, 4> planes;  // the frame buffer as it left it
};

struct State {
  uint8_t pending_key = ' ';            // the action the keyboard dispatcher performs next
  uint8_t script_selector = 0;          // above a blank: start "TVLSCR<c>.DAT" next pass
  uint8_t accumulated_shift_flags = 0;  // OR of the shift flags seen since the last pass
  bool alt_seen = false;
  bool alt_handled = false;
  bool screen_current = false;  // no full refresh due
  bool refreshed_this_pass = false;
  bool pointer_on_screen = false;
  bool pointer_was_on_screen = false;
  bool hooks_installed = false;
  // Where the program was started from, when TERVALIN moved it elsewhere.
  bool directory_switched = false;
  std::string saved_directory;
  // The buffer map planes are decoded into: allocated once after the start-up commands.
  std::vector<uint8_t> map_decoding_buffer;
  uint16_t map_buffer_size = 0;
  int map_buffer_class = -1;  // the display class (video MaxState) it was made for; -1 none
  uint16_t saved_keyboard_tail = 0;
  uint8_t saved_text_attr = 7;
  uint32_t random_state = 1;  // seeded from a clock at start-up; used for RANDOM maps
  bool startup_done = false;
  uint8_t blink_colour = 4;  // the colour the video layer alternates for blinking
  long passes = 0;           // main-loop passes completed
  // The pass that runs now is the run's last and nothing outside the program waits for
  // its timing (a headless snapshot): it draws as every pass does but does not wait for
  // the next ticks, which would only delay the end.
  bool unpaced_pass = false;
  long alt_actions = 0;  // Alt presses turned into the "!" action
  UpdateMemo update_memo;
  long updates_skipped = 0;  // display updates left out because they would change nothing
  // The keyboard dispatcher's memory of the last key: two Escapes within 10 ticks quit.
  bool last_escape = false;
  uint16_t escape_tick = 0;
};

}  // namespace tvl::core
