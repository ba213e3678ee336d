# Sourced by the live game tests: a private Xvfb display, the game started on it from a
# home of its own, pictures of the screen, and everything stopped again on exit.
#   need_tools TOOL...          exit 77 (skipped) unless every tool is installed
#   start_xvfb [WxH]            a display of 1024 x 768 or WxH; DISPLAY names it
#   register_player KORVA DATA  a machine file under the default names, so the game
#                               starts at its title instead of the first run
#   start_game KORVA DATA [ARG...]  the game on the display, with more arguments if
#                               given; $game is its process
#   alive                       fails the test, with the game's log, if it has ended
#   shot NAME                   $out/NAME.png of the whole screen
#   colours NAME                how many colours $out/NAME.png has
#   wait_for_title CROP FILE    waits up to 10 s until the screen area CROP (WxH+X+Y),
#                               saved as FILE, has the title's colours (16 or more);
#                               fails the test, with the game's log, if it never does
#   settle MIN STILL            waits MIN seconds, then until the screen stands still
#                               for STILL seconds (the caret aside), at most 8 s
#   wait_until_drawn NAME       shots NAME until it has 16 colours or more, up to 10 s
#   click X Y [MIN]             a real click, then settle (MIN 0.1, STILL 0.2; or MIN and
#                               0.3 where a dissolve comes first); view, confirm...: the
#                               first day's places on a fresh home's 1024 x 768 desktop
# The caller sets out (the folder for pictures) before calling shot.

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
  done
}

work=$(mktemp -d)
xvfb=""
game=""
home="$work/home"
mkdir -p "$home"
stop_all() {
  # A modal dialog keeps the game from closing on a plain kill.
  if [ -n "$game" ]; then
    kill "$game" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null
  fi
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap stop_all EXIT

start_xvfb() {
  # The screen is the desktop's size, so wherever the window manager-less server puts
  # the game's host window, it covers the screen; -br keeps the empty root plain black.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -br -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$work/display")"
  [ "$DISPLAY" != ":" ] || { echo "Xvfb gave no display number"; exit 1; }
  # SDL's display libraries leave allocations that leak checking cannot name once they
  # are unloaded.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

register_player() {
  # A headless run with nothing to do writes the machine file.
  KORVA_HOME="$home" "$1" --headless --data "$2" --drive /dev/null \
    || { echo "korva could not register a player"; exit 1; }
}

start_game() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KORVA_HOME="$home" \
    "$1" --data "$2" "${@:3}" >"$work/korva.log" 2>&1 &
  game=$!
}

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

wait_for_title() {
  local found=0
  for _ in $(seq 20); do
    sleep 0.5
    alive
    import -window root -crop "$1" +repage "$2" 2>/dev/null || continue
    found=$(identify -format %k "$2" 2>/dev/null || echo 0)
    [ "$found" -ge 16 ] && break
  done
  echo "distinct colours in the game window area: $found"
  [ "$found" -ge 16 ] || { echo "the title screen did not appear; log:"; cat "$work/korva.log"; exit 1; }
}

# A line drawn, a dissolve or a panel's painting over: nothing on the screen changes for
# STILL seconds but the caret, whose blink (a small change after a pause) is let pass.
# Text draws a character every 50 ms and the dissolves step every 250 ms: a STILL above
# those never takes a line or a dissolve in progress for a settled screen.
settle() {
  local now since changed deadline small still
  sleep "$1"
  still=$(awk -v s="$2" 'BEGIN { printf "%d", s * 1000000000 }')
  now=$(date +%s%N)
  since=$now
  changed=$now
  deadline=$((now + 8000000000))
  import -window root -depth 8 rgb:"$work/before.rgb" 2>/dev/null
  while [ $((now - since)) -lt "$still" ] && [ "$now" -lt "$deadline" ]; do
    import -window root -depth 8 rgb:"$work/now.rgb" 2>/dev/null
    now=$(date +%s%N)
    cmp -s "$work/before.rgb" "$work/now.rgb" && continue
    # The caret is 14 x 14 pixels of 3 bytes; it blinks every 500 ms.
    small=$(cmp -l "$work/before.rgb" "$work/now.rgb" | head -n 600 | wc -l)
    if [ "$small" -ge 600 ] || [ $((now - changed)) -lt 250000000 ]; then since=$now; fi
    changed=$now
    mv "$work/now.rgb" "$work/before.rgb"
  done
}

wait_until_drawn() {
  for _ in $(seq 50); do
    sleep 0.2
    shot "$1"
    [ "$(colours "$1")" -ge 16 ] && break
  done
}

# Each click waits until the screen it brings stands still: for 0.2 s, or for 0.3 s
# after at least $3 s where a dissolve (a step every 250 ms) comes first. The places are
# where a fresh home puts every panel (the drive interface's `state` gives the same
# rectangles).
click() {
  alive
  xdotool mousemove "$1" "$2" click 1
  if [ $# -gt 2 ]; then settle "$3" 0.3; else settle 0.1 0.2; fi
}
# Whether the town guide shows (the choice scene, a meeting): its caption is light grey
# where the wallpaper is dark.
guide_shows() {
  local grey
  grey=$(import -window root -crop 1x1+200+81 +repage -format '%[fx:int(255*(r+g+b)/3)]' \
         info: 2>/dev/null)
  [ "${grey:-0}" -gt 140 ]
}

# Whether the announce window's OK button shows, blue at its left end.
card_shows() {
  local rgb r g b
  rgb=$(import -window root -crop 1x1+500+422 +repage \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)
  read -r r g b <<<"${rgb:-0 0 0}"
  [ "$r" -ge 120 ] && [ "$r" -le 165 ] && [ "$g" -ge 145 ] && [ "$g" -le 190 ] && [ "$b" -ge 190 ]
}

# Leaves the title with a click, again until the morning card shows.
start_from_title() {
  for _ in $(seq 5); do
    click "${view[@]}" 1
    for _ in $(seq 16); do
      card_shows && return 0
      sleep 0.25
    done
  done
  shot stuck
  echo "the title did not lead to the morning card"
  exit 1
}

# Confirms the card once it shows (it comes after its dissolve and a pause), and again
# until it has gone.
confirm_card() {
  for _ in $(seq 40); do
    alive
    card_shows && break
    sleep 0.25
  done
  for _ in $(seq 10); do
    card_shows || return 0
    click "${confirm[@]}" 1
  done
  shot stuck
  echo "the card did not go"
  exit 1
}

# Reads the morning scenes on, a line a click (a click while a voice plays is held back,
# a click while a line draws finishes it), until the choice scene shows.
read_to_choice() {
  for _ in $(seq 60); do
    guide_shows && return 0
    click "${message[@]}"
  done
  shot stuck
  echo "the morning never came to the choice scene"
  exit 1
}

view=(513 321)        # the picture area
confirm=(512 422)     # the announce window's confirm button
message=(552 598)     # inside the message window's text
first_plate=(542 579) # the select window's plate of character 0
go=(412 558)          # the command window's go
album=(522 558)       # the command window's album
album_back=(280 337)  # the album's back button
