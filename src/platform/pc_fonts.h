#pragma once
// The adapter's code-page-437 character sets, as the video BIOS handed them out: 256
// glyphs in byte order, one byte per row with the leftmost pixel in the most significant
// bit. They are made at build time from the DOS console fonts of code pages 865 and 850
// (Debian console-data), which hold every glyph of code page 437.

#include <cstdint>

namespace tvl::platform {

const uint8_t* Cp437Font8x14();  // 256 * 14 bytes; glyph c at c * 14
const uint8_t* Cp437Font8x8();   // 256 * 8 bytes; glyph c at c * 8

}  // namespace tvl::platform
