#pragma once
// The line editor's settings, kept from one prompt to the next.

namespace tvl::video {

struct EditorState {
  bool OverwriteMode = true;
  int EditStart = 1;
  bool UpperCaseInput = false;
};

}  // namespace tvl::video
