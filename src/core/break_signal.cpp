#include "core/break_signal.h"

#include <csignal>

namespace tvl::core {

namespace {

// Written by the signal handler, so it can only be a lock-free flag of its own.
volatile std::sig_atomic_t break_pressed = 0;

extern "C" void OnBreak(int) {
  break_pressed = 1;
}

}  // namespace

void InstallBreakHandler() {
  struct sigaction sa {};
  sa.sa_handler = OnBreak;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
}

bool BreakPressed() {
  return break_pressed != 0;
}

}  // namespace tvl::core
