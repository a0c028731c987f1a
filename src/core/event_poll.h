#pragma once

namespace tvl {
struct System;
}

namespace tvl::core {

// True when a key arrived since the top of the pass, Alt was pressed (alt seen is set
// then) or the mouse reports a new press. Every long operation asks this to give up early.
bool EventPending(System& sys);

}  // namespace tvl::core
