#pragma once
// The pointing modes. Map selection by pointing: the user points at a place and steps
// through the indexed maps that hold it (towards smaller maps, larger maps, the largest or
// the smallest), each shown at once, until the finish key or button. Measuring: three
// points with their positions and the great-circle distances (or bearings) between them,
// or a rubber line from an anchor with the distance along it.

#include <string>

namespace tvl {
struct System;
}

namespace tvl::maps {

void PointingSelect(System& sys);
// Three points: 1 and 2 marked where the next and previous buttons set them, 3 under the
// pointer; the read-outs at the bottom are written once the pointer has rested.
void MeasurePoints(System& sys);
// A line on the shading plane from the anchor (the screen centre, moved by any button) to
// the pointer, with both positions and the distance; ends on the finish flag or at the
// line-mode button.
void MeasureLine(System& sys);

// The read-out texts of the three-point mode for the pair (i, j): `first` and `second`
// drawn one after the other (the letter n of "-n:" is then overwritten by j).
struct PairTexts {
  std::string first, second;
};
PairTexts PairReadout(int i, double km, double bearing_ij, double bearing_ji, bool distances,
                      double unit_factor, const std::string& unit);
// The line mode's distance text: kilometres, then the unit.
std::string LineDistanceText(double km, double unit_factor, const std::string& unit);

}  // namespace tvl::maps
