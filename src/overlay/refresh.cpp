#include "overlay/refresh.h"

#include "core/system.h"
#include "video/display.h"

namespace tvl::overlay {

void RefreshScreen(System& sys) {
  video::SwitchScreen(sys, 2);
  sys.core.screen_current = true;
}

}  // namespace tvl::overlay
