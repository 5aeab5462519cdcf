#!/bin/sh
# install_test.sh BUILD_DIR WORK_DIR APP_DESTINATION
# Installs the build into WORK_DIR/prefix, checks the layout, then runs the launchers for a
# user whose home is WORK_DIR/home and checks the application folder they fill.
set -eu
build=$1
work=$2
appdir=$3

fail() {
    echo "install_test: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/home"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for program in lumivia lumivia-calc lumivia-tools; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program missing or not executable"
done
for file in lumivia travlum lumivia-calc lumivia-tools lumivia-calc-pictures.so; do
    [ -x "$prefix/$appdir/$file" ] || fail "$appdir/$file missing or not executable"
done
for file in RTables2005.DAT SLINDEX.DA_ SLPHOTOM.DA_ Lumivia-Manufacturers.cf_ Lum3.cie Lumivia-Help.html \
    Lumivia-UserGuide.pdf Lumivia-UpdateHistory.pdf Road_Lighting_Terminology_AS-NZS1158.pdf \
    Lumivia-gray.bmp FlagAUS.png FlagNZ.png; do
    [ -s "$prefix/$appdir/$file" ] || fail "$appdir/$file missing"
done
desktop=$prefix/share/applications/lumivia.desktop
[ -f "$desktop" ] || fail "desktop entry missing"
grep -qx 'Exec=lumivia' "$desktop" || fail "desktop entry does not start lumivia"
grep -qx 'Icon=lumivia' "$desktop" || fail "desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop entry is not valid"
fi
[ -f "$prefix/share/icons/hicolor/scalable/apps/lumivia.svg" ] || fail "scalable icon missing"
for size in 48 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/lumivia.png
    [ -s "$icon" ] || fail "${size}px icon missing"
    head -c 8 "$icon" | grep -q PNG || fail "${size}px icon is not a PNG"
done
[ -f "$prefix/share/doc/lumivia/README.md" ] || fail "README missing"

# The installation is read-only to its users; the launchers must not need to write there.
chmod -R a-w "$prefix"
trap 'chmod -R u+w "$prefix"' EXIT

# The first start fills the user's folder and runs the program from it.
user=$work/home/.local/share/lumivia
HOME=$work/home XDG_DATA_HOME= LUMIVIA_HOME= "$prefix/bin/lumivia-tools" list-rtables >"$work/rtables.txt" 2>&1 ||
    fail "lumivia-tools through the launcher failed: $(cat "$work/rtables.txt")"
grep -q '3  present CIE STANDARD R3' "$work/rtables.txt" || fail "no R-table list: $(cat "$work/rtables.txt")"
for file in lumivia travlum lumivia-calc lumivia-tools lumivia-calc-pictures.so; do
    [ -x "$user/$file" ] || fail "user folder lacks $file"
done
cmp -s "$prefix/$appdir/Lumivia-UserGuide.pdf" "$user/Lumivia-UserGuide.pdf" || fail "user guide not copied"
HOME=$work/home "$prefix/bin/lumivia-tools" library-list >"$work/library.txt" 2>&1 ||
    fail "library-list failed: $(cat "$work/library.txt")"
grep -q 1001 "$work/library.txt" || fail "the user's library lacks the shipped luminaire 1001"
HOME=$work/home "$prefix/bin/lumivia-calc" --help >"$work/calc.txt" 2>&1 || true
grep -q 'usage: lumivia-calc' "$work/calc.txt" || fail "lumivia-calc not started: $(cat "$work/calc.txt")"

# Files of the user's own stay; supplied files come back from the installation.
printf 'kept\n' >"$user/RTables2005.DAT"
printf 'user settings\n' >"$user/Lumivia.cfg"
printf 'stale\n' >"$user/Lumivia-Help.html"
HOME=$work/home "$prefix/bin/lumivia-calc" --help >/dev/null 2>&1 || true
[ "$(cat "$user/RTables2005.DAT")" = kept ] || fail "the user's road-surface file was replaced"
[ "$(cat "$user/Lumivia.cfg")" = "user settings" ] || fail "the user's settings were touched"
cmp -s "$prefix/$appdir/Lumivia-Help.html" "$user/Lumivia-Help.html" || fail "a supplied file was not refreshed"
ls "$user" | grep -q '\.new\.' && fail "a partial copy was left behind"

# LUMIVIA_HOME chooses another folder.
LUMIVIA_HOME=$work/other "$prefix/bin/lumivia-tools" list-rtables >/dev/null 2>&1 || fail "LUMIVIA_HOME run failed"
[ -x "$work/other/lumivia" ] || fail "LUMIVIA_HOME folder not filled"
echo "install layout and per-user folder: ok"
