#!/usr/bin/env bash
# Zooming through the built program on the data kit's world and Europe maps (made here by
# tvlmaps from the kit's map list, with the zoom sequence of stepmaps go): a left click over
# Europe on the world map brings up the Europe map, the same screen as showing that map
# directly, with the pointer on the place that was clicked (to within a pixel of the Europe
# map); the toolbar's ZOOM-UP button then brings back the world map.
# Usage: zoom_kit.sh TERVALIN TVLMAPS STEPMAPS ZOOM_PROBE ATLAS_DIR
# Ends with 77 (skipped) when the kit's map outlines are not installed (scripts/setup).
set -u
bin=$1 tvlmaps=$2 stepmaps=$3 probe=$4 atlas=$5
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ ! -f "$atlas/land-50m.json" ]; then
  echo "SKIP: the npm package world-atlas is not in $atlas"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got '$1', want '$2'"; fail=1; fi; }

"$tvlmaps" --quiet --list "$here/data/maps.txt" --atlas "$atlas" --out "$dir" 1 10 \
  || { echo "FAIL: tvlmaps"; exit 1; }
printf 'VGA\r\n' >tlconfig.dat
"$stepmaps" go >/dev/null || { echo "FAIL: stepmaps go"; exit 1; }

# Without shading, panel or places the screens of two runs are the same picture.
settings=(--headless BLANK NONE)
# Over Paris on the world map (640 x 480).
cx=324 cy=110
cat >zoom.txt <<SCRIPT
at 3 mouse $cx $cy
at 8 click $cx $cy
at 30 snapshot $dir/zoomed.png
at 32 mouse 169 20
at 36 click 169 20
at 60 snapshot $dir/out.png
at 62 close
SCRIPT
TERVALIN=$dir "$bin" "${settings[@]}" --input=zoom.txt >/dev/null
check $? 0 "zoom run exit code"
TERVALIN=$dir "$bin" "${settings[@]}" MAP10 --snapshot="$dir/europe.png" >/dev/null
check $? 0 "Europe run exit code"
TERVALIN=$dir "$bin" "${settings[@]}" MAP1 --snapshot="$dir/world.png" >/dev/null
check $? 0 "world run exit code"

# The pointer: what differs from the Europe map shown directly (below the toolbar's band).
read -r px py < <("$probe" pointer zoomed.png europe.png)
if [ "$px" = none ]; then
  echo "FAIL: no pointer on the zoomed screen, or the screen is not the Europe map"
  fail=1
else
  check "$("$probe" differ zoomed.png europe.png $((px - 8)) $((py - 8)) $((px + 7)) $((py + 7)))" \
    0 "the zoomed screen is the Europe map (pixels differing beside the pointer)"
  read -r lat0 lon0 < <("$probe" where Map1.EGA 1 $cx $cy)
  read -r lat lon < <("$probe" where Map10.EGA 1 "$px" "$py")
  read -r lat1 lon1 < <("$probe" where Map10.EGA 1 $((px + 1)) $((py + 1)))
  if ! awk -v a="$lat" -v b="$lat0" -v c="$lon" -v d="$lon0" -v e="$lat1" -v f="$lon1" \
       'function abs(v) { return v < 0 ? -v : v }
        BEGIN { exit !(abs(a - b) <= abs(e - a) + 1e-9 && abs(c - d) <= abs(f - c) + 1e-9) }'; then
    echo "FAIL: the pointer at $px,$py is at $lat $lon on the Europe map, the click was at" \
         "$lat0 $lon0 (one pixel: $lat1 $lon1)"
    fail=1
  fi
fi
# ZOOM-UP: back on the world map (the pointer is on the button, in the band).
check "$("$probe" differ out.png world.png 0 0 -1 -1)" 0 "after ZOOM-UP the world map"

exit $fail
