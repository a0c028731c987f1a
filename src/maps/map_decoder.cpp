/*
 * Loads a map file's picture into the video state's plane buffers and adapts it to another display
 * mode. DecodeMapPicture decodes one plane block per plane in file order and takes the info lines
 * out of plane 3. It then reads the trailer that follows the last block. Its plane_has_bits result
 * lets WidenPicture skip planes without set bits when it widens rows of 80 bytes to 100 bytes in
 * place. StretchPicture repeats rows to fill a taller target, also in place.
 */
#include "maps/map_decoder.h"

#include <algorithm>
#include <cstring>

#include "video/state.h"

namespace tvl::maps {

// Native 0 moves up to the highest mode that is both allowed and within max_state; native 1 goes
// to 2 only under the same test and otherwise stays at 1. Any other native value gives 2 without
// checking max_state. For example, native 0 with VGA maps allowed, SVGA maps not allowed and
// max_state 2 gives 1.
int TargetDisplayState(int native, bool vga_maps_allowed, bool svga_maps_allowed, int max_state) {
  switch (native) {
    case 0:
      if (svga_maps_allowed && max_state >= 2) return 2;
      if (vga_maps_allowed && max_state >= 1) return 1;
      return 0;
    case 1:
      return svga_maps_allowed && max_state >= 2 ? 2 : 1;
    default:
      return 2;
  }
}

PictureResult DecodeMapPicture(video::State& v, std::span<const uint8_t> file, int native,
                               size_t max_block_length) {
  PictureResult result;
  // Decoding never writes past either the native plane size or the plane window, whichever is
  // smaller.
  const size_t plane_bytes =
      std::min<size_t>(kPlaneSize[static_cast<size_t>(std::clamp(native, 0, 2))],
                       static_cast<size_t>(video::kPlaneWindowBytes));
  size_t offset = 0;
  for (int k = 0; k < kPlaneCount; ++k) {
    const PlaneBlockResult read = ReadPlaneBlock(file, offset, max_block_length);
    if (read.status != MapStatus::kOk) {
      result.status = read.status;
      return result;
    }
    std::span<uint8_t> plane(v.planes[static_cast<size_t>(k)].data(), plane_bytes);
    const DecodeResult decoded = DecodePlane(read.block, plane);
    // The stream ended early: the rest of the plane image is blank rather than the old picture.
    const size_t wanted = std::min<size_t>(read.block.plane_size, plane_bytes);
    if (decoded.produced < wanted) {
      std::fill(plane.begin() + static_cast<std::ptrdiff_t>(decoded.produced),
                plane.begin() + static_cast<std::ptrdiff_t>(wanted), 0);
    }
    result.plane_has_bits[static_cast<size_t>(k)] = decoded.nonzero_codes > 0;
    // Blocks fill whole records, so the next block, and after the last one the trailer, starts at
    // a record boundary.
    offset += read.block.records * kRecordSize;
  }
  std::span<uint8_t> plane3(v.planes[3].data(), plane_bytes);
  result.info_lines = UnscrambleInfoLines(plane3);
  result.info_lines_valid = HasInfoLines(plane3);
  if (result.info_lines_valid) std::fill_n(plane3.begin(), kInfoLineBytes, 0);

  const auto trailer = ParseTrailerAt(file, offset);
  if (!trailer) {
    result.status = MapStatus::kShortFile;
    return result;
  }
  result.trailer = *trailer;
  return result;
}

// Each 4-pixel nibble becomes 5 pixels by repeating its third pixel. Nibble 0010 becomes 00110,
// and the eight nibbles fill the low 40 bits with the first nibble highest.
uint64_t WidenGroup(uint32_t group) {
  uint64_t out = 0;
  for (int k = 0; k < 8; ++k) {
    const uint32_t n = (group >> (28 - 4 * k)) & 0xF;  // pixels a b c d, a leftmost
    const uint64_t a = (n >> 3) & 1, b = (n >> 2) & 1, c = (n >> 1) & 1, d = n & 1;
    out = (out << 5) | (a << 4) | (b << 3) | (c << 2) | (c << 1) | d;
  }
  return out;
}

void WidenPicture(video::State& v, int rows, const std::array<bool, kPlaneCount>& plane_has_bits) {
  const size_t source_bytes = static_cast<size_t>(rows) * 80;
  const size_t target_bytes = static_cast<size_t>(rows) * 100;
  if (target_bytes > static_cast<size_t>(video::kPlaneWindowBytes)) return;
  for (size_t k = 0; k < kPlaneCount; ++k) {
    uint8_t* p = v.planes[k].data();
    std::fill(p + source_bytes, p + target_bytes, 0);
    if (!plane_has_bits[k]) continue;
    // Groups are widened from last to first: group g writes bytes 5g to 5g+4, which lie beyond
    // every source byte of the groups still to be read, which end by 4g-1. Because 80-byte rows
    // hold 20 groups each, row y moves from byte 80y to byte 100y.
    for (size_t g = source_bytes / 4; g-- > 0;) {
      const uint32_t group = (uint32_t{p[4 * g]} << 24) | (uint32_t{p[4 * g + 1]} << 16) |
                             (uint32_t{p[4 * g + 2]} << 8) | p[4 * g + 3];
      const uint64_t wide = WidenGroup(group);
      for (size_t i = 0; i < 5; ++i) p[5 * g + i] = static_cast<uint8_t>(wide >> (8 * (4 - i)));
    }
  }
}

void StretchPicture(video::State& v, int source_height, int target_height, int row_bytes) {
  if (static_cast<size_t>(target_height) * static_cast<size_t>(row_bytes) >
      static_cast<size_t>(video::kPlaneWindowBytes)) {
    return;
  }
  const size_t b = static_cast<size_t>(row_bytes);
  // The loop works from the bottom row up, so each source row is copied before any target row
  // overwrites it. The accumulator a, started at half the target height, moves s up one source row
  // each time it reaches target_height. With 3 source rows and 4 target rows, target rows 3, 2, 1
  // and 0 take source rows 2, 1, 0 and 0, and the last row is not copied onto itself.
  int t = target_height - 1;
  int s = source_height - 1;
  int a = target_height / 2;
  for (int i = 0; i < target_height; ++i) {
    const int source = std::max(s, 0);
    if (source != t) {
      for (auto& plane : v.planes) {
        std::memmove(plane.data() + static_cast<size_t>(t) * b,
                     plane.data() + static_cast<size_t>(source) * b, b);
      }
    }
    --t;
    a += source_height;
    if (a >= target_height) {
      a -= target_height;
      --s;
    }
  }
}

}  // namespace tvl::maps
