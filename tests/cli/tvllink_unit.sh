#!/usr/bin/env bash
# The systemd user unit of tvllink passes systemd's own check, with the program and the
# options file where the unit expects them.
# Usage: tvllink_unit.sh SYSTEMD_ANALYZE UNIT_FILE TVLLINK
set -u
analyze=$1 unit=$2 program=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo 'TVLLINK_OPTIONS=--extern 7 --no-wsjtx' >"$dir/tvllink.conf"
sed -e "s|%h/.local/bin/tvllink|$program|" -e "s|%h/.config/tvllink.conf|$dir/tvllink.conf|" \
  "$unit" >"$dir/tvllink.service"
grep -q '^ExecStart=.*\$TVLLINK_OPTIONS$' "$dir/tvllink.service" || { echo "FAIL: ExecStart"; exit 1; }
"$analyze" verify "$dir/tvllink.service" || { echo "FAIL: systemd-analyze verify"; exit 1; }
echo "the unit passes"
