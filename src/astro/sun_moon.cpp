// Sun and moon positions. Data flow: a UT day number becomes the ephemeris-time argument T
// (Julian centuries from 1900 January 0.5, TT); the solar series give the apparent
// longitude, obliquity and equation of time; the sub-solar longitude follows from UT and the
// equation of time; the lunar series give the moon's ecliptic position, and its sub-point
// follows from the difference of right ascensions. Meeus, Astronomical Formulae for
// Calculators, 4th ed.: ch. 18 (solar coordinates, p. 79-81), ch. 30 (moon, p. 147-151),
// ch. 31 (illuminated fraction, p. 155), the equation of time of Smart's formula (ch. 27).

#include "astro/sun_moon.h"

#include <cmath>

#include "astro/real.h"
#include "projection/arctangent.h"

namespace tvl::astro {

namespace {

constexpr Real kDegToRad = kPi / 180.0L;

// Degrees to radians reduced to within one turn: 2*pi*frac(value/360), sign kept.
Real Reduce(Real deg) {
  return 2.0L * kPi * Frac(deg / 360.0L);
}

// arcsin x evaluated as arctan(x / sqrt(1 - x^2)).
Real ArcSin(Real x) {
  return std::atan(x / std::sqrt(1.0L - x * x));
}

Real ToDegrees(Real rad) {
  return rad * 180.0L / kPi;
}

// Brings a longitude into [-180, 180].
Real WrapLongitude(Real deg) {
  while (deg > 180.0L) deg -= 360.0L;
  while (deg < -180.0L) deg += 360.0L;
  return deg;
}

double FullAtan2(Real y, Real x) {
  return projection::full_atan2(static_cast<double>(y), static_cast<double>(x));
}

}  // namespace

void SunAndMoon(DayNumber t_ut, bool moon_wanted, SunMoon& out) {
  const Real t = t_ut;
  // Ephemeris time: a fixed estimate of TT - UT, 57.8 s at 1990-01-01 (day 726483),
  // growing 0.579 s per year.
  const Real t_e = t + 0.00066898148L + 0.0000000183474L * (t - 726483.0L);
  // Julian centuries (TT) from 1900 January 0.5 (day 693610.5).
  const Real T = (t_e - 693610.5L) / 36525.0L;
  const Real T2 = T * T, T3 = T2 * T;

  // --- Sun (Meeus ch. 18) ---
  const Real L = Reduce(279.69668L + 36000.76892L * T + 0.0003025L * T2);  // mean longitude
  const Real M =
      Reduce(358.47583L + 35999.04975L * T - 0.00015L * T2 - 0.0000033L * T3);  // mean anomaly
  const Real e = 0.01675104L - 0.0000418L * T - 0.000000126L * T2;              // eccentricity
  const Real C = (1.91946L - 0.004789L * T - 0.000014L * T2) * std::sin(M) +    // equation of
                 (0.020094L - 0.0001L * T) * std::sin(2.0L * M) +
                 0.000293L * std::sin(3.0L * M);  // centre (deg)
  const Real omega = Reduce(259.18L - 1934.142L * T);
  // Apparent longitude (nutation and aberration).
  const Real lambda = Reduce(ToDegrees(L) + C - 0.00569L - 0.00479L * std::sin(omega));
  // Obliquity of the ecliptic, with the nutation term.
  const Real eps = Reduce(23.452294L - 0.0130125L * T - 0.00000164L * T2 + 0.000000503L * T3 +
                          0.00256L * std::cos(omega));
  const Real sin_eps = std::sin(eps), cos_eps = std::cos(eps);

  out.sun_declination = static_cast<double>(ToDegrees(ArcSin(std::sin(lambda) * sin_eps)));

  // Equation of time (radians), Smart's series.
  const Real tan_half = std::sin(eps / 2.0L) / std::cos(eps / 2.0L);
  const Real y = tan_half * tan_half;
  const Real E = y * std::sin(2.0L * L) - 2.0L * e * std::sin(M) +
                 4.0L * e * y * std::sin(M) * std::cos(2.0L * L) -
                 0.5L * y * y * std::sin(4.0L * L) - 1.25L * e * e * std::sin(2.0L * M);
  const Real time_correction = -ToDegrees(E);
  out.sun_time_correction = static_cast<double>(time_correction);

  // Sub-solar longitude: the sun is over longitude 180 at 00:00 UT, corrected by the
  // equation of time.
  const Real sun_long_unreduced = 180.0L - 360.0L * Frac(t) + time_correction;
  out.sun_longitude = static_cast<double>(WrapLongitude(sun_long_unreduced));

  if (!moon_wanted) return;

  // --- Moon (Meeus ch. 30, truncated series) ---
  const Real Lm = Reduce(270.434164L + 481267.8831L * T - 0.001133L * T2);  // mean longitude
  const Real Mm = Reduce(296.104608L + 477198.8491L * T + 0.009192L * T2);  // mean anomaly
  const Real D = Reduce(350.737486L + 445267.1142L * T - 0.001436L * T2);   // mean elongation
  const Real F = Reduce(11.250889L + 483202.0251L * T - 0.003211L * T2);    // argument of latitude
  const Real Em = 1.0L - 0.002495L * T - 0.00000752L * T2;

  const Real lambda_m_deg = ToDegrees(Lm) + 6.28875L * std::sin(Mm) +
                            1.274018L * std::sin(2.0L * D - Mm) + 0.658309L * std::sin(2.0L * D) +
                            0.213616L * std::sin(2.0L * Mm) - 0.185596L * Em * std::sin(M) -
                            0.114336L * std::sin(2.0L * F) +
                            0.058793L * std::sin(2.0L * D - 2.0L * Mm);
  const Real beta_deg = 5.128189L * std::sin(F) + 0.280606L * std::sin(Mm + F) +
                        0.277693L * std::sin(Mm - F) + 0.173238L * std::sin(2.0L * D - F) +
                        0.055413L * std::sin(2.0L * D + F - Mm) +
                        0.046272L * std::sin(2.0L * D - F - Mm);
  const Real lambda_m = lambda_m_deg * kDegToRad;
  const Real beta = beta_deg * kDegToRad;
  const Real tan_beta = std::sin(beta) / std::cos(beta);

  // Right ascensions of moon and sun; the sub-lunar point lies east of the sub-solar point
  // by their difference.
  const Real alpha_m =
      FullAtan2(std::sin(lambda_m) * cos_eps - tan_beta * sin_eps, std::cos(lambda_m));
  const Real alpha_s = FullAtan2(cos_eps * std::sin(lambda), std::cos(lambda));
  out.moon_longitude =
      static_cast<double>(WrapLongitude(ToDegrees(alpha_m - alpha_s) + sun_long_unreduced));
  out.moon_declination = static_cast<double>(
      ToDegrees(ArcSin(std::sin(lambda_m) * sin_eps * std::cos(beta) + cos_eps * std::sin(beta))));

  // Elongation and illuminated fraction (Meeus ch. 31; phase angle taken as pi - psi).
  const Real cos_psi = std::cos(beta) * std::cos(lambda_m - lambda);
  const Real psi = FullAtan2(std::sqrt(std::fabs(1.0L - cos_psi * cos_psi)), cos_psi);
  out.moon_illuminated = static_cast<double>((1.0L + std::cos(kPi - psi)) / 2.0L);
}

AzEl AzElOf(double here_lat_rad, double here_long_rad, double body_lat_deg, double body_long_deg) {
  const Real phi = here_lat_rad;
  const Real H = static_cast<Real>(here_long_rad) - body_long_deg * kDegToRad;  // hour angle
  const Real delta = body_lat_deg * kDegToRad;
  const Real a1 = std::cos(H) * std::cos(delta);
  const Real a2 = std::sin(H) * std::cos(delta);
  const Real a3 = std::sin(delta);
  AzEl r;
  r.azimuth =
      static_cast<double>(ToDegrees(FullAtan2(-a2, std::cos(phi) * a3 - std::sin(phi) * a1)));
  const Real s = std::sin(phi) * a3 + std::cos(phi) * a1;
  Real el = ToDegrees(FullAtan2(s, std::sqrt(std::fabs(1.0L - s * s))));
  if (el > 180.0L) el -= 360.0L;
  r.elevation = static_cast<double>(el);
  return r;
}

std::string SunriseText(double sin_h0, double local_day_fraction, double sun_declination_deg,
                        double sun_longitude_deg, double here_lat_rad, double here_long_rad) {
  const Real phi = here_lat_rad;
  const Real delta = sun_declination_deg * kDegToRad;
  const Real n = sin_h0 - std::sin(phi) * std::sin(delta);
  const Real q = std::fabs(std::cos(phi)) < 1e-6L ? 2.0L : n / (std::cos(delta) * std::cos(phi));

  // H0: the hour angle (degrees) at which the sun crosses the altitude h0.
  Real h0;
  if (std::fabs(q) < 1.0L) {
    if (std::fabs(q) <= 1e-6L) {
      h0 = 90.0L;
    } else {
      h0 = ToDegrees(std::atan(std::sqrt(1.0L - q * q) / q));
      if (h0 < 0) h0 += 180.0L;
    }
  } else {
    h0 = n > 0 ? 0.0L : 180.0L;
  }
  if (h0 < 0.1L) return "No Sunrise, Dark all day";
  if (h0 > 179.9L) return "No Sunset, Light all day";

  auto clock_text = [&](int k) {
    Real tau =
        local_day_fraction + ((sun_longitude_deg + k * h0) - ToDegrees(here_long_rad)) / 360.0L;
    while (tau < 0) tau += 1.0L;
    const long long m = ((Trunc(1440.0L * tau + 0.5L) % 1440) + 1440) % 1440;
    std::string s = "  :  ";
    s[0] = static_cast<char>('0' + (m / 600) % 10);
    s[1] = static_cast<char>('0' + (m / 60) % 10);
    s[3] = static_cast<char>('0' + (m / 10) % 6);
    s[4] = static_cast<char>('0' + m % 10);
    return s;
  };
  return "Sun Rise/Set=" + clock_text(-1) + "/" + clock_text(+1);
}

double MoonElongation(const SunMoon& s) {
  Real e = static_cast<Real>(s.sun_longitude) - s.moon_longitude;
  while (e > 360.0L) e -= 360.0L;
  while (e < 0) e += 360.0L;
  return static_cast<double>(e);
}

int MoonPhaseIndex(const SunMoon& s) {
  const long long i = RoundEven(static_cast<Real>(MoonElongation(s)) / 30.0L);
  return static_cast<int>(i >= 12 ? 0 : i);
}

bool MoonWaxing(const SunMoon& s) {
  return MoonElongation(s) >= 180.0;
}

}  // namespace tvl::astro
