#!/usr/bin/env bash
# run-korva-first-run-test.sh KORVA DATA-FOLDER OUTPUT-DIR: starts the game on a private
# Xvfb display with an empty home and plays its first run with real input: the notice,
# the name entry with Japanese names typed (xdotool sends the UTF-8 text as key events,
# which reach the field as SDL text input; Xvfb runs no input method), and the start-up
# logo with those names. Keeps notice.png, name-entry.png and logo.png in OUTPUT-DIR and
# checks the machine file holds the names.
# Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or iconv is not installed.
set -u
korva=$1
data=$2
out=$3
for tool in Xvfb import identify compare xdotool iconv; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  # A modal dialog of the first run keeps the game from closing on a plain kill.
  if [ -n "$game" ]; then
    kill "$game" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null
  fi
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
colours() {
  identify -format %k "$out/$1.png" 2>/dev/null || echo 0
}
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
got=$(head -c $(( ${#expected} / 2 )) "$work/home/Korva.dat" 2>/dev/null | od -An -tx1 | tr -d ' \n')
[ "$got" = "$expected" ] || { echo "the machine file does not hold the names: $got"; exit 1; }
echo "the first run registered 山田 花子"
