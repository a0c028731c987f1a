#pragma once
// The fatal exit. Stop(code) ends the program with an exit code: it unwinds to the
// program's entry point (or to a test) as a StopSignal, where the exit handler restores the
// machine, writes the banner and the error line, and the process ends with the code.

namespace tvl::base {

struct StopSignal {
  int code = 0;
};

// An orderly end asked for from inside a wait (the window closed, the termination signal):
// it unwinds to the entry point, which shuts down as after two Escapes, with exit code 0.
struct LeaveSignal {};

// Ends the program with `code` (for example 50 for QUIT, 203 for a heap overflow).
[[noreturn]] inline void Stop(int code) {
  throw StopSignal{code};
}

}  // namespace tvl::base
