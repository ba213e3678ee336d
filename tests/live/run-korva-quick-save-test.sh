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
need_tools Xvfb import identify compare xdotool
start_xvfb
register_player "$korva" "$data"
start_game "$korva" "$data"

# The first day's places, as run-korva-day-test.sh clicks them.
click() {
  alive
  xdotool mousemove "$1" "$2" click 1
  if [ $# -gt 2 ]; then settle "$3" 0.3; else settle 0.1 0.2; fi
}
view=(513 321)
confirm=(512 422)
message=(552 598)
first_plate=(542 579)
go=(412 558)

for _ in $(seq 50); do
  sleep 0.2
  shot title
  [ "$(colours title)" -ge 16 ] && break
done
click "${view[@]}" 1
click "${confirm[@]}" 1
for _ in $(seq 14); do click "${message[@]}"; done
click "${first_plate[@]}"
click "${go[@]}"
click "${confirm[@]}" 1
click "${message[@]}"
# In the meeting, at its second line: keep it once its voice has ended (until then F5
# says that it cannot save), and read on.
xdotool mousemove 1000 10
for _ in $(seq 40); do
  settle 0.1 0.3
  shot saved
  xdotool key F5
  sleep 0.2
  [ -e "$home/saves/quick.kvp" ] && break
done
shot notice
[ -e "$home/saves/quick.kva" ] && [ -e "$home/saves/quick.kvp" ] \
  || { echo "F5 wrote no quick save"; exit 1; }
for _ in $(seq 2); do click "${message[@]}"; done

# A stop signal ends the game; then a new start, and F9 on its title.
kill -TERM "$game"
wait "$game" 2>/dev/null
game=""
start_game "$korva" "$data"
for _ in $(seq 50); do
  sleep 0.2
  shot title2
  [ "$(colours title2)" -ge 16 ] && break
done
xdotool mousemove 1000 10 key F9
settle 0.5 0.6
shot loaded

# The caret (14 x 14) may stand in another phase of its blink.
differ=$(compare -metric AE "$out/saved.png" "$out/loaded.png" null: 2>&1 || true)
noticed=$(compare -metric AE "$out/saved.png" "$out/notice.png" null: 2>&1 || true)
echo "the loaded screen differs from the saved one in $differ pixels; the notice took $noticed"
[ "${differ%% *}" -le 196 ] || { echo "the quick load is not the moment saved"; exit 1; }
[ "${noticed%% *}" -gt 196 ] || { echo "F5 showed no notice"; exit 1; }
