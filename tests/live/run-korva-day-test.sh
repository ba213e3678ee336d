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

# The title: wait until it has its colours.
wait_until_drawn title
start_from_title
confirm_card
# The morning scenes: read on until the choice scene waits.
read_to_choice
shot choice
click "${first_plate[@]}"
shot character
click "${album[@]}"
shot album
click "${album_back[@]}"
click "${go[@]}"
confirm_card
for _ in $(seq 3); do click "${message[@]}"; done
shot topics

choice_colours=$(colours choice)
changed=$(compare -metric AE "$out/title.png" "$out/choice.png" null: 2>&1 || true)
echo "choice scene: $choice_colours colours, $changed pixels other than the title"
[ "$choice_colours" -ge 16 ] || { echo "the choice scene is blank; log:"; cat "$work/korva.log"; exit 1; }
[ "${changed%%.*}" -gt 10000 ] 2>/dev/null || { echo "the choice scene still shows the title"; exit 1; }
