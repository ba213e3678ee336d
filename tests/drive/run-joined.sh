#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-joined.sh KORVA EXPECTED DRIVE-FILE...: plays the drive files one after the other
# as one file, through run-twice.sh (twice, the same pictures, EXPECTED in the last state).
set -u
korva=$1
expected=$2
shift 2
joined=$(mktemp --suffix=.drive)
trap 'rm -f "$joined"' EXIT
cat "$@" >"$joined" || exit 1
"$(dirname "$0")/run-twice.sh" "$korva" "$joined" "$expected"
