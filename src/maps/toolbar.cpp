/*
 * Shows and hides the toolbar pictures over the map's top band. ShowToolbar saves the band under
 * the picture into spare video memory, then decodes the built-in pictures over it. HideToolbar
 * copies the band back, and ForgetToolbar only drops the flags when a full refresh has replaced
 * the screen. picture_shown and picture_offset in the maps State tie the calls together: the band
 * must be restored at the same offset it was saved from, so the offset is kept until then.
 */
#include "maps/toolbar.h"

#include <algorithm>
#include <span>

#include "maps/picture_block.h"
#include "maps/state.h"
#include "maps/toolbar_pictures.h"
#include "video/state.h"

namespace tvl::maps {

namespace {

int RowExtra(const video::State& v) {
  // On SVGA a screen row is 20 bytes wider than the 80 the pictures are laid out for.
  return v.state == video::kSvga ? 20 : 0;
}

// Copies rows 1 to 50 of the band between the screen and the spare memory, on the planes
// in `planes`.
void CopyBand(video::State& v, int offset, bool to_spare, uint8_t planes) {
  for (int k = 0; k < 4; ++k) {
    // Bit k of `planes` selects plane k: 15 is all four planes, 7 is planes 0 to 2.
    if (!(planes & (1 << k))) continue;
    uint8_t* plane = v.planes[static_cast<size_t>(k)].data();
    for (int r = 0; r < kBandRows; ++r) {
      const int row = r + 1;
      // A screen with fewer than 51 rows saves and restores only the rows it has.
      if (row > v.MaxY) break;
      uint8_t* screen = plane + v.RowOffset[static_cast<size_t>(row)] + offset + kBandFirstColumn;
      // The saved rows are packed 61 bytes apiece from kSavedBandOffset, so the 50 rows take 3050
      // bytes of each plane.
      uint8_t* spare = plane + kSavedBandOffset + r * kBandBytes;
      if (to_spare) {
        std::copy(screen, screen + kBandBytes, spare);
      } else {
        std::copy(spare, spare + kBandBytes, screen);
      }
    }
  }
}

// Draws one built-in picture: its three blocks into planes 0, 1 and 2.
void DrawPicture(video::State& v, Picture picture, int offset) {
  std::span<const uint8_t> blocks = BuiltInPicture(picture);
  // DecodePictureBlock returns the bytes its block used; the span is moved past them so the next
  // plane gets the next block, and a length of 0 ends the picture.
  for (size_t k = 0; k < 3 && !blocks.empty(); ++k) {
    std::span<uint8_t> plane(v.planes[k].data(), v.planes[k].size());
    const size_t length =
        DecodePictureBlock(blocks, plane, static_cast<size_t>(offset), RowExtra(v));
    if (length == 0) break;
    blocks = blocks.subspan(length);
  }
}

}  // namespace

int PictureOffset(const video::State& v, bool line_mode) {
  if (v.state != video::kSvga) return 0;
  return line_mode ? 20 : 10;
}

void ShowToolbar(video::State& v, State& m, const ToolbarRequest& request) {
  if (request.suppressed) return;
  // Otherwise the old picture would be saved as if it were the map, and hiding would bring it
  // back.
  if (m.picture_shown) HideToolbar(v, m);
  m.picture_offset = PictureOffset(v, request.line_mode);
  m.row_extra = RowExtra(v);
  CopyBand(v, m.picture_offset, true, 15);
  if (request.line_mode) {
    DrawPicture(v, Picture::kLineMode, m.picture_offset);
  } else {
    DrawPicture(v, Picture::kToolbar, m.picture_offset);
    // Drawn after the toolbar so that they cover the buttons beneath them.
    if (request.time_changed) DrawPicture(v, Picture::kReset, m.picture_offset);
    if (request.countries_shown) DrawPicture(v, Picture::kCity, m.picture_offset);
  }
  m.picture_shown = true;
}

void HideToolbar(video::State& v, State& m) {
  if (!m.picture_shown) return;
  CopyBand(v, m.picture_offset, false, 7);
  m.picture_shown = false;
  // The offset goes back to 0 only after the restore, which needs it.
  m.picture_offset = 0;
}

void ForgetToolbar(State& m) {
  m.picture_shown = false;
  m.picture_offset = 0;
}

}  // namespace tvl::maps
