#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-korva-fit-test.sh KORVA DATA-FOLDER OUTPUT-DIR SCREEN DESKTOP [SCALE...]: starts
# the game on a private Xvfb screen of SCREEN (WxH) from a home that has placed no
# window yet and checks that its window fills the screen with the whole desktop,
# DESKTOP logical pixels, enlarged into it. Then the window is resized to each SCALE (2
# or 1.5) of the desktop in turn, as a window manager resizes it: at 2 every desktop
# pixel must be an even 2 x 2 square, and at 1.5 clicks must land where they are aimed:
# on the title, the morning card's confirm button and a plate of the select window in
# a saved game of day 1 (the one that plate brings up, not its neighbour's). SCALE
# "forced" starts the game again with --scale 2, a window larger than a 1280 x 1024
# screen: it must open at the screen's top left, its menu bar on the screen.
# Pictures go to OUTPUT-DIR. Exits 77 (skipped) when a tool is missing.
set -u
korva=$1
data=$2
out=$3
screen=$4
desktop=$5
shift 5
mkdir -p "$out"
. "$(dirname "$0")/korva-on-xvfb.sh"
need_tools Xvfb import identify compare convert xdotool
start_xvfb "$screen"
register_player "$korva" "$data"
# The registration's desktop placed the windows for itself; this one places them anew.
rm -f "$home/settings.ini"
game_args=()
if [[ " $* " == *" 1.5 "* ]]; then
  # Day 1 has no morning scenes: its card leads straight to the select window. The
  # saved game of its start is made by playing day 0, and the character scenes of two
  # neighbouring plates are pictured headless from a home as fresh as the game's.
  mkdir -p "$work/maker/home"
  { cat "$(dirname "$0")/../drive/day0.drive"; printf 'key Ctrl+S\nfile %s\n' "$work/day1.kva"; } \
    >"$work/maker/day1.drive"
  (cd "$work/maker" && KORVA_HOME="$work/maker/home" "$korva" --headless --data "$data" \
    --size "$desktop" --drive day1.drive >/dev/null) || { echo "no game of day 1"; exit 1; }
  for plate in 3:764:578 2:660:602; do
    IFS=: read -r character x y <<<"$plate"
    rm -rf "$work/ref-home" && cp -r "$home" "$work/ref-home"
    printf 'advance 1000\nclick 682 336\nadvance 6000\nclick 681 421\nadvance 4000\nclick %s %s\nadvance 3000\nshot %s\n' \
      "$x" "$y" "$work/plate$character.png" >"$work/plate.drive"
    KORVA_HOME="$work/ref-home" "$korva" --headless --data "$data" --size "$desktop" \
      --drive "$work/plate.drive" "$work/day1.kva" >/dev/null \
      || { echo "no picture of plate $character"; exit 1; }
  done
  game_args=("$work/day1.kva")
fi
start_game "$korva" "$data" "${game_args[@]}"

screen_w=${screen%x*}
screen_h=${screen#*x}
desktop_w=${desktop%x*}
desktop_h=${desktop#*x}

# The window's picture, scaled, has the title's colours in the screen's middle.
wait_for_title "$((screen_w / 4))x$((screen_h / 4))+$((screen_w * 3 / 8))+$((screen_h * 3 / 8))" \
  "$out/middle.png"
shot fitted

window=$(xdotool search --pid "$game" 2>/dev/null | head -n1)
[ -n "$window" ] || { echo "no window of the game"; exit 1; }
# Where the window is on the screen and how large: WIDTHxHEIGHT+X+Y.
placement() {
  local WIDTH HEIGHT X Y
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT|X|Y)=')"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
geometry=$(placement "$window")
echo "screen $screen: window $geometry, desktop $desktop"
[ "$geometry" = "$screen+0+0" ] || { echo "the window does not fill the screen"; exit 1; }
# The desktop's top left corner (the main frame's caption) is on the screen, not black.
corner=$(convert "$out/fitted.png" -crop 1x1+2+2 -format '%[hex:u.p{0,0}]' info:)
[ "$corner" != "000000" ] || { echo "the desktop's corner is not on the screen"; exit 1; }

# Desktop pixels to window pixels at the scale, rounded down.
at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }
resize() {
  xdotool windowsize "$window" "$(at "$desktop_w")" "$(at "$desktop_h")"
  sleep 1
  alive
  import -window "$window" "$out/$1.png" 2>/dev/null
  identify -format '%wx%h' "$out/$1.png"
}

for scale in "$@"; do
case "$scale" in
  2)
    size=$(resize scaled)
    echo "resized to $size"
    [ "$size" = "$(at "$desktop_w")x$(at "$desktop_h")" ] || { echo "the resize did not happen"; exit 1; }
    # Sampled down and up again, a picture of even 2 x 2 squares is the same picture.
    convert "$out/scaled.png" -sample 50% -sample 200% "$out/resampled.png"
    blurred=$(compare -metric AE "$out/scaled.png" "$out/resampled.png" null: 2>&1 || true)
    echo "pixels off their 2 x 2 square: $blurred"
    [ "${blurred%%.*}" = 0 ] || { echo "the picture is not sharp at a whole scale"; exit 1; }
    ;;
  1.5)
    resize before >/dev/null
    changed() {  # pixels that differ inside a desktop rectangle X Y W H of two pictures
      local geometry
      geometry="$(at "$3")x$(at "$4")+$(at "$1")+$(at "$2")"
      convert "$out/$5.png" -crop "$geometry" +repage "$work/a.png"
      convert "$out/$6.png" -crop "$geometry" +repage "$work/b.png"
      compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
    }
    # Waits until the picture NAME holds still (a dissolve has ended).
    settle() {
      for _ in $(seq 20); do
        sleep 0.5
        cp "$out/$1.png" "$work/last.png"
        import -window "$window" "$out/$1.png" 2>/dev/null
        [ "$(compare -metric AE "$work/last.png" "$out/$1.png" null: 2>&1 || true)" = 0 ] && break
      done
    }
    # Clicks at desktop X Y, then waits until the desktop rectangle X Y W H of the next
    # picture NAME differs from picture BEFORE, and until it holds still.
    click_until() {
      xdotool mousemove --window "$window" "$(at "$1")" "$(at "$2")" click 1
      local differ=0
      for _ in $(seq 20); do
        sleep 0.5
        alive
        import -window "$window" "$out/$7.png" 2>/dev/null
        differ=$(changed "$3" "$4" "$5" "$6" "$8" "$7")
        [ "${differ%%.*}" -gt 5000 ] 2>/dev/null && break
      done
      echo "$7: $differ pixels changed"
      [ "${differ%%.*}" -gt 5000 ] 2>/dev/null && settle "$7"
    }
    # Desktop places on a fresh 1362 x 766 desktop: the picture area's middle (the title
    # click, which opens the saved day and its card), the card's confirm button (the
    # drive's `click ANOUNCE 140 116`), which brings the select window, and the plate of
    # character 3 (`click SELECT 294 41`), which brings her profile.
    click_until 682 336 540 290 282 151 card before || { echo "the click on the title missed"; exit 1; }
    click_until 681 421 469 522 355 146 choice card \
      || { echo "the click on the confirm button missed"; exit 1; }
    click_until 764 578 20 223 342 149 plate choice || { echo "the click on the plate missed"; exit 1; }
    # The profile as the live window shows it, against the pictures of both plates.
    profile="$(at 342)x$(at 149)+$(at 20)+$(at 223)"
    convert "$out/plate.png" -crop "$profile" +repage "$work/live.png"
    distance() {
      convert "$work/plate$1.png" -resize 150% -crop "$profile" +repage "$work/ref.png"
      compare -metric RMSE "$work/live.png" "$work/ref.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
    }
    right=$(distance 3)
    wrong=$(distance 2)
    echo "the profile is $right from character 3's and $wrong from character 2's"
    awk -v r="$right" -v w="$wrong" 'BEGIN { exit !(r < w / 2) }' \
      || { echo "the click did not land on character 3's plate"; exit 1; }
    ;;
  forced)
    kill "$game" && wait "$game" 2>/dev/null
    start_game "$korva" "$data" --scale 2
    wait_for_title 400x300+500+300 "$out/forced.png"
    window=$(xdotool search --pid "$game" 2>/dev/null | head -n1)
    placed=$(placement "$window")
    echo "with --scale 2: $placed"
    [ "$placed" = "2048x1536+0+0" ] || { echo "the window is not at the screen's top left"; exit 1; }
    ;;
  *) echo "no check at a scale of $scale"; exit 1 ;;
esac
done
