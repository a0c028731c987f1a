#pragma once
// The printer "LPT1" on this machine: the system's print spooler (`lp`) when one is
// installed, else a file of that name in the working directory. Any other destination is a
// file of the working directory, opened for appending.

#include <string>

namespace tvl::platform {

// The spooler's program when one is on the search path, else empty.
std::string SpoolerProgram();

// True when `destination` names the printer device ("LPT1", any case).
bool IsPrinterDevice(const std::string& destination);

struct PrintResult {
  bool ok = true;
  int error_code = 0;  // the fatal exit's code for the failure
  std::string what;    // what failed, for the message on standard error
};

// Sends `text` (lines ending in CR LF, pages in form feeds) to `destination`.
PrintResult Print(const std::string& destination, const std::string& text);

}  // namespace tvl::platform
