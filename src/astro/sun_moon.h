#pragma once
// Sun and moon: sub-solar and sub-lunar points, the moon's illuminated fraction, azimuth
// and elevation from an observer, sunrise and sunset, the moon phase. Low-precision series
// of Meeus, Astronomical Formulae for Calculators (4th ed., 1988), ch. 18 (sun) and
// ch. 30 (moon), with mean elements referred to 1900 January 0.5; geocentric positions.

#include <string>

#include "astro/date_time.h"
#include "astro/state.h"

namespace tvl::astro {

// Fills the sun fields of out (declination, longitude, time correction) for t, a UT day
// number, and, when moon_wanted, the moon fields; otherwise the moon fields keep their values.
void SunAndMoon(DayNumber t, bool moon_wanted, SunMoon& out);

struct AzEl {
  double azimuth = 0;    // (degrees) 0..360 from north through east
  double elevation = 0;  // (degrees) -90..90
};

// Azimuth and elevation of a body standing overhead at (body_lat_deg, body_long_deg), as
// seen from (here_lat_rad, here_long_rad).
AzEl AzElOf(double here_lat_rad, double here_long_rad, double body_lat_deg, double body_long_deg);

// "Sun Rise/Set=hh:mm/hh:mm", "No Sunrise, Dark all day" or "No Sunset, Light all day":
// local clock times at which the current sub-solar point, turning with the earth, crosses
// the altitude whose sine is sin_h0. local_day_fraction is the fraction of the local day now.
std::string SunriseText(double sin_h0, double local_day_fraction, double sun_declination_deg,
                        double sun_longitude_deg, double here_lat_rad, double here_long_rad);

// Elongation of the sun from the moon in longitude, sun_longitude - moon_longitude, in [0, 360).
double MoonElongation(const SunMoon& s);

// 0..11: 0 = new, 6 = full (Round(elongation / 30), with 12 becoming 0).
int MoonPhaseIndex(const SunMoon& s);

// The moon is waxing: elongation of at least 180 degrees.
bool MoonWaxing(const SunMoon& s);

}  // namespace tvl::astro
