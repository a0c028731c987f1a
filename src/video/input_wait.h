#pragma once
// The wait the prompts and the polled pointer use between looks at the keyboard: given by
// the caller (the program binds it to its event poll, which shows the screen while it
// waits and ends the program when the user closes the window or breaks off).

#include <functional>

namespace tvl::video {

// Blocks until input arrives or timeout_ms passes.
using InputWait = std::function<void(int timeout_ms)>;

}  // namespace tvl::video
