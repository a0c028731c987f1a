#include "maps/load_map.h"

#include <optional>
#include <string>
#include <vector>

#include "base/stop.h"
#include "core/system.h"
#include "maps/colour_set.h"
#include "maps/map_decoder.h"
#include "maps/map_frame.h"
#include "maps/map_label.h"
#include "maps/map_projection.h"
#include "maps/map_writer.h"
#include "maps/recentre.h"
#include "platform/files.h"
#include "projection/setup_projection.h"
#include "video/display.h"
#include "video/draw_state.h"
#include "video/mouse.h"
#include "video/palette.h"
#include "video/planes.h"

namespace tvl::maps {

namespace {

// Run-time error codes the loader stops with.
constexpr int kDiskReadError = 100;
constexpr int kHeapOverflow = 203;
// Without the start-up decoding buffer the loader takes a buffer of this size.
constexpr size_t kSpareBufferSize = 64000;

// Decodes the map file into the frame buffer at the display state the map is shown at,
// then widens and stretches it; leaves the trailer and information lines in the map state.
void DecodeIntoVideo(System& sys, const std::vector<uint8_t>& file) {
  State& m = sys.maps;
  video::State& v = sys.video;
  const int native = NativeResolution(FirstWord(file));
  const settings::ProgramSettings& program = sys.commands.program;
  const int target = TargetDisplayState(native, program.vga_maps_allowed != 0,
                                        program.svga_maps_allowed != 0, v.MaxState);
  m.native_resolution = native;
  m.width_ratio = static_cast<double>(kResolutionWidth[static_cast<size_t>(target)]) /
                  kResolutionWidth[static_cast<size_t>(native)];
  m.height_ratio = static_cast<double>(kResolutionHeight[static_cast<size_t>(target)]) /
                   kResolutionHeight[static_cast<size_t>(native)];

  if (target != v.state) {
    video::SetDisplayState(v, target);
    const bool preserve = v.PreserveVideoMemory;
    if (!preserve) v.PreserveVideoMemory = sys.commands.extras.no_flash;
    video::EnterGraphics(sys.video, sys.pc, sys.commands.program);
    v.PreserveVideoMemory = preserve;
  }

  // The decoding buffer bounds the block length; through spare video memory (USERAM) a
  // block may fill the whole 64 KB window.
  size_t buffer = sys.core.map_buffer_size > 0 ? sys.core.map_buffer_size : kSpareBufferSize;
  if (program.use_ram) buffer = video::kPlaneWindowBytes - 1;
  const PictureResult picture = DecodeMapPicture(v, file, native, buffer);
  if (picture.status == MapStatus::kBlockTooLarge) base::Stop(kHeapOverflow);
  if (picture.status != MapStatus::kOk) base::Stop(kDiskReadError);
  if (picture.info_lines_valid) m.info_lines = picture.info_lines;
  m.trailer = picture.trailer;

  if (target == 2 && native < 2) {
    WidenPicture(v, kResolutionHeight[static_cast<size_t>(native)], picture.plane_has_bits);
  }
  if (target > native) {
    StretchPicture(v, kResolutionHeight[static_cast<size_t>(native)],
                   kResolutionHeight[static_cast<size_t>(target)],
                   kRowBytes[static_cast<size_t>(target)]);
  }
}

}  // namespace

void LoadMap(System& sys) {
  State& m = sys.maps;
  video::State& v = sys.video;

  // 1-2. A change of map starts from the base settings without the old map's special lines.
  m.info_lines = {};
  m.map_changed = m.current_map != m.shown_map;
  if (m.map_changed) {
    sys.commands.working = sys.commands.base;
    settings::ClearSpecialLines(sys.commands.extras);
    m.previous_map = m.shown_map;
  }

  // 3. A map that cannot be opened is no error: no map is shown.
  m.shown_map = m.current_map;
  std::optional<std::vector<uint8_t>> file =
      ReadFileBytes(platform::ResolveFileName(MapFileName(static_cast<uint16_t>(m.current_map))));
  if (!file) {
    if (m.first_load) m.bounds = {90, -90, -180, 180};
    m.current_map = 0;
    // Nothing has chosen a resolution yet: the blank screen takes the display class's.
    if (!v.GraphicsActive) video::SetDisplayState(v, v.MaxState);
  }

  // 4. The loading palette while the planes are written; the pointer off meanwhile.
  const bool pointer_was_shown = v.mouse_status == video::kPointerShown;
  if (v.mouse_status >= video::kPointerShown) video::HidePointer(sys.video);
  // The palette in force is the video layer's current palette (COL writes it).
  std::array<uint8_t, 17> working_palette = v.palette;
  video::SetPalette(v, kLoadingPalette);
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
  video::ResetHardwareState(v);
  v.FgColour = 15;
  v.PlaneMask = 15;
  video::ApplyDrawState(v, -1, -1);
  m.first_load = false;

  if (m.current_map == 0) {
    // 5. No map: a blank screen; the projection keeps the previous bounds and trailer.
    video::FillPage(v, video::kScreenPage, 1, 15);
  } else {
    // 6-7.
    DecodeIntoVideo(sys, *file);
    const uint8_t tag_length = m.trailer.resolution_tag.length;
    if (tag_length < 2 || tag_length > kFieldChars) m.trailer.resolution_tag.set("!0");
    const std::string tag = ResolutionTag(m.trailer);
    if (tag == "!0") {
      video::Recolour(v, 6, 3);
      video::Recolour(v, 4, 0);
    }
    // 8. A map for a higher display than this one ends the program (52 VGA, 53 SVGA).
    if ((NeedsVga(tag) && v.state < 1) || (NeedsSvga(tag) && v.state < 2)) {
      video::EnterText(sys.video, sys.pc);
      // 50 + the tag's digit; a letter before the digit ("!N2") must not make another code
      // (64, the usage error, for "N"), so the digit needed then is the one that stops it.
      const bool digit = tag[1] == '2' || tag[1] == '3';
      base::Stop(50 + (digit ? tag[1] - '0' : (NeedsSvga(tag) && v.state < 2 ? 3 : 2)));
    }
    // 9-11.
    m.text_row_1 = v.MaxY - 14;
    m.text_row_2 = v.MaxY - 28;
    m.bounds = ReadBounds(m.trailer);
    if (RecentringOn(sys.commands.program.centre_longitude) && ProjectionCode(m.trailer) == 0 &&
        m.bounds.east - m.bounds.west > 359.9) {
      const int row_bytes = (v.MaxX + 1) / 8;
      const int shift =
          RecentreShift(m.bounds.west, sys.commands.program.centre_longitude, row_bytes);
      ShiftBounds(m.bounds, shift, row_bytes);
      TurnRows(v, shift);
    }
  }

  // 12.
  sys.proj.current = projection::setup_projection(ProjectionParametersOf(m.trailer, m.bounds),
                                                  m.native_resolution, v.state);

  // 13. Without information lines the title is the first line.
  m.map_title = LoaderTitle(m.trailer);
  const size_t first_line = m.info_lines[0].size();
  if (first_line < 2 || first_line > kInfoLineChars) {
    m.info_lines = {m.map_title.substr(0, kInfoLineChars), "", "", ""};
  }

  // 14-17.
  DrawMapLabel(m, sys.commands.working, v);
  sys.commands.map_colour_set_letter =
      ApplyColourSet(m, sys.commands.extras, ResolutionTag(m.trailer), working_palette);
  DrawMapFrame(m, v, sys.commands.extras.fill_colour);
  const int16_t text_background = sys.commands.extras.text_background;
  const uint8_t code = sys.proj.current.projection;
  if (text_background >= 16 &&
      (code == projection::kOrthographic || code == projection::kEquiAzimuthal)) {
    video::Recolour(v, 4, static_cast<uint8_t>(text_background & 15));
  }

  // 18-19. The map's palette is the one in force now.
  video::SetPalette(v, working_palette);
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
  if (v.mouse_status >= video::kPointerShown && pointer_was_shown)
    video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
  m.round_projection = code >= 2 && code <= 5;
}

}  // namespace tvl::maps
