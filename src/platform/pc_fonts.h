#pragma once
// The adapter's code-page-437 character sets, as the video BIOS handed them out: 256
// glyphs in byte order, one byte per row with the leftmost pixel in the most significant
// bit. They are made at build time from the console fonts Uni2-VGA14 and Uni2-VGA8;
// characters those fonts lack are blank.

#include <cstdint>

namespace tvl::platform {

const uint8_t* Cp437Font8x14();  // 256 * 14 bytes; glyph c at c * 14
const uint8_t* Cp437Font8x8();   // 256 * 8 bytes; glyph c at c * 8

}  // namespace tvl::platform
