#pragma once
// `HELP` and `?`: the help screens on the text screen.

namespace tvl {
struct System;
}

namespace tvl::commands {

// Opens the help screens (the command prompt has switched to the text screen first). With
// no help viewer present this shows the banner and the message of a missing help file, and
// waits for a key.
void ShowHelpScreens(System& sys);

}  // namespace tvl::commands
