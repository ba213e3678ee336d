#!/usr/bin/env bash
# run-korva-day-test.sh KORVA DATA-FOLDER OUTPUT-DIR: starts the game on a private
# Xvfb display, plays into the first day with real mouse clicks, and saves the title,
# the choice scene, the character scene and the topics as pictures in OUTPUT-DIR. The
# choice scene must be a picture of its own: not blank, and not the title.
# Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is not installed.
set -u
korva=$1
data=$2
out=$3
for tool in Xvfb import identify compare xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
[ "$DISPLAY" != ":" ] || { echo "Xvfb gave no display number"; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/home"
# A registered player: a headless run with nothing to do writes the machine file, so
# the game starts at its title and not with the first run's name entry.
KORVA_HOME="$work/home" "$korva" --headless --data "$data" --drive /dev/null \
  || { echo "korva could not register a player"; exit 1; }
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KORVA_HOME="$work/home" \
  "$korva" --data "$data" >"$work/korva.log" 2>&1 &
game=$!

alive() {
  kill -0 "$game" 2>/dev/null || { echo "korva ended early:"; cat "$work/korva.log"; game=""; exit 1; }
}
shot() {
  alive
  import -window root "$out/$1.png" 2>/dev/null
}
# Desktop places of the first day's buttons with every panel where a fresh home puts
# it on a 1024 x 768 desktop (the drive interface's `state` gives the same rectangles).
click() {
  alive
  xdotool mousemove "$1" "$2" click 1
  sleep "${3:-2}"
}
view=(513 321)        # the picture area
confirm=(512 422)     # the announce window's confirm button
message=(552 598)     # inside the message window's text
first_plate=(542 579) # the select window's plate of character 0
go=(412 558)          # the command window's go

# The title: wait until it has its colours.
for _ in $(seq 20); do
  sleep 0.5
  shot title
  [ "$(identify -format %k "$out/title.png" 2>/dev/null || echo 0)" -ge 16 ] && break
done
click "${view[@]}" 2
click "${confirm[@]}" 3
# The morning scenes: read on until the choice scene waits.
for _ in $(seq 14); do click "${message[@]}" 2.5; done
shot choice
click "${first_plate[@]}" 2
shot character
click "${go[@]}" 2
click "${confirm[@]}" 3
for _ in $(seq 3); do click "${message[@]}" 2.5; done
shot topics

colours=$(identify -format %k "$out/choice.png" 2>/dev/null || echo 0)
changed=$(compare -metric AE "$out/title.png" "$out/choice.png" null: 2>&1 || true)
echo "choice scene: $colours colours, $changed pixels other than the title"
[ "$colours" -ge 16 ] || { echo "the choice scene is blank; log:"; cat "$work/korva.log"; exit 1; }
[ "${changed%%.*}" -gt 10000 ] 2>/dev/null || { echo "the choice scene still shows the title"; exit 1; }
