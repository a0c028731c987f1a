#include "core/break_signal.h"

#include <csignal>
#include <initializer_list>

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
  // Every other signal whose default is to end the process, and that a user, a session or
  // a terminal sends to ask for an end: the hang-up of a closed terminal, Ctrl-\ (which
  // would otherwise leave a core and the external buffer behind), kill's default, the
  // user signals and an alarm. A broken pipe on standard output or an exceeded limit
  // also ends the clock in order rather than at once.
  for (int signal :
       {SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ}) {
    Install(signal, OnTerminate);
  }
}

bool BreakPressed() {
  return break_pressed != 0;
}

bool TerminateRequested() {
  return terminate_requested != 0;
}

}  // namespace tvl::core
