#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it installs and what it
# depends on.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected_files=(
  "./usr/bin/kitob -> ../lib/kitob/kitob"
  ./usr/lib/kitob/kitob
  ./usr/bin/kitob-tekshir
  ./usr/share/man/man1/kitob-tekshir.1
  ./usr/lib/kitob/File/Index.html
  ./usr/lib/kitob/File/Mundarija.mht
  ./usr/lib/kitob/File/Adabiyotlar.html
  ./usr/lib/kitob/File/MuALLIFLAR.html
  ./usr/share/applications/kitob.desktop
  ./usr/share/metainfo/invalid.example.kitob.metainfo.xml
  ./usr/share/icons/hicolor/16x16/apps/kitob.png
  ./usr/share/icons/hicolor/32x32/apps/kitob.png
  ./usr/share/icons/hicolor/48x48/apps/kitob.png
)
dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents"
for file in "${expected_files[@]}"; do
  grep -qxF -- "$file" "$work/contents" || fail "the package does not hold $file"
done

# Each icon is the size its folder names.
dpkg-deb --extract "$deb" "$work/root"
for size in 16 32 48; do
  icon="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/kitob.png"
  [ -f "$icon" ] || continue
  file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "the ${size}x${size} icon is $(file -b "$icon")"
done

# The check installed beside the viewer finds the installed book clean.
"$work/root/usr/bin/kitob-tekshir" "$work/root/usr/lib/kitob" >"$work/check.log" ||
  { cat "$work/check.log"; fail "kitob-tekshir does not pass the installed book"; }

# Depends comes from the libraries the program links against, with the font beside them.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
depended_on=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for package in libc6 libglib2.0-0 libgtk-4-1 libwebkitgtk-6.0-4 libgmime-3.0-0 fonts-liberation2; do
  grep -qxF "$package" <<<"$depended_on" || fail "Depends does not name $package"
done
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
while read -r needed; do
  owner=$(dpkg-query --search "*/$multiarch/$needed" | head -n 1 | cut -d: -f1)
  grep -qxF "$owner" <<<"$depended_on" || fail "Depends does not name $owner, which holds $needed"
done < <(objdump -p "$work/root/usr/lib/kitob/kitob" "$work/root/usr/bin/kitob-tekshir" | awk '/NEEDED/ { print $2 }' | sort -u)

[ "$failures" -eq 0 ] && echo "the package holds the book folder, the launcher, the desktop files and its Depends"
exit $((failures > 0))
