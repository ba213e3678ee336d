#!/usr/bin/env bash
# run-korva-fit-test.sh KORVA DATA-FOLDER OUTPUT-DIR SCREEN DESKTOP [SCALE...]: starts
# the game on a private Xvfb screen of SCREEN (WxH) from a home that has placed no
# window yet and checks that its window fills the screen with the whole desktop,
# DESKTOP logical pixels, enlarged into it. Then the window is resized to each SCALE (2
# or 1.5) of the desktop in turn, as a window manager resizes it: at 2 every desktop
# pixel must be an even 2 x 2 square, and at 1.5 a click on the title and one on the
# morning card's confirm button must land (the card, then the message window, appear).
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
need_tools Xvfb import identify compare convert xdotool xwininfo
start_xvfb "$screen"
register_player "$korva" "$data"
# The registration's desktop placed the windows for itself; this one places them anew.
rm -f "$home/settings.ini"
start_game "$korva" "$data"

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
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
echo "screen $screen: window $geometry, desktop $desktop"
[ "$geometry" = "$screen" ] || { echo "the window does not fill the screen"; exit 1; }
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
      local geometry="$(at "$3")x$(at "$4")+$(at "$1")+$(at "$2")"
      convert "$out/$5.png" -crop "$geometry" +repage "$work/a.png"
      convert "$out/$6.png" -crop "$geometry" +repage "$work/b.png"
      compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
    }
    # Clicks at desktop X Y, then waits until the desktop rectangle X Y W H of the next
    # picture NAME differs from picture BEFORE: whatever the click brings up is there.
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
      [ "${differ%%.*}" -gt 5000 ] 2>/dev/null
    }
    # Desktop places on a fresh 1362 x 766 desktop: the picture area's middle, which
    # brings the morning card, then the card's confirm button (the drive's
    # `click ANOUNCE 140 116`), which brings the message window.
    click_until 682 336 540 290 282 151 card before || { echo "the click on the title missed"; exit 1; }
    # The dissolve into the morning runs first; the card takes clicks once it stands.
    for _ in $(seq 20); do
      sleep 0.5
      cp "$out/card.png" "$out/card-before.png"
      import -window "$window" "$out/card.png" 2>/dev/null
      moving=$(changed 362 96 640 480 card-before card)
      [ "${moving%%.*}" = 0 ] && break
    done
    click_until 681 421 469 522 427 157 morning card \
      || { echo "the click on the confirm button missed"; exit 1; }
    ;;
  *) echo "no check at a scale of $scale"; exit 1 ;;
esac
done
