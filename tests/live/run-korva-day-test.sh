#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-korva-day-test.sh KORVA DATA-FOLDER OUTPUT-DIR: starts the game on a private
# Xvfb display, plays into the first day with real mouse clicks, and saves the title,
# the choice scene, the character scene, the album and the topics as pictures in
# OUTPUT-DIR. The
# choice scene must be a picture of its own: not blank, and not the title.
# Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is not installed.
set -u
korva=$1
data=$2
out=$3
mkdir -p "$out"
. "$(dirname "$0")/korva-on-xvfb.sh"
need_tools Xvfb import identify compare xdotool
start_xvfb
register_player "$korva" "$data"
start_game "$korva" "$data"

# Desktop places of the first day's buttons with every panel where a fresh home puts
# it on a 1024 x 768 desktop (the drive interface's `state` gives the same rectangles).
# Each click waits until the screen it brings stands still (settle): for 0.2 s, or for
# 0.3 s after at least $3 s where a dissolve (a step every 250 ms) comes first.
click() {
  alive
  xdotool mousemove "$1" "$2" click 1
  if [ $# -gt 2 ]; then settle "$3" 0.3; else settle 0.1 0.2; fi
}
view=(513 321)        # the picture area
confirm=(512 422)     # the announce window's confirm button
message=(552 598)     # inside the message window's text
first_plate=(542 579) # the select window's plate of character 0
go=(412 558)          # the command window's go
album=(522 558)       # the command window's album
album_back=(280 337)  # the album's back button

# The title: wait until it has its colours.
for _ in $(seq 50); do
  sleep 0.2
  shot title
  [ "$(colours title)" -ge 16 ] && break
done
click "${view[@]}" 1
click "${confirm[@]}" 1
# The morning scenes: read on until the choice scene waits.
for _ in $(seq 14); do click "${message[@]}"; done
shot choice
click "${first_plate[@]}"
shot character
click "${album[@]}"
shot album
click "${album_back[@]}"
click "${go[@]}"
click "${confirm[@]}" 1
for _ in $(seq 3); do click "${message[@]}"; done
shot topics

choice_colours=$(colours choice)
changed=$(compare -metric AE "$out/title.png" "$out/choice.png" null: 2>&1 || true)
echo "choice scene: $choice_colours colours, $changed pixels other than the title"
[ "$choice_colours" -ge 16 ] || { echo "the choice scene is blank; log:"; cat "$work/korva.log"; exit 1; }
[ "${changed%%.*}" -gt 10000 ] 2>/dev/null || { echo "the choice scene still shows the title"; exit 1; }
