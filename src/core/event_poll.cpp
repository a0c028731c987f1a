#include "core/event_poll.h"

#include "core/system.h"

namespace tvl::core {

bool EventPending(System& sys) {
  if (sys.pc == nullptr) return false;
  if (sys.pc->KeyboardTail() != sys.core.saved_keyboard_tail) return true;
  sys.core.accumulated_shift_flags |= sys.pc->TakeAccumulatedShiftFlags();
  if (sys.core.accumulated_shift_flags & platform::kAlt) {
    sys.core.alt_seen = true;
    return true;
  }
  return sys.video.mouse_new_press != 0;
}

}  // namespace tvl::core
