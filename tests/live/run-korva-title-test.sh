#!/usr/bin/env bash
# run-korva-title-test.sh KORVA DATA-FOLDER OUTPUT.png: starts the game on a private
# Xvfb display and checks that a screenshot of the screen shows its title picture.
# Exits 77 (skipped) when Xvfb or ImageMagick is not installed.
set -u
korva=$1
data=$2
output=$3
for tool in Xvfb import identify; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The screen is the desktop's size, so wherever the window manager-less server puts
# the game's host window, it covers the screen; -br keeps the empty root plain black.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
  sleep 0.1
done
display=":$(head -n1 "$work/display")"
[ "$display" != ":" ] || { echo "Xvfb gave no display number"; exit 1; }

# As in the platform's own live test: SDL's display libraries leave allocations that
# leak checking cannot name once they are unloaded.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/home"
# A registered player: a headless run with nothing to do writes the machine file, so
# the game starts at its title and not with the first run's name entry.
KORVA_HOME="$work/home" "$korva" --headless --data "$data" --drive /dev/null \
  || { echo "korva could not register a player"; exit 1; }
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KORVA_HOME="$work/home" \
  "$korva" --data "$data" >"$work/korva.log" 2>&1 &
game=$!

# The middle of the screen lies inside the 640 x 480 game window; the title picture
# has many colours there, an empty or unpainted window one or two.
colours=0
for _ in $(seq 20); do
  sleep 0.5
  kill -0 "$game" 2>/dev/null || { echo "korva ended early:"; cat "$work/korva.log"; game=""; exit 1; }
  DISPLAY=$display import -window root -crop 400x300+312+234 +repage "$output" 2>/dev/null || continue
  colours=$(identify -format %k "$output" 2>/dev/null || echo 0)
  [ "$colours" -ge 16 ] && break
done
echo "distinct colours in the game window area: $colours"
[ "$colours" -ge 16 ] || { echo "the title screen did not appear; log:"; cat "$work/korva.log"; exit 1; }
