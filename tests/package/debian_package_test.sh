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
[ "$version" = "1.0-1~deb${version_id}u1" ] || fail "the package built on Debian $version_id is version $version"
[ "$(dpkg-deb --field "$deb" Recommends)" = gstreamer1.0-plugins-ugly ] ||
  fail "Recommends is \"$(dpkg-deb --field "$deb" Recommends)\", beyond what the web engine's package brings"
dpkg-deb --field "$deb" Maintainer | grep -q '@packages\.invalid>$' ||
  fail "the Maintainer, $(dpkg-deb --field "$deb" Maintainer), names an address the project does not own"

# The program in libexec, the book's pages in share, and beside the program the link to them
# by which it finds its book.
expected_files=(
  "./usr/bin/kitob -> ../libexec/kitob/kitob"
  ./usr/libexec/kitob/kitob
  "./usr/libexec/kitob/File -> ../../share/kitob/File"
  ./usr/bin/kitob-tekshir
  ./usr/share/kitob/File/Index.html
  ./usr/share/kitob/File/Mundarija.mht
  ./usr/share/kitob/File/Adabiyotlar.html
  ./usr/share/kitob/File/MuALLIFLAR.html
  ./usr/share/applications/kitob.desktop
  ./usr/share/metainfo/uz.kitob.kitob.metainfo.xml
  ./usr/share/icons/hicolor/16x16/apps/kitob.png
  ./usr/share/icons/hicolor/32x32/apps/kitob.png
  ./usr/share/icons/hicolor/48x48/apps/kitob.png
  ./usr/share/icons/hicolor/128x128/apps/kitob.png
  ./usr/share/icons/hicolor/scalable/apps/kitob.svg
  ./usr/share/doc/kitob/copyright
  ./usr/share/doc/kitob/changelog.gz
  ./usr/share/doc/kitob/changelog.Debian.gz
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
for package in libc6 "${libraries[@]}" libgtk-4-1 libwebkitgtk-6.0-4 "$fonts" fonts-urw-base35 fonts-dejavu-core; do
  grep -qxF "$package" <<<"$depended_on" || fail "Depends does not name $package"
done
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
while read -r needed; do
  owner=$(dpkg-query --search "*/$multiarch/$needed" | head -n 1 | cut -d: -f1)
  grep -qxF "$owner" <<<"$depended_on" || fail "Depends does not name $owner, which holds $needed"
done < <(objdump -p "$root/usr/libexec/kitob/kitob" "$root/usr/bin/kitob-tekshir" | awk '/NEEDED/ { print $2 }' | sort -u)

# The check installed beside the viewer finds the installed book clean, by the program's folder
# as by the book's own.
for book in "$root/usr/libexec/kitob" "$root/usr/share/kitob"; do
  "$root/usr/bin/kitob-tekshir" "$book" >"$work/check.log" ||
    { cat "$work/check.log"; fail "kitob-tekshir does not pass the installed book in $book"; }
done

# lintian with all it can say (its notes, its experimental tags, and the overrides with the
# package's reason for each), shown whole. Any error or warning fails, and so does any other
# tag that no override explains. Two are accepted here, as no override can take them:
# - shown the debug package on its own, lintian cannot see that its documentation link leads
#   to the program's package, and a debug package may hold no override of its own;
# - Debian 13's appstreamcli asks for a homepage, which the project does not have and will not
#   name one for that it does not own: accepted while that is all the validator asks.
lintian --pedantic --display-info --display-experimental --show-overrides --tag-display-limit 0 "$deb" "$ddeb" \
  >"$work/lintian" 2>/dev/null || true
echo "lintian says:"
cat "$work/lintian"
accepted=('I: kitob-dbgsym: cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package')
if grep -q '^W: kitob: appstream-metadata-validation-failed ' "$work/lintian"; then
  appstreamcli validate-tree --no-net --no-color "$root" >"$work/appstream" 2>&1 || true
  echo "appstreamcli validate-tree says:"
  cat "$work/appstream"
  if grep -qE '^[[:space:]]*W: .*url-homepage-missing' "$work/appstream" &&
    ! grep -E '^[[:space:]]*[EW]: ' "$work/appstream" | grep -qv 'url-homepage-missing'; then
    accepted+=("$(grep '^W: kitob: appstream-metadata-validation-failed ' "$work/lintian")")
  fi
fi
unexplained=$(grep -E '^[EWIXP]: ' "$work/lintian" | grep -vxF -f <(printf '%s\n' "${accepted[@]}") || true)
[ -z "$unexplained" ] || fail "lintian tags no override explains:"$'\n'"$unexplained"
# Every override comes under the comment that gives its reason.
unexplained_overrides=$(awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { reason = 0; next } !reason' \
  "$root/usr/share/lintian/overrides/kitob")
[ -z "$unexplained_overrides" ] || fail "overrides with no reason above them:"$'\n'"$unexplained_overrides"

# The copyright in Debian's machine-readable form, the changelog of this version, and a
# manual page that man reads without a warning and that says what the program needs.
copyright=$root/usr/share/doc/kitob/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^Files: \*$' "$copyright" && grep -q '^License: ' "$copyright" || fail "the copyright file names no licence for the files"
changelog_version=$(zcat "$root/usr/share/doc/kitob/changelog.gz" | dpkg-parsechangelog --file - --show-field Version)
[ "$changelog_version" = "${version%%-*}" ] || fail "the changelog's last version is $changelog_version, the package's $version"
debian_version=$(zcat "$root/usr/share/doc/kitob/changelog.Debian.gz" | dpkg-parsechangelog --file - --show-field Version)
[ "$debian_version" = "$version" ] || fail "the package's changelog's last version is $debian_version, the package's $version"
grep -q 'License: Expat' "$copyright" || fail "the copyright file does not give the Expat licence"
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
manual_says kitob 'kitob - full-screen viewer' 'folder File beside the executable' 'kitob [BOOK]' 'kitob /media/cdrom' 'reads no settings' \
  KEYS 'Ctrl+Q' 'kitob-tekshir(1)'
manual_says kitob-tekshir 'kitob-tekshir - check a kitob book' '--format=json' 'EXIT STATUS'

# The program is stripped and built with bind-now; its symbols are in the debug package, under
# its build id.
program=$root/usr/libexec/kitob/kitob
file -b "$program" | grep -q ', stripped$' || fail "the program is not stripped: $(file -b "$program")"
readelf --dynamic "$program" | grep -q 'BIND_NOW' || fail "the program is not linked with bind-now"
build_id=$(readelf --notes "$program" | awk '/Build ID/ { print $3 }')
dpkg-deb --extract "$ddeb" "$work/debug"
symbols=$work/debug/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$symbols" ] && file -b "$symbols" | grep -q 'with debug_info' ||
  fail "the debug package holds no symbols for build id $build_id"
[ "$(stat -c %a "$symbols")" = 644 ] || fail "the symbols are mode $(stat -c %a "$symbols"), not a data file's 644"

# Installed-Size as dpkg counts it: each file rounded up to a KiB, anything else one KiB.
counted=$(find "$root" -mindepth 1 -printf '%y %s\n' | awk '{ kib += ($1 == "f") ? int(($2 + 1023) / 1024) : 1 } END { print kib }')
installed_size=$(dpkg-deb --field "$deb" Installed-Size)
[ "$installed_size" = "$counted" ] || fail "Installed-Size is $installed_size KiB for $counted KiB of files"

[ "$failures" -eq 0 ] && echo "the package $(basename "$deb") is whole, lintian-clean, and depends on what it links"
exit $((failures > 0))
