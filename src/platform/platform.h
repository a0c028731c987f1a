#pragma once
// The stand-in for the PC: what the BIOS, the timer, the keyboard and mouse drivers, the
// speaker and the display adapter supplied. The map clock talks to the machine only
// through this interface; a windowed back end (SDL2) and a headless one implement it, and
// tests drive the headless one. No window-system type crosses this interface.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/text_console.h"

namespace tvl::platform {

// One keyboard-buffer entry as the BIOS keeps it: an extended key has ch 0 and its scan code.
struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
};

// Bits of the BIOS shift-flag byte (0040:0017).
enum ShiftFlag : uint8_t {
  kRightShift = 0x01,
  kLeftShift = 0x02,
  kCtrl = 0x04,
  kAlt = 0x08,
  kScrollLock = 0x10,
  kNumLock = 0x20,
  kCapsLock = 0x40,
  kInsert = 0x80,
};

// The PC's local clock as DOS reports it.
struct ClockReading {
  int year = 1980, month = 1, day = 1;  // calendar date
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  int weekday = 0;  // 0 = Sunday
};

// Mouse driver event, as the driver hands it to the installed event routine.
struct MouseEvent {
  uint16_t condition = 0;  // bit 0 moved, 1 left down, 2 left up, 3 right down, 4 right up
  uint16_t buttons = 0;    // bit 0 left, bit 1 right, bit 2 middle
  int x = 0, y = 0;        // driver coordinates
  int mickey_x = 0, mickey_y = 0;
  // The device reports where it is (a window's pointer, a script's positions), not only how
  // far it moved: the position, not the counts, is where the user points.
  bool absolute = false;
};

// What the display adapter shows: either the 16-colour planar graphics page or the 80x25
// text screen. The planes are row-major bitmaps, most significant bit leftmost.
struct Frame {
  bool graphics = false;
  int width = 640, height = 480, bytes_per_row = 80;
  std::array<const uint8_t*, 4> planes{};
  std::array<uint32_t, 16> rgb{};  // 0xRRGGBB for each colour index, through the palette
  uint32_t border_rgb = 0;
  const TextConsole* text = nullptr;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- timer and clock ---
  // BIOS tick count, 18.2 per second, from a monotonic clock.
  virtual uint32_t Ticks() = 0;
  // Milliseconds, rounded up, until the tick count reaches `ticks` (0 when it has), so that
  // a wait for the next ticks can sleep through in one go. A back end that cannot tell
  // answers with a short slice, and the caller looks at the count again.
  virtual int MillisUntilTicks(uint32_t /*ticks*/) { return 30; }
  // The PC's local date and time (the system's local time).
  virtual ClockReading ReadClock() = 0;
  // Block until any input event arrives or timeout_ms passes, pumping window events and
  // calling the mouse event routine on this thread. Never spins.
  virtual void WaitEvents(int timeout_ms) = 0;

  // --- keyboard ---
  virtual bool KeyWaiting() = 0;
  virtual Key ReadKey() = 0;  // the next key; {0,0} if none is waiting
  // The BIOS keyboard-buffer tail: changes whenever a key is queued.
  virtual uint16_t KeyboardTail() = 0;
  virtual uint8_t ShiftFlags() = 0;
  // The OR of every shift-flag state seen since the last call, replaced by the flags now,
  // in one step (so a brief Alt press between two calls is reported once).
  virtual uint8_t TakeAccumulatedShiftFlags() = 0;

  // --- mouse driver (interrupt 33h) ---
  virtual bool MousePresent() = 0;
  virtual void MouseSetRange(int max_x, int max_y) = 0;
  virtual void MouseSetPosition(int x, int y) = 0;
  virtual MouseEvent MouseState() = 0;  // position and buttons now
  // Motion counts since the last call (function 0Bh).
  virtual void MouseMotion(int& mickey_x, int& mickey_y) = 0;
  // Install the event routine (function 0Ch); called on the main thread from WaitEvents
  // and the other pumping calls. An empty function removes it.
  virtual void MouseSetHandler(uint16_t mask, std::function<void(const MouseEvent&)> fn) = 0;

  // --- display ---
  // Show the frame. Back ends skip the work when nothing changed since the last call.
  virtual void Present(const Frame& frame) = 0;
  // The emulated 80x25 text screen. Headless back ends also echo its lines to stdout.
  virtual TextConsole& Console() = 0;
  // Writes the last frame shown (the text screen if none was) as a PNG file; false, with a
  // message on standard error, when it cannot.
  virtual bool WriteSnapshot(const std::string& /*path*/) { return false; }
  // True once a snapshot asked for by the input script could not be written.
  virtual bool ScriptedSnapshotFailed() const { return false; }

  // --- speaker ---
  virtual void Sound(int hz) = 0;  // start a tone
  virtual void NoSound() = 0;
  // Tone for duration_ms; blocks for that time (through WaitEvents, never spinning).
  virtual void Tone(int hz, int duration_ms) = 0;

  virtual bool Headless() const = 0;
  // True when the user asked to close the window (or a script did) since the last call;
  // taking the request clears it. The program then ends in order, from whatever it waits in.
  virtual bool TakeCloseRequest() { return false; }
  // False only for a PC that can never deliver a key (the null back end): the waits for a
  // key (prompts, the help viewer, the palette editor) give up at once there.
  virtual bool HasKeyboard() const { return true; }
};

}  // namespace tvl::platform
