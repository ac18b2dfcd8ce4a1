#!/usr/bin/env bash
# What a software centre makes of the installed viewer: appstreamcli compose, run over the
# installed files as a distribution's catalogue builder runs it, gives one entry for the
# program, with its name, releases and an icon it found in the hicolor theme.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR=$work/root cmake --install "$build_dir" --prefix /usr >/dev/null
appstreamcli compose --no-color --origin=kitob --prefix=/usr --result-root="$work/out" "$work/root" >"$work/compose.log" 2>&1 ||
  { cat "$work/compose.log"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

catalogue=$(find "$work/out" -name 'kitob.xml.gz' | head -n 1)
[ -n "$catalogue" ] || { cat "$work/compose.log"; echo "FAIL: compose wrote no catalogue"; exit 1; }
zcat "$catalogue" >"$work/catalogue.xml"
grep -q '<id>uz.kitob.kitob</id>' "$work/catalogue.xml" || fail "the catalogue has no entry for the program"
grep -q '<icon type="cached"[^>]*width="128"[^>]*>uz.kitob.kitob.png</icon>' "$work/catalogue.xml" ||
  fail "the entry has no 128-pixel icon"
grep -q '<release [^>]*version="1.0"' "$work/catalogue.xml" || fail "the entry has no release"
grep -q '<project_license>MIT</project_license>' "$work/catalogue.xml" || fail "the entry's licence is not MIT"
# The project has no homepage of its own and names none rather than one it does not own.
grep -q 'kitob\.uz' "$work/catalogue.xml" && fail "the entry names kitob.uz, which the project does not own"
for size in 64x64 128x128; do
  icon=$(find "$work/out" -path "*/icons/kitob/$size/uz.kitob.kitob.png" | head -n 1)
  [ -n "$icon" ] && file -b "$icon" | grep -q "^PNG image data, ${size/x/ x }" || fail "compose made no $size icon"
done
if [ "$failures" -gt 0 ]; then
  cat "$work/compose.log" "$work/catalogue.xml"
  exit 1
fi
echo "the catalogue has the program, its release and its icons"
