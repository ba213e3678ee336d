#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# autoplay-save-trials.sh KORVA DATA SEED DAYS TRIALS: plays DAYS days of DATA with the
# autoplayer's SEED from a fresh home, quick-saving at random waiting moments, playing
# on, quick-loading and checking that the picture and the state came back; then checks
# that the trials asked for were made.
set -u
korva=$1
data=$2
seed=$3
days=$4
trials=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
(cd "$work" && KORVA_HOME="$work/home" SDL_AUDIODRIVER=dummy \
   "$korva" --headless --data "$data" --autoplay "$seed" --days "$days" \
   --save-trials "$trials" >play.txt 2>errors.txt) \
  || { echo "seed $seed failed its save trials:"; cat "$work/errors.txt"; exit 1; }
last=$(tail -n1 "$work/play.txt")
case $last in
  *"\"saveTrials\":$trials"*) echo "$last" ;;
  *) echo "seed $seed made fewer than $trials save trials: $last"; exit 1 ;;
esac
