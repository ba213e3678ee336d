#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# authoring-guide.sh GUIDE KORVA BUILDER LINT: follows the author's guide from an empty
# folder: runs the shell blocks of its section 10, in order, with the three programs on
# the PATH, and checks that the data set was built, passed korva-lint and played it to its
# ending.
set -u
guide=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in "$2" "$3" "$4"; do PATH="$(dirname "$program"):$PATH"; done
export PATH
awk '/^## 10\./ { inside = 1; next }
     /^## / { inside = 0 }
     inside && /^```sh$/ { block = 1; next }
     block && /^```$/ { block = 0; next }
     block { print }' "$guide" >"$work/steps.sh"
[ -s "$work/steps.sh" ] || { echo "no shell blocks in section 10 of $guide"; exit 1; }
mkdir -p "$work/home"
(cd "$work" && KORVA_HOME="$work/home" SDL_AUDIODRIVER=dummy \
   bash -e steps.sh >output.txt 2>&1) \
  || { echo "the guide's steps failed:"; cat "$work/output.txt"; exit 1; }
cat "$work/output.txt"
for day in "day 0 0519: " "day 1 0520: " "day 2 0521: " '{"seed":1,"days":28,"ended":true,'; do
  grep -q "^$day" "$work/output.txt" || { echo "the play did not print \"$day\""; exit 1; }
done
# korva-lint prints nothing for a clean data set; the builder nothing when it succeeds.
[ "$(grep -vc -e '^day ' -e '^{' "$work/output.txt")" = 0 ] \
  || { echo "the steps printed more than the play"; exit 1; }
