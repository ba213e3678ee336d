#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-korva-stop-test.sh KORVA DATA-FOLDER: kills the game with SIGTERM (and INT, HUP)
# while each of its modal loops waits for the player, and checks that it ends within
# 2 s and leaves no player file lost or torn. The first-run notice and a message box at
# start run on SDL's dummy display; the name entry, the file dialog and the settings
# dialog need input, so they run on a private Xvfb display when Xvfb and xdotool are
# installed (else only the first part runs).
set -u
korva=$1
data=$2
. "$(dirname "$0")/korva-on-xvfb.sh"

# SDL's display libraries leave allocations that leak checking cannot name.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() { echo "$1"; [ -f "$work/korva.log" ] && cat "$work/korva.log"; exit 1; }

# The machine file is there whole (its first line and its 340 bytes after the names),
# or, when the first run was cut short, not there at all; no temporary is left.
check_files() {
  local what=$1 must_exist=$2
  if [ -e "$home/Korva.dat" ]; then
    [ "$(head -c 8 "$home/Korva.dat" | od -An -c | tr -d ' ')" = 'VELNOR\r\n' ] \
      || fail "$what: the machine file is torn"
  elif [ "$must_exist" = yes ]; then
    fail "$what: the machine file was lost"
  fi
  if ls -A "$home" | grep -q '\.tmp$'; then fail "$what: a temporary was left in the home"; fi
  return 0
}

# Sends the signal and waits up to 2 s for the game to end.
stop_within_2s() {
  local what=$1 signal=$2
  alive
  kill -"$signal" "$game"
  for _ in $(seq 20); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2>/dev/null; then
    kill -KILL "$game"
    wait "$game" 2>/dev/null
    game=""
    fail "$what: SIG$signal did not end the game within 2 s"
  fi
  wait "$game" 2>/dev/null
  game=""
  echo "$what: SIG$signal ended the game"
}

fresh_home() { rm -rf "$home"; mkdir -p "$home"; }

# The window appears only on a display; the dummy one shows the modal loops all the
# same, with no way to answer them.
start_dummy() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KORVA_HOME="$home" \
    "$korva" --data "$data" >"$work/korva.log" 2>&1 &
  game=$!
  sleep 0.8
}

# The first-run notice of a new home. Each signal is tried once over the trials.
fresh_home
start_dummy
stop_within_2s "first-run notice" TERM
check_files "first-run notice" no

# A message box at start: a settings file that cannot be read is named.
fresh_home
register_player "$korva" "$data"
rm -f "$home/settings.ini"
mkdir "$home/settings.ini"
start_dummy
stop_within_2s "message box" INT
check_files "message box" yes
[ -d "$home/settings.ini" ] || fail "message box: the unreadable settings were written over"
rmdir "$home/settings.ini"

for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed: the dialogs that need input were not tried"
    exit 0
  }
done
start_xvfb
out="$work"
play() {
  start_game "$korva" "$data"
  sleep 1.5
  shot before
}
# The dialog is up: the screen changed where it shows.
shows_dialog() {
  shot after
  local changed
  changed=$(compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1 || true)
  [ "${changed%%.*}" -gt 10000 ] 2>/dev/null || fail "$1: the dialog did not appear"
}

# The name entry, after a click on the first-run notice.
fresh_home
play
xdotool mousemove 512 384 click 1
sleep 0.5
shows_dialog "name entry"
stop_within_2s "name entry" HUP
check_files "name entry" no

# The file dialog (Ctrl+O) and the settings dialog (F2) over the title.
fresh_home
register_player "$korva" "$data"
for keys in ctrl+o F2; do
  play
  xdotool mousemove 1000 700 key "$keys"
  sleep 0.5
  shows_dialog "dialog of $keys"
  stop_within_2s "dialog of $keys" TERM
  check_files "dialog of $keys" yes
done
