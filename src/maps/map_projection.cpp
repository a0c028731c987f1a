/*
 * Copies a map trailer's projection name, its four parameter texts and its globe centre and size
 * texts, plus numeric bounds, into ProjectionParameters for projection setup.
 */
#include "maps/map_projection.h"

namespace tvl::maps {

projection::ProjectionParameters ProjectionParametersOf(const MapTrailer& t,
                                                        const MapBounds& bounds) {
  projection::ProjectionParameters p;
  p.projection_name = t.projection_name.text();
  // The bounds come from the bounds argument, not from the trailer's bound text fields.
  p.north = bounds.north;
  p.south = bounds.south;
  p.west = bounds.west;
  p.east = bounds.east;
  p.parameter1 = t.first_projection_parameter.text();
  p.parameter2 = t.second_projection_parameter.text();
  p.parameter3 = t.third_projection_parameter.text();
  p.parameter4 = t.fourth_projection_parameter.text();
  p.globe_centre = t.globe_centre.text();
  p.globe_size = t.globe_size_factor.text();
  return p;
}

}  // namespace tvl::maps
