#pragma once
// Code page 437, the PC's character set: the Unicode character each byte shows on screen.
// This file has no dependencies so that the font converter can compile it on its own.

#include <cstdint>

namespace tvl::platform {

// The character byte `b` shows in code page 437. Bytes 01h..1Fh and 7Fh are the adapter's
// graphic symbols (smiley, card suits, arrows, house); byte 00h shows as a blank and FFh
// as a no-break space.
char32_t Cp437ToUnicode(uint8_t b);

}  // namespace tvl::platform
