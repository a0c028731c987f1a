#pragma once
// Signals from outside. Ctrl-Break: an interrupt signal (Ctrl-C in a terminal) ends the
// program through the fatal exit with code 255, which shows the banner and no error line.
// A termination signal (SIGTERM, as a session manager or `kill` sends it, and likewise
// SIGHUP, SIGQUIT and the other catchable signals that would end the process) ends the
// program in order, as two Escapes do. Both are acted on at the next wait or event poll.

namespace tvl::core {

// Installs the handlers for SIGINT and the ending signals; the program's entry point calls it once.
void InstallBreakHandler();
// True once the interrupt signal arrived.
bool BreakPressed();
// True once the termination signal arrived.
bool TerminateRequested();

}  // namespace tvl::core
