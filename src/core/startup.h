#pragma once

#include <string>
#include <vector>

namespace tvl {
struct System;
}

namespace tvl::core {

// Brings the system up in its fixed order: video defaults, the TERVALIN directory, the
// random seed, zones and clock, the command files "tervalin.dat" and "tlconfig.dat", then
// each command-line parameter as a command; then the map decoding buffer for the display
// class the commands chose, and the working settings become the base settings.
void Startup(System& sys, const std::vector<std::string>& parameters, char** environment);

// Sizes the map decoding buffer for the display class, once.
void AllocateMapBuffer(System& sys);

}  // namespace tvl::core
