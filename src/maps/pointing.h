#pragma once
// Map selection by pointing: the user points at a place and steps through the indexed maps
// that hold it (towards smaller maps, larger maps, the largest or the smallest), each shown
// at once, until the finish key or button.

namespace tvl {
struct System;
}

namespace tvl::maps {

void PointingSelect(System& sys);

}  // namespace tvl::maps
