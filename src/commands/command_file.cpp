#include "commands/command_file.h"

#include <cstdio>

#include "commands/parser.h"
#include "core/system.h"
#include "platform/files.h"

namespace tvl::commands {

void RunCommandFile(System& sys, const std::string& name) {
  // Only a plain file: a FIFO or a device in its place is skipped as a missing file is
  // (errors in command files are never reported), and a line without end costs nothing.
  const platform::FilePtr in(platform::OpenDataFile(platform::ResolveFileName(name)));
  if (!in) return;
  std::string line;
  while (platform::ReadBoundedLine(in.get(), line, 101)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF or LF endings
    if (line.size() > 100) line.resize(100);
    if (line.size() > 1) ExecuteLine(sys, line, true);
  }
}

}  // namespace tvl::commands
