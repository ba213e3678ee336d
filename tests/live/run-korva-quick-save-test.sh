#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-korva-quick-save-test.sh KORVA DATA-FOLDER OUTPUT-DIR: on a private Xvfb display,
# plays into the first day's meeting with real clicks, quick-saves (F5) at a line,
# reads on, ends the game, starts it again and quick-loads (F9) on its title: the
# screen must be the one saved, the caret's blink aside. The pictures stay in
# OUTPUT-DIR (saved.png, loaded.png). Exits 77 (skipped) when Xvfb, ImageMagick or
# xdotool is not installed.
set -u
korva=$1
data=$2
out=$3
mkdir -p "$out"
. "$(dirname "$0")/korva-on-xvfb.sh"
need_tools Xvfb import identify compare convert xdotool
start_xvfb
register_player "$korva" "$data"
start_game "$korva" "$data"

wait_until_drawn title
start_from_title
confirm_card
read_to_choice
click "${first_plate[@]}"
click "${go[@]}"
confirm_card
click "${message[@]}"
# In the meeting, at its second line: keep it once its voice has ended (until then F5
# says that it cannot save), and read on. The screen is taken just after the save: the
# moment saved, with the notice over the desktop's top left.
xdotool mousemove 1000 10
guide_shows || { echo "the meeting did not come"; exit 1; }
for _ in $(seq 40); do
  settle 0.1 0.3
  xdotool key F5
  sleep 0.2
  [ -e "$home/saves/quick.kvp" ] && break
done
shot saved
[ -e "$home/saves/quick.kva" ] && [ -e "$home/saves/quick.kvp" ] \
  || { echo "F5 wrote no quick save"; exit 1; }
for _ in $(seq 2); do click "${message[@]}"; done

# A stop signal ends the game; then a new start, and F9 on its title.
kill -TERM "$game"
wait "$game" 2>/dev/null
game=""
start_game "$korva" "$data"
wait_until_drawn title2
xdotool mousemove 1000 10 key F9
settle 0.5 0.6
shot loaded

# Below the notice's strip the screens must agree, the caret (14 x 14) in whatever
# phase of its blink; the strip itself held the notice.
for picture in saved loaded; do
  convert "$out/$picture.png" -crop 1024x698+0+70 +repage "$out/$picture-below.png"
  convert "$out/$picture.png" -crop 1024x70+0+0 +repage "$out/$picture-strip.png"
done
differ=$(compare -metric AE "$out/saved-below.png" "$out/loaded-below.png" null: 2>&1 || true)
noticed=$(compare -metric AE "$out/saved-strip.png" "$out/loaded-strip.png" null: 2>&1 || true)
echo "the loaded screen differs from the saved one in $differ pixels; the notice took $noticed"
[ "${differ%% *}" -le 196 ] || { echo "the quick load is not the moment saved"; exit 1; }
[ "${noticed%% *}" -gt 196 ] || { echo "F5 showed no notice"; exit 1; }
