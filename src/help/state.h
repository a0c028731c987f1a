#pragma once
// Run-time state of the help subsystem, owned by the System record (core/system.h): the
// help file as checked once per run, the section being read, and the print settings.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "help/help_file.h"

namespace tvl::help {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};

struct State {
  // 0 not yet checked, 1 missing or bad, 2 version mismatch, 3 good.
  int help_state = 0;
  // The file must be reopened before the next section is read.
  bool help_file_closed = true;
  std::string file_name = "tervalin.hlp";
  std::unique_ptr<std::FILE, FileCloser> file;
  // When set, sections are read from these bytes instead of the file (tests, fuzzing).
  std::optional<std::vector<uint8_t>> image;

  HelpHeader header;
  std::vector<SectionEntry> directory;  // sections 1..N at [0..N-1]
  std::vector<std::string> titles;      // the lines of section 1

  // The one section kept besides section 1, and where the last line returned ended in it.
  std::vector<uint8_t> buffer;
  int buffered_section = 0;
  int last_line = 0;
  size_t last_line_end = 0;

  // Print settings; they keep their values between uses.
  std::string print_destination = "LPT1";
  int16_t lines_per_page = 0;
};

}  // namespace tvl::help
