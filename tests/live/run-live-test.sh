#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-live-test.sh PROGRAM OUTPUT.png: runs PROGRAM on a private Xvfb display.
# Exits 77 (skipped) when Xvfb is not installed.
set -u
program=$1
output=$2
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }

# Xvfb picks a free display itself and writes its number to the given descriptor.
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$numberfile"' EXIT
for _ in $(seq 50); do
  [ -s "$numberfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
  sleep 0.1
done
display=$(head -n1 "$numberfile")
[ -n "$display" ] || { echo "Xvfb gave no display number"; exit 1; }

# The display libraries SDL loads and unloads at run time leave allocations that
# leak checking cannot name once they are gone; the unit tests check our own code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 30 "$program" "$output"
