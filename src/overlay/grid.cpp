// Flow of DrawGrid: automatic spacing -> bearing ring (equi-azimuthal) -> special lines ->
// regular latitude lines, then meridians -> recolouring of highlight lines. Every line is
// followed by a poll for a key or a click.

#include "overlay/grid.h"

#include <cmath>

#include "base/rounding.h"
#include "core/system.h"
#include "projection/arctangent.h"
#include "projection/polar.h"
#include "projection/project.h"
#include "projection/rectangular.h"
#include "settings/display_settings.h"
#include "sky/display_update.h"
#include "sky/shade_curved.h"
#include "sky/shading_pass.h"
#include "video/ellipses.h"
#include "video/lines.h"
#include "video/planes.h"
#include "video/state.h"
#include "video/text.h"

namespace tvl::overlay {

namespace {

// A spacing that would give 40 or more lines over the map's extent is not drawn at all.
constexpr int kMaxLines = 40;
// Plane masks: bit k selects plane k, so 8 is plane 3 alone and 7 is planes 0 to 2.
constexpr uint8_t kHighlightPlanes = 8;
constexpr uint8_t kTextPlanes = 7;
constexpr int kLabelCellWidth = 8;  // straight-line labels are in the 8x8 font

void SetLinePen(video::State& v, const settings::DisplaySettings& s) {
  v.PlaneMask = s.line_plane_mask;
  v.FgColour = s.line_colour;
}

void SetLabelPen(video::State& v, const settings::DisplaySettings& s) {
  v.FgColour = s.label_colour;
  v.BgColour = 255;
  v.PlaneMask = s.label_plane_mask;
}

// After each rectangular line the pen is left on plane 3 in colour 15, whatever the line and label
// settings were.
void EndLine(video::State& v) {
  v.PlaneMask = kHighlightPlanes;
  v.FgColour = 15;
}

// The ring of bearing ticks round the disc of an equi-azimuthal map.
bool DrawBearingRing(System& sys, EventPoll pending) {
  video::State& v = sys.video;
  const projection::ProjectionState& ps = sys.proj.current;
  const projection::EquiAzimuthal& az = ps.equi_azimuthal;
  const int cx = az.cx, cy = az.cy;
  // The projection's radii can be negative, and only their sizes are used here.
  const int rx = std::abs(az.rx), ry = std::abs(az.ry);
  video::DrawEllipse(v, cx, cy, rx, ry);
  // On displays other than EGA a second ellipse one pixel inside makes the ring two pixels thick.
  if (v.state != video::kEga) video::DrawEllipse(v, cx, cy, rx - 1, ry - 1);
  v.PlaneMask = kHighlightPlanes;
  for (int t = 0; t < 36; ++t) {
    // 36 spokes at 10-degree steps; every third (each 30 degrees) reaches 4% past the rim, the
    // others 2%.
    const double f = t % 3 == 0 ? 1.04 : 1.02;
    const double a = projection::radians(10.0 * t);
    // Sine gives x and cosine gives y, so t = 0 ends at y = cy + 1.04·ry; with rx = 200, t = 3 (30
    // degrees) ends at x = cx + round(200 × 1.04 × 0.5) = cx + 104.
    video::DrawLine(v, cx, cy, cx + base::RoundEven(rx * f * std::sin(a)),
                    cy + base::RoundEven(ry * f * std::cos(a)));
    // A key or click abandons the ring, and false ends the whole grid.
    if (pending(sys)) return false;
  }
  v.PlaneMask = kTextPlanes;
  // Spokes show, in colour 7, only where they crossed colour 4 (the area round the disc).
  video::Recolour(v, 12, 7);
  // Plane 3 is then filled with 0, so it is empty for the lines drawn next.
  video::FillPlanes(v, 0, kHighlightPlanes, video::kReplace);
  return true;
}

void DrawPolarMeridian(video::State& v, projection::ProjectionState& ps, double edge_lat,
                       double lon_deg) {
  // The meridian runs from the pole at the projection's centre to the point at edge_lat, which
  // DrawGrid sets 30% of the latitude span beyond the map's far bound.
  const projection::ScreenPoint end =
      projection::ProjectPolar(ps, edge_lat, projection::WrapLongitude(ps, lon_deg));
  video::DrawLine(v, ps.polar.cx, ps.polar.cy, end.x, end.y);
}

// One latitude or longitude line of the map's kind.
bool DrawLine(System& sys, EventPoll pending, bool latitude, double value, double polar_edge_lat) {
  video::State& v = sys.video;
  projection::ProjectionState& ps = sys.proj.current;
  const settings::DisplaySettings& s = sys.commands.working;
  const maps::MapBounds& b = sys.maps.bounds;
  switch (ps.projection) {
    case projection::kPolar:
      if (latitude) {
        DrawPolarCircle(v, ps, b.north, b.south, value);
      } else {
        DrawPolarMeridian(v, ps, polar_edge_lat, value);
      }
      break;
    case projection::kRectangular:
      if (latitude) {
        DrawLatitudeLine(v, ps, s, value);
      } else {
        DrawLongitudeLine(v, ps, s, value);
      }
      break;
    // Other projections use the shading code's curved lines, which poll for events through the
    // lambda themselves and return false when interrupted.
    default: {
      v.PlaneMask = s.line_plane_mask;
      const sky::ShadingParts parts =
          sky::ShadingPartsOf(sys, [&sys, pending] { return pending(sys); });
      if (latitude) {
        if (!sky::curved_latitude_line(parts, value)) return false;
      } else {
        if (!sky::curved_meridian(parts, value)) return false;
      }
      break;
    }
  }
  // Every line is followed by a poll; true means drawing may go on.
  return !pending(sys);
}

}  // namespace

std::string FormatGridLabel(double value_deg, GridKind kind) {
  // The added 0.0001 absorbs representation error: 29.99995 gives "30N" and -30 gives "30S", while
  // 12.5 leaves a fraction above 0.0002 and gives "12+". A value of 0 gets N or E.
  const double a = std::fabs(value_deg) + 0.0001;
  const double n = std::trunc(a);
  std::string suffix;
  if (a - n > 0.0002) {
    suffix = "+";
  } else if (kind == GridKind::kLatitude) {
    suffix = value_deg >= 0 ? "N" : "S";
  } else {
    suffix = value_deg >= 0 ? "E" : "W";
  }
  return std::to_string(static_cast<long long>(n)) + suffix;
}

double GridSpacing(double extent_deg) {
  // The extent is rounded first; its sign does not matter, since DrawGrid passes west - east. A
  // 60-degree span gives 15, and 120 degrees gives 30.
  const double e = std::nearbyint(std::fabs(extent_deg));
  if (e < 10) return 2;
  if (e < 30) return 5;
  if (e < 90) return 15;
  return 30;
}

bool SpacingDrawn(double extent_deg, double spacing_deg) {
  // E.g. a 180-degree extent at spacing 2 gives 90 lines and is not drawn; a spacing of 0 or below
  // is never drawn.
  return spacing_deg > 0 && extent_deg / spacing_deg < kMaxLines;
}

void DrawLatitudeLine(video::State& v, projection::ProjectionState& ps,
                      const settings::DisplaySettings& s, double lat_deg) {
  const int y = projection::RectY(ps, lat_deg);
  // Lines within 3 pixels of the top or 4 of the bottom are skipped; the labels are drawn 3 rows
  // above the line.
  if (y <= 3 || y >= v.MaxY - 4) return;
  SetLinePen(v, s);
  video::DrawLine(v, 0, y, v.MaxX, y);
  SetLabelPen(v, s);
  const uint8_t hide = s.line_label_spacing;
  // Bit 0 hides the left label and bit 1 the right one; with both set, no text is made.
  if ((hide & 3) != 3) {
    const std::string text = FormatGridLabel(lat_deg, GridKind::kLatitude);
    const int width = kLabelCellWidth * static_cast<int>(text.size());
    if (!(hide & 1)) video::DrawText(v, 1, y - 3, text);
    // The 8-pixel cells put the right label's end one pixel from the screen's right edge.
    if (!(hide & 2)) video::DrawText(v, v.MaxX - width - 1, y - 3, text);
  }
  EndLine(v);
}

void DrawLongitudeLine(video::State& v, projection::ProjectionState& ps,
                       const settings::DisplaySettings& s, double lon_deg) {
  const double lon = projection::WrapLongitude(ps, lon_deg);
  const int x = projection::RectX(ps, lon);
  // Lines within 16 pixels of either edge are skipped, leaving room for the label centred on x (4
  // pixels per character to each side); bit 2 of the label setting hides it.
  if (x <= 16 || x >= v.MaxX - 16) return;
  SetLinePen(v, s);
  video::DrawLine(v, x, 0, x, v.MaxY);
  SetLabelPen(v, s);
  if (!(s.line_label_spacing & 4)) {
    const std::string text =
        FormatGridLabel(projection::NormalizeLongitude(lon_deg), GridKind::kLongitude);
    video::DrawText(v, x - 4 * static_cast<int>(text.size()) + 2, 1, text);
  }
  EndLine(v);
}

void DrawPolarCircle(video::State& v, const projection::ProjectionState& ps, double north,
                     double south, double lat_deg) {
  // The fraction is counted from the south bound when north <= 85, else from the north bound; a =
  // fraction × MaxX / 2. E.g. north 90, south 0, lat 45 on a 639 × 479 screen: a = round(159.75) =
  // 160 and b = round(480 × 213.33 / 640) = 160, a circle on a 4:3 screen.
  const double fraction =
      north <= 85 ? (lat_deg - south) / (north - south) : (north - lat_deg) / (north - south);
  const int a = base::RoundEven(v.MaxX * fraction / 2);
  const int b = base::RoundEven((v.MaxY + 1) * (1.333333 * a) / (v.MaxX + 1));
  video::DrawEllipse(v, ps.polar.cx, ps.polar.cy, a, b);
}

bool DrawGrid(System& sys, EventPoll pending) {
  settings::DisplaySettings& s = sys.commands.working;
  const maps::MapBounds& b = sys.maps.bounds;
  video::State& v = sys.video;
  projection::ProjectionState& ps = sys.proj.current;
  const double north = b.north, south = b.south, west = b.west, east = b.east;

  // With GRID on, lines are forced on and both spacings follow the bounds; a label setting of 255
  // becomes 0, which leaves every label shown.
  if (s.grid) {
    s.lines_shown = 1;
    if (s.line_label_spacing == 255) s.line_label_spacing = 0;
    s.latitude_spacing = GridSpacing(north - south);
    s.longitude_spacing = GridSpacing(west - east);
  }
  if (!s.lines_shown) return true;

  // The bearing ring comes first; if it is interrupted, the grid ends.
  if (ps.projection == projection::kEquiAzimuthal && !DrawBearingRing(sys, pending)) return false;

  v.FontSlot = 2;
  const bool polar = ps.projection == projection::kPolar;
  double edge_lat = 0;
  if (polar) {
    SetLinePen(v, s);
    // The edge lies 30% of the latitude span past the bound away from the pole, so circles and
    // meridians reach beyond the map's edge.
    edge_lat = north <= 85 ? north + 0.3 * (north - south) : south - 0.3 * (north - south);
  }

  // Special lines are drawn before the regular ones: kind 1 is a latitude, kind 2 a normalized
  // longitude, and other kinds are ignored.
  for (const settings::SpecialLine& line : sys.commands.extras.special_lines) {
    if (line.kind == 1 && !DrawLine(sys, pending, true, line.position_deg, edge_lat)) return false;
    if (line.kind == 2 && !DrawLine(sys, pending, false,
                                    projection::NormalizeLongitude(line.position_deg), edge_lat)) {
      return false;
    }
  }

  const double ls = s.latitude_spacing, gs = s.longitude_spacing;
  if (SpacingDrawn(north - south, ls)) {
    // Polar maps step their circles from the pole outwards to edge_lat: from -90 upwards when
    // north <= 85, otherwise from 90 downwards.
    if (polar && north <= 85) {
      for (double lat = -90; lat <= north + 0.3 * (north - south); lat += ls)
        if (!DrawLine(sys, pending, true, lat, edge_lat)) return false;
    } else if (polar) {
      for (double lat = 90; lat >= south - 0.3 * (north - south); lat -= ls)
        if (!DrawLine(sys, pending, true, lat, edge_lat)) return false;
    } else {
      // Starts at the first multiple of the spacing above 90 and steps below north; the bounds
      // themselves get no line. E.g. spacing 15, north 60, south -60: 105 goes down to 45, and the
      // lines drawn are 45 to -45, seven in all.
      double lat = (std::trunc(90 / ls) + 1) * ls;
      while (lat >= north) lat -= ls;
      for (; lat > south; lat -= ls)
        if (!DrawLine(sys, pending, true, lat, edge_lat)) return false;
    }
  }
  if (SpacingDrawn(east - west, gs)) {
    if (polar) {
      for (double lon = 0; lon < 360; lon += gs)
        if (!DrawLine(sys, pending, false, lon, edge_lat)) return false;
    } else {
      // The first meridian is the first multiple of the spacing east of west; e.g. west -180,
      // spacing 30 gives -150.
      double lon = (std::trunc(west / gs) - 1) * gs;
      while (lon <= west) lon += gs;
      // Rectangular maps draw up to east; others stop halfway between the first meridian and east.
      // With -180..180 and spacing 30, that is 15, so -150 to 0 are drawn.
      const double end = ps.projection == projection::kRectangular ? east : lon + (east - lon) / 2;
      for (; lon <= end; lon += gs)
        if (!DrawLine(sys, pending, false, lon, edge_lat)) return false;
    }
  }

  v.PlaneMask = kTextPlanes;
  // When the lines went to plane 3 alone, Recolour turns colours 11, 10 and 9 into k, the low
  // three bits of the line colour.
  if (s.line_plane_mask == kHighlightPlanes) {
    const uint8_t k = s.line_colour & 7;
    video::Recolour(v, 11, k);
    video::Recolour(v, 10, k);
    video::Recolour(v, 9, k);
  }
  return true;
}

}  // namespace tvl::overlay
