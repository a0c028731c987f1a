#pragma once
// The projection parameters a map file's trailer gives: its projection name, its bounds and
// the four parameter texts, with the globe's centre and size, for `SetupProjection`.

#include "maps/map_trailer.h"
#include "projection/setup_projection.h"

namespace tvl::maps {

projection::ProjectionParameters ProjectionParametersOf(const MapTrailer& t,
                                                        const MapBounds& bounds);

}  // namespace tvl::maps
