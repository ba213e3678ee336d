#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-install-test.sh BUILD_DIR: installs the build into a scratch prefix and checks
# what a desktop needs of it: the desktop entry and the AppStream metadata pass Debian's
# validators (each skipped when its validator is not installed), the icon is there at
# every hicolor size, and the manual pages are in their sections and render cleanly.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
share=$prefix/share
failed=0
fail() { echo "$*"; failed=1; }

desktop=$share/applications/korva.desktop
metainfo=$share/metainfo/io.github.korva.Korva.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no AppStream metadata"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
else
  echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null \
    || { appstreamcli validate --no-net "$metainfo"; fail "the metadata does not validate"; }
else
  echo "appstreamcli is not installed: the metadata is not validated"
fi
grep -qx 'Icon=korva' "$desktop" || fail "the desktop entry names no icon"

for size in 16 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/korva.png
  [ "$(head -c 8 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] \
    || { fail "no ${size}x${size} icon"; continue; }
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

for page in man6/korva.6 man1/korva-bind.1 man1/korva-lint.1 man1/korva-demo-builder.1; do
  file=$share/man/$page
  [ -f "$file" ] || { fail "no manual page $page"; continue; }
  if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$file" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
  fi
done
[ $failed -eq 0 ] && echo "the installed desktop files are in order"
exit $failed
