#include "sky/shade_curved.h"

#include <cmath>
#include <cstdlib>

#include "base/rounding.h"
#include "projection/arctangent.h"
#include "projection/orthographic.h"
#include "projection/project.h"
#include "settings/display_settings.h"
#include "sky/circle_tracer.h"
#include "sky/seed_fill.h"
#include "sky/shading_pass.h"
#include "sky/state.h"
#include "video/lines.h"
#include "video/state.h"

namespace tvl::sky {

using projection::ProjectionState;
using projection::ScreenPoint;

namespace {

constexpr ScreenPoint kNoSeed{-1, -1};

bool on_screen(const DayMask& m, ScreenPoint p) {
  return p.x >= 0 && p.x <= m.max_x && p.y >= 0 && p.y <= m.max_y;
}

// The twilight seed of an equi-azimuthal map: on the sub-solar meridian, halfway between the
// two circles, towards the pole the map shows.
ScreenPoint azimuthal_twilight_seed(ProjectionState& ps, const ShadedSun& sun, double h1,
                                    double h2) {
  const double dist = 90 - (h1 + h2) / 2;
  double lat = 0, lon = sun.lon;
  if (ps.lat_top > 85) {
    lat = sun.decl + dist;
    if (lat > 90) {
      lat = 180 - lat;
      lon += 180;
    }
  } else {
    lat = sun.decl - dist;
    if (lat < -90) {
      lat = -180 - lat;
      lon += 180;
    }
  }
  return projection::Project(ps, lat, lon).value_or(kNoSeed);
}

// The twilight seed of the other maps: the midpoint of the light and twilight points of the
// step whose twilight point lies nearest the reference centre (weighted), both on screen.
ScreenPoint nearest_twilight_seed(const CircleTracer& tracer, const DayMask& m, int cx, int cy,
                                  int wx, int wy) {
  const TracedBand& light = tracer.band(0);
  const TracedBand& twilight = tracer.band(1);
  auto usable = [&m](ScreenPoint p) {
    return p.x >= 0 && p.x < m.max_x && p.y >= 0 && p.y < m.max_y;
  };
  int best = 10000;
  ScreenPoint seed = kNoSeed;
  for (int i = 1; i <= 63; ++i) {
    const ScreenPoint a = light.points[i], b = twilight.points[i];
    if (!usable(a) || !usable(b)) continue;
    const int d = wy * std::abs(b.y - cy) + wx * std::abs(b.x - cx);
    if (d < best) {
      best = d;
      seed = {static_cast<int16_t>((a.x + b.x) / 2), static_cast<int16_t>((a.y + b.y) / 2)};
    }
  }
  return seed;
}

// Joins each break point by a vertical line to the nearer horizontal screen edge.
void draw_break_lines(video::State& v, const TracedBand& band) {
  for (int b = 0; b < band.break_count; ++b) {
    const ScreenPoint p = band.breaks[b];
    const int edge = (p.y < 0 || p.y <= v.MaxY / 2) ? 0 : v.MaxY;
    video::DrawLine(v, p.x, p.y, p.x, edge);
  }
}

void fill_from(DayMask& m, ScreenPoint seed) {
  if (seed.x < 0 || !on_screen(m, seed)) return;
  seed_fill(m, seed.x, seed.y);
}

// The orthographic seed decision: code m from whether the sub-solar point is on screen and
// whether each band's outline was interrupted (break points) or starts visible (point 1).
void apply_ortho_seed_rules(const CircleTracer& tracer, bool sub_on_screen, ScreenPoint rim,
                            ScreenPoint& light_seed, ScreenPoint& twilight_seed, bool& fill_light,
                            bool& fill_twilight) {
  const TracedBand& light = tracer.band(0);
  const TracedBand& outer = tracer.band(tracer.band_count() - 1);  // the light band alone
  const int m = (sub_on_screen ? 1 : 0) +
                (light.break_count > 0 ? 2 : (light.points[1].x >= 0 ? 4 : 0)) +
                (outer.break_count > 0 ? 6 : (outer.points[1].x >= 0 ? 12 : 0));
  switch (ortho_seed_rule(m)) {
    case OrthoSeedRule::kNeither:
      fill_light = fill_twilight = false;
      break;
    case OrthoSeedRule::kAsComputed:
      break;
    case OrthoSeedRule::kNoTwilight:
      fill_twilight = false;
      break;
    case OrthoSeedRule::kTwilightAtRim:
      twilight_seed = rim;
      break;
    case OrthoSeedRule::kOnlyTwilightAtRim:
      fill_light = false;
      twilight_seed = rim;
      break;
    case OrthoSeedRule::kLightAtRim:
      light_seed = rim;
      break;
  }
  if (light_seed.x < 0) {
    if (sub_on_screen || light.points[0].x > 0 || light.break_count > 0) {
      light_seed.x = static_cast<int16_t>(-light_seed.x);
    } else {
      fill_light = false;
    }
  }
}

}  // namespace

OrthoSeedRule ortho_seed_rule(int m) {
  switch (m) {
    case 1:
    case 3:
    case 7:
    case 13:
      return OrthoSeedRule::kNoTwilight;
    case 9:
    case 11:
    case 17:
      return OrthoSeedRule::kAsComputed;
    case 5:
      return OrthoSeedRule::kTwilightAtRim;
    case 6:
    case 12:
      return OrthoSeedRule::kOnlyTwilightAtRim;
    case 8:
    case 14:
    case 16:
      return OrthoSeedRule::kLightAtRim;
    default:
      return OrthoSeedRule::kNeither;
  }
}

bool shade_curved(const ShadingParts& parts, double sun_declination, double sun_longitude,
                  uint8_t colour) {
  const settings::DisplaySettings& set = parts.settings;
  ProjectionState& ps = parts.projection;
  video::State& v = parts.video;
  const bool shading = colour == kShadeColour;
  const ShadedSun sun = shaded_sun(set, sun_declination, sun_longitude);
  ps.orthographic.fixed = parts.fast_shading;

  // Tracing for the grid draws straight onto the screen in the caller's planes.
  const bool use_buffer = shading && (!parts.refreshed_this_pass || set.no_fill);
  ShadingPass pass = shading ? begin_shading_pass(parts.sky, v, set.twilight_pattern, use_buffer)
                             : begin_tracing_pass(v, colour);
  DayMask& mask = pass.mask;

  // A sub-solar point on the far side of the globe gives no seed of its own.
  const ScreenPoint sub = projection::Project(ps, sun.decl, sun.lon).value_or(kNoSeed);
  const bool sub_on_screen = sub.x >= 0 && sub.x <= v.MaxX && sub.y >= 0 && sub.y <= v.MaxY;
  const bool ortho = ps.projection == projection::kOrthographic;
  const bool azimuthal = ps.projection == projection::kEquiAzimuthal;
  const bool polar = ps.projection == projection::kPolar;
  const bool round = ortho || azimuthal || ps.projection == projection::kLambert ||
                     ps.projection == projection::kPerspective;
  int cx = v.MaxX / 2, cy = v.MaxY / 2;
  if (ortho) {
    cx = base::RoundEven(ps.orthographic.cx);
    cy = base::RoundEven(ps.orthographic.cy);
  }
  const bool ega = v.MaxY == 349;
  const int wy = ega ? 48 : 1, wx = ega ? 35 : 1;

  ScreenPoint rim = kNoSeed;
  if (ortho) {
    rim = projection::LimbPoint(ps, sun.decl, sun.lon);
  }
  ScreenPoint light_seed = sub;
  if (polar) {
    light_seed.x = static_cast<int16_t>(sub.x < 0 || sub.x <= v.MaxX / 2 ? 1 : v.MaxX - 1);
    light_seed.y = static_cast<int16_t>(sub.y < 0 || sub.y <= v.MaxY / 2 ? 1 : v.MaxY - 1);
  }

  // Trace the circles.
  const int band_count = set.twilight_below_sunrise ? 2 : 1;
  const double sd = std::sin(projection::radians(sun.decl));
  const double cd = std::cos(projection::radians(sun.decl));
  const std::array<Band, 2> bands{make_band(set.sunrise_sine, set.sunrise_cosine, sd, cd),
                                  make_band(set.twilight_sine, set.twilight_cosine, sd, cd)};
  CircleTracer tracer(ps, v, sun.lon, band_count, bands);
  for (int i = 0; i <= 32; ++i) {
    if (parts.input_waiting()) {
      end_shading_pass(v, pass, false);
      return false;
    }
    tracer.trace_step(i);
  }
  if (!shading) {
    end_shading_pass(v, pass, true);
    return true;
  }

  // Seeds.
  const bool twilight_band = band_count == 2;
  ScreenPoint twilight_seed = kNoSeed;
  if (twilight_band) {
    twilight_seed =
        azimuthal ? azimuthal_twilight_seed(ps, sun, set.sunrise_altitude, set.twilight_altitude)
                  : nearest_twilight_seed(tracer, mask, cx, cy, wx, wy);
  }
  bool fill_light = true, fill_twilight = twilight_band;
  if (ortho) {
    apply_ortho_seed_rules(tracer, sub_on_screen, rim, light_seed, twilight_seed, fill_light,
                           fill_twilight);
  }

  // Fill: the twilight band first, thinned by the pattern; then the light band inside it.
  // Before a band is filled, the break points of the bands up to it (light, then twilight)
  // are closed off towards the screen edge: the twilight ring lies between both outlines.
  if (twilight_band) {
    if (fill_twilight) {
      if (round) {
        draw_break_lines(v, tracer.band(0));
        draw_break_lines(v, tracer.band(1));
      }
      fill_from(mask, twilight_seed);
    }
    apply_twilight_pattern(mask);
    tracer.redraw(0);  // the pattern thinned the light outline too
  }
  if (fill_light) {
    if (round) draw_break_lines(v, tracer.band(0));
    fill_from(mask, light_seed);
  }
  end_shading_pass(v, pass, true);
  return true;
}

namespace {

// Traces one circle of the sphere with the shading tracer: the circle of altitude alt_deg
// about (decl_deg, lon_deg), on a copy of the settings.
bool trace_circle(const ShadingParts& parts, double alt_deg, double decl_deg, double lon_deg) {
  settings::DisplaySettings set = parts.settings;
  set.sunrise_altitude = alt_deg;
  set.sunrise_sine = std::sin(projection::radians(alt_deg));
  set.sunrise_cosine = std::cos(projection::radians(alt_deg));
  set.twilight_below_sunrise = 0;
  set.sun_shift = 0;  // a grid line is where it is, whatever the shading mode
  const ShadingParts circle{.settings = set,
                            .fast_shading = parts.fast_shading,
                            .refreshed_this_pass = parts.refreshed_this_pass,
                            .projection = parts.projection,
                            .video = parts.video,
                            .sky = parts.sky,
                            .input_waiting = parts.input_waiting};
  return shade_curved(circle, decl_deg, lon_deg, kGridCurveColour);
}

}  // namespace

bool curved_latitude_line(const ShadingParts& parts, double lat_deg) {
  return trace_circle(parts, std::fabs(lat_deg), lat_deg < 0 ? -90 : 90, 0);
}

bool curved_meridian(const ShadingParts& parts, double lon_deg) {
  return trace_circle(parts, 0, 0, lon_deg + 90);
}

}  // namespace tvl::sky
