#include "core/break_signal.h"

#include <csignal>

namespace tvl::core {

namespace {

// Written by the signal handlers, so they can only be lock-free flags of their own.
volatile std::sig_atomic_t break_pressed = 0;
volatile std::sig_atomic_t terminate_requested = 0;

extern "C" void OnBreak(int) {
  break_pressed = 1;
}

extern "C" void OnTerminate(int) {
  terminate_requested = 1;
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(signal, &sa, nullptr);
}

}  // namespace

void InstallBreakHandler() {
  Install(SIGINT, OnBreak);
  Install(SIGTERM, OnTerminate);
}

bool BreakPressed() {
  return break_pressed != 0;
}

bool TerminateRequested() {
  return terminate_requested != 0;
}

}  // namespace tvl::core
