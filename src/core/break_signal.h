#pragma once
// Ctrl-Break: an interrupt signal (Ctrl-C in a terminal) ends the program through the fatal
// exit with code 255, which shows the banner and no error line.

namespace tvl::core {

// Installs the handler for SIGINT; the program's entry point calls it once.
void InstallBreakHandler();
// True once the signal arrived.
bool BreakPressed();

}  // namespace tvl::core
