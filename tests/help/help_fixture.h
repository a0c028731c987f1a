#pragma once
// A small help file for the help tests: a main index, two groups of topics and a long topic
// to scroll, built by the same writer as the help compiler's.

#include <string>
#include <vector>

#include "help/banner.h"
#include "help/help_file.h"
#include "help/state.h"

namespace tvl::test {

// Sections: 1 titles, 2 the main index, 3 and 4 the group pages, 5 and 6 the topics of
// group 1, 7 the topic of group 2 (40 lines).
inline help::HelpBook SmallHelpBook(const std::string& identification = help::BannerLines()[0]) {
  help::HelpBook book;
  std::vector<std::string> long_topic;
  for (int i = 1; i <= 40; ++i) long_topic.push_back("Line " + std::to_string(i) + " of Gamma");
  book.sections = {
      {identification, "Main index", "Group A", "Group B", "  11 Alpha", "  12 Beta", "  21 Gamma"},
      {"main text"},
      {"group A text"},
      {"group B text", "second line"},
      {"alpha 1", "alpha 2"},
      {"beta 1"},
      long_topic,
  };
  book.index_pages = 3;
  book.first = {3, 5, 7};
  book.last = {4, 6, 7};
  return book;
}

inline void LoadHelpImage(help::State& state, std::vector<uint8_t> image) {
  state = help::State{};
  state.image = std::move(image);
  help::CheckHelpFile(state, help::BannerLines()[0]);
}

}  // namespace tvl::test
