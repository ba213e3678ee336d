#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
wait_for_title 400x300+312+234 "$output"
