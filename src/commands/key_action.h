#pragma once
// The keyboard dispatcher: one key press, mouse click or Alt press becomes one action.

#include <cstdint>

namespace tvl {
struct System;
}

namespace tvl::commands {

// The action number of a key character (the highest index in the key table holding it),
// or -1 when the key table does not hold it.
int KeyTableAction(uint8_t key);
// Performs one action; restores alt seen, alt handled and the accumulated shift flags.
// Returns the action number (29 when the key asked for none).
int KeyAction(System& sys);

}  // namespace tvl::commands
