#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-korva-no-devices-test.sh KORVA DATA-FOLDER: the game on a machine without a
# display says so in one line and ends at once; without a sound card it says in one
# line that it plays silently, with none of the sound library's own lines.
set -u
korva=$1
data=$2
# SDL's libraries leave allocations that leak checking would report as more lines.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"
KORVA_HOME="$home" "$korva" --headless --data "$data" --drive /dev/null \
  || { echo "korva could not register a player"; exit 1; }

# No display: neither variable, and no driver asked for.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER KORVA_HOME="$home" \
  timeout 5 "$korva" --data "$data" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || { echo "no display: exit status $status"; exit 1; }
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- '--headless' "$work/err" \
  || { echo "no display: not one line naming --headless:"; cat "$work/err"; exit 1; }
echo "no display: $(cat "$work/err")"

# No sound card: ALSA with a configuration that offers no device.
: >"$work/alsa.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/alsa.conf" \
  KORVA_HOME="$home" "$korva" --data "$data" >"$work/out" 2>"$work/err" &
game=$!
sleep 1
kill -TERM "$game"
wait "$game"
[ "$(wc -l <"$work/err")" -le 1 ] && ! grep -q 'ALSA lib' "$work/err" \
  || { echo "no sound card: more than one line:"; cat "$work/err"; exit 1; }
grep -q 'silently' "$work/err" || { echo "no sound card: nothing said:"; cat "$work/err"; exit 1; }
echo "no sound card: $(cat "$work/err")"
