// stepmaps: builds the zoom sequence of the map files in the working directory.

#include <iostream>
#include <string>
#include <vector>

#include "stepmaps/stepmaps.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tvl::stepmaps::RunStepmaps(args, std::cin, std::cout);
}
