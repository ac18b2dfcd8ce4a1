#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as Debian would: what it
# installs, what it depends on, lintian's verdict, the copyright, changelog and manual page,
# the stripped program with its symbols in the debug package, and Installed-Size.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
ddeb=$(ls "$work"/*.ddeb 2>/dev/null) || { echo "FAIL: no debug package was built beside $(basename "$deb")"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each Debian release has a package of its own, named after the release's libraries.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
case "$release" in
  bookworm) libraries=(libglib2.0-0 libgmime-3.0-0 libuchardet0) fonts=fonts-liberation2 ;;
  *) libraries=(libglib2.0-0t64 libgmime-3.0-0t64 libuchardet0) fonts=fonts-liberation ;;
esac
version_id=$(. /etc/os-release && echo "$VERSION_ID")
version=$(dpkg-deb --field "$deb" Version)
[ "$version" = "1.0+deb$version_id" ] || fail "the package built on Debian $version_id is version $version"

expected_files=(
  "./usr/bin/kitob -> ../lib/kitob/kitob"
  ./usr/lib/kitob/kitob
  ./usr/bin/kitob-tekshir
  ./usr/lib/kitob/File/Index.html
  ./usr/lib/kitob/File/Mundarija.mht
  ./usr/lib/kitob/File/Adabiyotlar.html
  ./usr/lib/kitob/File/MuALLIFLAR.html
  ./usr/share/applications/kitob.desktop
  ./usr/share/metainfo/uz.kitob.kitob.metainfo.xml
  ./usr/share/icons/hicolor/16x16/apps/kitob.png
  ./usr/share/icons/hicolor/32x32/apps/kitob.png
  ./usr/share/icons/hicolor/48x48/apps/kitob.png
  ./usr/share/icons/hicolor/128x128/apps/kitob.png
  ./usr/share/icons/hicolor/scalable/apps/kitob.svg
  ./usr/share/doc/kitob/copyright
  ./usr/share/doc/kitob/changelog.gz
  ./usr/share/man/man1/kitob.1.gz
  ./usr/share/man/man1/kitob-tekshir.1.gz
)
dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents"
for file in "${expected_files[@]}"; do
  grep -qxF -- "$file" "$work/contents" || fail "the package does not hold $file"
done

# Each icon is the size its folder names.
dpkg-deb --extract "$deb" "$work/root"
root=$work/root
for size in 16 32 48 128; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/kitob.png"
  [ -f "$icon" ] || continue
  file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "the ${size}x${size} icon is $(file -b "$icon")"
done

# Depends comes from the libraries the program links against, with the font beside them.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
depended_on=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for package in libc6 "${libraries[@]}" libgtk-4-1 libwebkitgtk-6.0-4 "$fonts"; do
  grep -qxF "$package" <<<"$depended_on" || fail "Depends does not name $package"
done
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
while read -r needed; do
  owner=$(dpkg-query --search "*/$multiarch/$needed" | head -n 1 | cut -d: -f1)
  grep -qxF "$owner" <<<"$depended_on" || fail "Depends does not name $owner, which holds $needed"
done < <(objdump -p "$root/usr/lib/kitob/kitob" "$root/usr/bin/kitob-tekshir" | awk '/NEEDED/ { print $2 }' | sort -u)

# The check installed beside the viewer finds the installed book clean.
"$root/usr/bin/kitob-tekshir" "$root/usr/lib/kitob" >"$work/check.log" ||
  { cat "$work/check.log"; fail "kitob-tekshir does not pass the installed book"; }

# lintian, pedantic and with its notes: nothing beyond what the package's overrides explain.
# Of the debug package it can only note that it cannot see the program's package.
lintian --pedantic --info --tag-display-limit 0 "$deb" "$ddeb" 2>/dev/null |
  grep -v 'kitob-dbgsym: cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package' >"$work/lintian" || true
[ -s "$work/lintian" ] && fail "lintian says:"$'\n'"$(cat "$work/lintian")"

# The copyright in Debian's machine-readable form, the changelog of this version, and a
# manual page that man reads without a warning and that says what the program needs.
copyright=$root/usr/share/doc/kitob/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^Files: \*$' "$copyright" && grep -q '^License: ' "$copyright" || fail "the copyright file names no licence for the files"
changelog_version=$(zcat "$root/usr/share/doc/kitob/changelog.gz" | dpkg-parsechangelog --file - --show-field Version)
[ "$changelog_version" = "${version%%+*}" ] || fail "the changelog's last version is $changelog_version, the package's $version"
manual_says() {  # page, then what it must say
  local page=$root/usr/share/man/man1/$1.1.gz warnings text said
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns of the manual page $1: $warnings"
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
  shift
  for said in "$@"; do
    grep -qF -- "$said" <<<"$text" || fail "the manual page does not say \"$said\""
  done
}
manual_says kitob 'kitob - full-screen viewer' 'folder File beside the executable' 'kitob [BOOK]' 'kitob /media/cdrom' 'reads no settings'
manual_says kitob-tekshir 'kitob-tekshir - check a kitob book' '--format=json' 'EXIT STATUS'

# The program is stripped and built with bind-now; its symbols are in the debug package, under
# its build id.
program=$root/usr/lib/kitob/kitob
file -b "$program" | grep -q ', stripped$' || fail "the program is not stripped: $(file -b "$program")"
readelf --dynamic "$program" | grep -q 'BIND_NOW' || fail "the program is not linked with bind-now"
build_id=$(readelf --notes "$program" | awk '/Build ID/ { print $3 }')
dpkg-deb --extract "$ddeb" "$work/debug"
symbols=$work/debug/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$symbols" ] && file -b "$symbols" | grep -q 'with debug_info' ||
  fail "the debug package holds no symbols for build id $build_id"

# Installed-Size as dpkg counts it: each file rounded up to a KiB, anything else one KiB.
counted=$(find "$root" -mindepth 1 -printf '%y %s\n' | awk '{ kib += ($1 == "f") ? int(($2 + 1023) / 1024) : 1 } END { print kib }')
installed_size=$(dpkg-deb --field "$deb" Installed-Size)
[ "$installed_size" = "$counted" ] || fail "Installed-Size is $installed_size KiB for $counted KiB of files"

[ "$failures" -eq 0 ] && echo "the package $(basename "$deb") is whole, lintian-clean, and depends on what it links"
exit $((failures > 0))
