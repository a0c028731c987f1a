// tvlhelp, the help compiler: reads the help text's source (data/help.txt, markup in
// help/help_source.h), checks that every keyword of the command table has a topic, and
// writes "tervalin.hlp" with the identification line of the program's own banner, so that
// the program finds its help current. With --man it also writes the manual pages: the
// program's page and one page for each tool the text describes.
//
//   tvlhelp SOURCE OUTPUT.hlp [--man DIR --release VERSION]
//
// A malformed source line is reported with its line number, and then no file is written.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/keyword_table.h"
#include "help/banner.h"
#include "help/help_file.h"
#include "help/help_source.h"

namespace {

int Usage() {
  std::cerr << "usage: tvlhelp SOURCE OUTPUT.hlp [--man DIR --release VERSION]\n";
  return 2;
}

// Writes a file safely: a new file made exclusively beside it, then renamed over it.
bool WriteReplacing(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool mode_set = fchmod(fd, 0644) == 0;
  const bool closed = close(fd) == 0;
  const bool ok = done == bytes.size() && mode_set && closed;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string man_dir, release;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--man" && i + 1 < args.size()) {
      man_dir = args[++i];
    } else if (args[i] == "--release" && i + 1 < args.size()) {
      release = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2 || (!man_dir.empty() && release.empty())) return Usage();
  const std::string& source_name = files[0];
  const std::string& output = files[1];

  std::ifstream in(source_name, std::ios::binary);
  if (!in) {
    std::cerr << "tvlhelp: cannot read " << source_name << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  tvl::help::SourceError error;
  const auto source = tvl::help::ParseHelpSource(text.str(), error);
  if (!source) {
    std::cerr << "tvlhelp: " << source_name << ":" << error.line << ": " << error.message << "\n";
    return 1;
  }
  const std::vector<std::string> missing =
      tvl::help::MissingKeywords(*source, tvl::commands::kKeywordNames);
  if (!missing.empty()) {
    std::cerr << "tvlhelp: " << source_name << ": no topic names the keyword(s)";
    for (const std::string& k : missing) std::cerr << " " << k;
    std::cerr << "\n";
    return 1;
  }

  const tvl::help::HelpBook book = tvl::help::MakeHelpBook(*source, tvl::help::BannerLines()[0]);
  for (const auto& section : book.sections) {
    size_t size = 1;
    for (const std::string& line : section) size += 1 + line.size();
    if (section.size() > 65535 || size > 65535) {
      std::cerr << "tvlhelp: " << source_name << ": a section is larger than 64 KiB\n";
      return 1;
    }
  }
  const std::vector<uint8_t> file = tvl::help::BuildHelpFile(book);
  if (!WriteReplacing(output, std::string(file.begin(), file.end()))) {
    std::cerr << "tvlhelp: cannot write " << output << "\n";
    return 1;
  }
  if (!man_dir.empty()) {
    const std::string program = man_dir + "/" + source->name + ".1";
    if (!WriteReplacing(program, tvl::help::ProgramManPage(*source, release))) {
      std::cerr << "tvlhelp: cannot write " << program << "\n";
      return 1;
    }
    for (const auto& page : source->pages) {
      for (const auto& topic : page.topics) {
        if (topic.tool.empty()) continue;
        const std::string path = man_dir + "/" + topic.tool + ".1";
        if (!WriteReplacing(path, tvl::help::ToolManPage(*source, topic, release))) {
          std::cerr << "tvlhelp: cannot write " << path << "\n";
          return 1;
        }
      }
    }
  }
  return 0;
}
