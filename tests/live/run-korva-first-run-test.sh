#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-korva-first-run-test.sh KORVA DATA-FOLDER OUTPUT-DIR: starts the game on a private
# Xvfb display with an empty home and plays its first run with real input: the notice,
# the name entry with Japanese names typed (xdotool sends the UTF-8 text as key events,
# which reach the field as SDL text input; Xvfb runs no input method), and the start-up
# logo with those names. Keeps notice.png, name-entry.png and logo.png in OUTPUT-DIR and
# checks the machine file holds the names.
# Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or iconv is not installed.
set -u
# xdotool reads the names it types in the locale's encoding; a bare system sets none.
export LC_ALL=C.UTF-8
korva=$1
data=$2
out=$3
mkdir -p "$out"
. "$(dirname "$0")/korva-on-xvfb.sh"
need_tools Xvfb import identify compare xdotool iconv
start_xvfb
start_game "$korva" "$data"

# The dialogs are centred on the 1024 x 768 desktop.
notice=(512 384)
ok_button=(500 540)

# The notice: wait until it is drawn over the plain desktop.
for _ in $(seq 20); do
  sleep 0.5
  shot notice
  [ "$(colours notice)" -ge 16 ] && break
done
[ "$(colours notice)" -ge 16 ] || { echo "the first-run notice did not appear"; exit 1; }
xdotool mousemove "${notice[@]}" click 1
sleep 1
xdotool type --delay 80 '山田'
xdotool key Tab
xdotool type --delay 80 '花子'
sleep 1
shot name-entry
changed=$(compare -metric AE "$out/notice.png" "$out/name-entry.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 10000 ] 2>/dev/null || { echo "the name entry did not replace the notice"; exit 1; }

# The logo shows for 750 ms only.
xdotool mousemove "${ok_button[@]}" click 1
sleep 0.2
shot logo
sleep 2
shot title
alive
changed=$(compare -metric AE "$out/logo.png" "$out/title.png" null: 2>&1 || true)
echo "logo: $changed pixels other than the title"
[ "${changed%%.*}" -gt 10000 ] 2>/dev/null || { echo "no logo was seen before the title"; exit 1; }

# The machine file: "VELNOR", "NEW_USER", then the typed names in CP932.
expected=$(printf 'VELNOR\r\nNEW_USER\r\n山田\r\n花子\r\n' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n')
got=$(head -c $(( ${#expected} / 2 )) "$home/Korva.dat" 2>/dev/null | od -An -tx1 | tr -d ' \n')
[ "$got" = "$expected" ] || { echo "the machine file does not hold the names: $got"; exit 1; }
echo "the first run registered 山田 花子"
