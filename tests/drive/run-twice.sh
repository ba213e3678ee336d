#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-twice.sh KORVA DRIVE-FILE EXPECTED: plays the drive file twice, each from a fresh
# home and folder, and checks that both runs end with EXPECTED in their last state line
# and saved the same pictures, byte for byte.
set -u
korva=$1
drive=$2
expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  mkdir -p "$work/$run/home"
  (cd "$work/$run" && KORVA_HOME="$work/$run/home" SDL_AUDIODRIVER=dummy \
     "$korva" --headless --drive "$drive" >states.txt) || { echo "run $run failed"; exit 1; }
  tail -n1 "$work/$run/states.txt" | grep -qF -- "$expected" \
    || { echo "run $run did not end with $expected:"; tail -n1 "$work/$run/states.txt"; exit 1; }
done
shots=$(cd "$work/1" && ls ./*.png 2>/dev/null)
[ -n "$shots" ] || { echo "no pictures were saved"; exit 1; }
for shot in $shots; do
  cmp "$work/1/$shot" "$work/2/$shot" || { echo "$shot differs between the runs"; exit 1; }
done
echo "both runs agree on: $shots"
