/*
 * Queues keys up to Full, counting each accepted one in a wrapping tail, and ORs every shift state
 * into a byte that is kept until taken.
 */
#include "platform/keyboard_buffer.h"

namespace tvl::platform {

bool KeyboardBuffer::Push(Key key) {
  if (Full()) return false;
  keys_.push_back(key);
  ++tail_;
  return true;
}

Key KeyboardBuffer::Read() {
  if (keys_.empty()) return {};
  const Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyboardBuffer::SetShiftFlags(uint8_t flags) {
  flags_ = flags;
  accumulated_ |= flags;
}

uint8_t KeyboardBuffer::TakeAccumulatedShiftFlags() {
  const uint8_t taken = accumulated_;
  // Reseeding with the flags held now means a key still down shows in the next take too.
  accumulated_ = flags_;
  return taken;
}

}  // namespace tvl::platform
