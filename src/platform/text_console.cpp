#include "platform/text_console.h"

namespace tvl::platform {
TextConsole::TextConsole() = default;
}  // namespace tvl::platform
