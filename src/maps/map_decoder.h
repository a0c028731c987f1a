#pragma once
// The map picture in the frame buffer: which display state a map is shown at, decoding the
// planes of a map file into the video planes, and widening (640 to 800 pixels) and
// stretching (350 or 480 rows to 480 or 600) in place.
//
// Data flow: file bytes -> DecodeMapPicture (plane by plane into video::State::planes,
// information lines taken out of plane 3, trailer read) -> WidenPicture -> StretchPicture.

#include <array>
#include <cstdint>
#include <span>

#include "maps/map_file.h"
#include "maps/map_info_lines.h"
#include "maps/map_trailer.h"

namespace tvl::video {
struct State;
}

namespace tvl::maps {

// The display state a map of `native` resolution is shown at: EGA maps at SVGA (widened and
// stretched) or VGA (stretched) only when allowed and the display class reaches it, VGA maps
// at SVGA when allowed, else VGA; SVGA maps at SVGA.
int TargetDisplayState(int native, bool vga_maps_allowed, bool svga_maps_allowed, int max_state);

struct PictureResult {
  MapStatus status = MapStatus::kOk;  // kShortFile (read error), kBlockTooLarge
  std::array<bool, kPlaneCount> plane_has_bits{};
  InfoLines info_lines;           // unscrambled from plane 3 (valid or not)
  bool info_lines_valid = false;  // the first length was 2..19; the 80 bytes were cleared
  MapTrailer trailer;             // the record after plane 3
};

// Decodes the four planes of `file` into the video planes from offset 0 (each plane at most
// kPlaneSize[native] bytes; a plane whose code ends early is completed with zeros), takes the
// information lines out of plane 3 and reads the trailer. `max_block_length` is the decoding
// buffer's size. Stops at the first problem.
PictureResult DecodeMapPicture(video::State& v, std::span<const uint8_t> file, int native,
                               size_t max_block_length);

// Widens a picture of `rows` rows of 80 bytes to rows of 100 bytes: bytes 80*rows to
// 100*rows - 1 of every plane are cleared, and each plane with any bit set has every
// 4-byte group (32 pixels) expanded to 5 bytes (40 pixels), the third pixel of every four
// doubled, working backwards so no source byte is overwritten before it is read.
void WidenPicture(video::State& v, int rows, const std::array<bool, kPlaneCount>& plane_has_bits);

// The 40 pixels of a widened 4-byte group (most significant byte first in the result's
// low 40 bits).
uint64_t WidenGroup(uint32_t group);

// Stretches `source_height` rows to `target_height` rows of `row_bytes` bytes, bottom-up,
// all four planes: each target row is a copy of one source row, every source row used once
// or twice, the last source row on the last target row.
void StretchPicture(video::State& v, int source_height, int target_height, int row_bytes);

}  // namespace tvl::maps
