#pragma once
// The compressed plane blocks of the built-in toolbar pictures. A block covers S bytes of
// one plane from the picture's start position; its codes are items under flag bytes (most
// significant bit first): a literal byte (flag 1), or a control byte (flag 0) that writes a
// run of 0x00 or 0xFF bytes, sets the skip base, or skips bytes without writing. Pictures
// are laid out for rows of 80 bytes; every skip also steps over the `row extra` bytes of a
// wider display, so a picture crosses a row only with a skip.
//
// Block: [S: u16][L: u16, header included][codes: L - 4 bytes], little-endian.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tvl::maps {

inline constexpr int kPictureRowBytes = 80;

// Decodes one block into `plane` (of `plane.size()` bytes) from byte `start`; `row_extra`
// bytes are added to every skip. S counts the picture's own 80-byte-row layout, so the same
// block ends at the same place of the picture on every display. Bytes that would fall past
// the plane are dropped, and decoding stops where the codes end. Returns the block length
// L, or 0 for a block whose header does not fit `block`.
size_t DecodePictureBlock(std::span<const uint8_t> block, std::span<uint8_t> plane, size_t start,
                          int row_extra);

// Encodes a rectangle of one plane: `bytes` holds `rows` rows of `cols` bytes, to be shown
// from row `top`, byte column `left` of the 80-byte-row layout. Runs of two or more 0x00 or
// 0xFF bytes become run codes, the rest literals; each new row is reached with one skip.
// A picture in row 0 must start at column 0 (a skip within a row would take a row extra).
std::vector<uint8_t> EncodePictureBlock(std::span<const uint8_t> bytes, int top, int left, int rows,
                                        int cols);

}  // namespace tvl::maps
