#include "commands/command_file.h"

#include <fstream>

#include "commands/parser.h"
#include "core/system.h"
#include "platform/files.h"

namespace tvl::commands {

void RunCommandFile(System& sys, const std::string& name) {
  std::ifstream in(platform::ResolveFileName(name), std::ios::binary);
  if (!in) return;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF or LF endings
    if (line.size() > 100) line.resize(100);
    if (line.size() > 1) ExecuteLine(sys, line, true);
  }
}

}  // namespace tvl::commands
