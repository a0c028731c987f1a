#pragma once
// Run-time state of the screen refresh and the overlay files.

#include <string>

namespace tvl::overlay {

struct State {
  std::string extra_overlay_file;   // an overlay drawn on one map besides its own (command I)
  bool extra_overlay_flag = false;  // draw the extra overlay file at the next refresh
};

}  // namespace tvl::overlay
