#pragma once
// The BIOS keyboard state: the type-ahead buffer of (character, scan code) pairs with its
// tail counter, and the shift-flag byte together with the byte the keyboard and timer
// hooks used to OR it into, so that a brief press between two looks is not lost.

#include <cstdint>
#include <deque>

#include "platform/platform.h"

namespace tvl::platform {

class KeyboardBuffer {
 public:
  static constexpr size_t kCapacity = 15;  // the BIOS buffer holds 15 keys

  // Queues a key; false (the key is lost, as on a full BIOS buffer) when full.
  bool Push(Key key);
  bool Full() const { return keys_.size() >= kCapacity; }
  bool Waiting() const { return !keys_.empty(); }
  Key Read();  // {0, 0} when empty
  // Advances by one for every key queued (wrapping), like the BIOS tail pointer.
  uint16_t Tail() const { return tail_; }

  // The shift keys held now; the new state is also ORed into the accumulated byte.
  void SetShiftFlags(uint8_t flags);
  uint8_t ShiftFlags() const { return flags_; }
  // A press and release of `flags` too brief for anyone to see the flags held: only the
  // accumulated byte keeps it.
  void LatchShiftFlags(uint8_t flags) { accumulated_ |= flags; }
  // The accumulated byte, replaced by the flags held now, in one step.
  uint8_t TakeAccumulatedShiftFlags();

 private:
  std::deque<Key> keys_;
  uint16_t tail_ = 0;
  uint8_t flags_ = 0;
  uint8_t accumulated_ = 0;
};

}  // namespace tvl::platform
