#pragma once
// The TERVALIN environment variable: the directory to work in.

#include <string>

namespace tvl {
struct System;
}

namespace tvl::core {

// The directory named by the environment strings (each "NAME=value"), or empty. Names
// match after dropping characters below "0" and upper-casing; spaces leave the value. A
// value "D:\PATH" (drive letter ignored, backslashes read as slashes) or an absolute path.
std::string TervalinDirectory(char** environment);
// Switches to that directory, remembering where the program was; a refused change is ignored.
void ApplyTervalinDirectory(System& sys, char** environment);
void RestoreDirectory(System& sys);

}  // namespace tvl::core
