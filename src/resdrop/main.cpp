// resdrop: converts VGA map files into EGA map files in place.

#include <iostream>
#include <string>
#include <vector>

#include "resdrop/resdrop.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tvl::resdrop::RunResdrop(args, std::cin, std::cout);
}
