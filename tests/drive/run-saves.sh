#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-saves.sh KORVA GOLDEN-FOLDER DRIVE-FILE...: plays the drive files one after the
# other from a fresh home and folder, and checks that every saved game they write is
# byte for byte the one of that name in GOLDEN-FOLDER, and that each the drive files
# name was written, without a companion beside it. With
# KORVA_WRITE_GOLDEN=1 the folder is filled instead.
set -u
korva=$1
golden=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$@" >"$work/joined.drive" || exit 1
mkdir -p "$work/home"
(cd "$work" && KORVA_HOME="$work/home" SDL_AUDIODRIVER=dummy \
   "$korva" --headless --drive joined.drive >states.txt) || { echo "the drive failed"; exit 1; }
written=$(cd "$work" && ls ./*.kva 2>/dev/null)
[ -n "$written" ] || { echo "no saved game was written"; exit 1; }
if [ "${KORVA_WRITE_GOLDEN:-}" = 1 ]; then
  cp $(cd "$work" && printf "$work/%s " $written) "$golden/" && echo "wrote $written"
  exit 0
fi
for file in $written; do
  cmp "$work/$file" "$golden/$file" || { echo "$file is not the golden one"; exit 1; }
  [ ! -e "$work/${file%.kva}.kvp" ] || { echo "the File menu wrote a companion for $file"; exit 1; }
done
for file in $(sed -n 's/^file \(.*\.kva\)$/\1/p' "$work/joined.drive"); do
  [ -e "$work/$file" ] || { echo "$file was not written"; exit 1; }
done
echo "the saved games are the golden ones: $written"
