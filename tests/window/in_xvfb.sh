#!/usr/bin/env bash
# Runs a window test on a virtual X server of its own. xvfb-run -a takes the first free
# display number from the one given, so two runs that start together (other test trees on
# the same machine) can pick the same one; starting from a number of its own makes that
# unlikely. Usage: in_xvfb.sh XVFB_RUN COMMAND...
xvfb_run=$1
shift
exec "$xvfb_run" -a -n $((100 + (RANDOM + $$) % 4000)) "$@"
