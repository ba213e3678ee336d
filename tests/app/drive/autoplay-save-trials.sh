#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# autoplay-save-trials.sh KORVA DATA SEED SAVES ROLLBACKS: plays the 28 days of DATA with
# the autoplayer's SEED from a fresh home, with SAVES save trials and ROLLBACKS rollback
# trials (korva --help), and checks that they all came back and were all made.
set -u
korva=$1
data=$2
seed=$3
saves=$4
rollbacks=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
(cd "$work" && KORVA_HOME="$work/home" SDL_AUDIODRIVER=dummy \
   "$korva" --headless --data "$data" --autoplay "$seed" --save-trials "$saves" \
   --rollback-trials "$rollbacks" >play.txt 2>errors.txt) \
  || { echo "seed $seed failed its save trials:"; cat "$work/errors.txt"; exit 1; }
last=$(tail -n1 "$work/play.txt")
case $last in
  *"\"saveTrials\":$saves,\"rollbackTrials\":$rollbacks"*) echo "$last" ;;
  *) echo "seed $seed made fewer trials than asked: $last"; exit 1 ;;
esac
