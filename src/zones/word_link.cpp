// INTERIM stand-in for the command parser's word splitter (see word_link.h).
#include "zones/word_link.h"

namespace tvl::zones::words {

WordTable SplitWords(std::string_view line) {
  WordTable t;
  t.before.fill(' ');
  // Words are numbered from 1, and w stops at 20. Any text after the twentieth word is appended to
  // word 20, within its 31-character cap.
  size_t w = 1;
  bool at_separator = true;
  char quote = 0;
  auto append = [&](char c) {
    if (t.word[w].size() < 31) t.word[w] += c;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c != quote)
        append(c);
      else
        quote = 0;
      at_separator = false;
      continue;
    }
    if (static_cast<unsigned char>(c) <= 32 || c == ':' || c == '/') {
      if (!at_separator && w <= 19) ++w;
      at_separator = true;
      continue;
    }
    append(c);
    if (at_separator) {
      t.before[w] = i > 0 ? line[i - 1] : ' ';
      at_separator = false;
      // A quote character opening a word starts quoted text. The quote itself is dropped, and
      // blanks, ":" and "/" are kept as text until the same quote character closes it.
      if (c == '"' || c == '\'') {
        t.word[w].clear();
        quote = c;
      }
    }
  }
  return t;
}

}  // namespace tvl::zones::words
