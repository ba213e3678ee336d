#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# autoplay-ending.sh KORVA DATA SEED CHARACTER KIND: plays all 28 days of DATA with the
# autoplayer's SEED, from a fresh home, and checks that the play ends with the ending of
# CHARACTER (-1 for none) and KIND.
set -u
korva=$1
data=$2
seed=$3
# The line goes on with the memory the play used, which is no part of the ending.
expected="{\"seed\":$seed,\"days\":28,\"ended\":true,\"endingCharacter\":$4,\"endingKind\":$5,"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
(cd "$work" && KORVA_HOME="$work/home" SDL_AUDIODRIVER=dummy \
   "$korva" --headless --data "$data" --autoplay "$seed" --days 28 >play.txt 2>errors.txt) \
  || { echo "seed $seed did not play to the end:"; cat "$work/errors.txt"; exit 1; }
last=$(tail -n1 "$work/play.txt")
[ "${last#"$expected"}" != "$last" ] || { echo "seed $seed ended with $last, not $expected"; exit 1; }
echo "$last"
