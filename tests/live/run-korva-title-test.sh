#!/usr/bin/env bash
# run-korva-title-test.sh KORVA DATA-FOLDER OUTPUT.png: starts the game on a private
# Xvfb display and checks that a screenshot of the screen shows its title picture.
# Exits 77 (skipped) when Xvfb or ImageMagick is not installed.
set -u
korva=$1
data=$2
output=$3
out=$(dirname "$output")
. "$(dirname "$0")/korva-on-xvfb.sh"
need_tools Xvfb import identify
start_xvfb
register_player "$korva" "$data"
start_game "$korva" "$data"

# The middle of the screen lies inside the 640 x 480 game window; the title picture
# has many colours there, an empty or unpainted window one or two.
colours=0
for _ in $(seq 20); do
  sleep 0.5
  alive
  import -window root -crop 400x300+312+234 +repage "$output" 2>/dev/null || continue
  colours=$(identify -format %k "$output" 2>/dev/null || echo 0)
  [ "$colours" -ge 16 ] && break
done
echo "distinct colours in the game window area: $colours"
[ "$colours" -ge 16 ] || { echo "the title screen did not appear; log:"; cat "$work/korva.log"; exit 1; }
