#!/usr/bin/env bash
# Builds the Debian package from a Release build and tries it as a learner would: its launchers and
# metainfo validate, `dpkg -i` installs it, materials get their MIME type with sorvel to open them,
# sorvel started from /usr/bin by a user without privileges shows its menu under Xvfb and finds
# the sample materials in that user's program folder, and `dpkg -r` leaves none of its files in
# /usr.
#     tools/check_package.sh [BUILD_FOLDER]     (default build-release; needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
fail() { echo "package: $1"; exit 1; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELPA_TESTS=OFF -DZELPA_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/zelpa_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"
echo "package: $deb, $(stat -c %s "$deb") bytes"

scratch=$(mktemp -d)
chmod 755 "$scratch"
cleanup() {
  [ -n "${SORVEL_PID:-}" ] && kill "$SORVEL_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The launchers and the metainfo, as the package holds them.
dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop
for metainfo in "$scratch"/root/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null || {
    appstreamcli validate --no-net --pedantic "$metainfo"
    fail "$(basename "$metainfo") does not validate"
  }
done
files=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$')

$sudo dpkg -i "$deb" >/dev/null
[ -x /usr/bin/sorvel ] && [ -f /usr/share/zelpa/euc2uni.dll ] || fail "not installed"

# Materials are known by their name and by their content, and sorvel opens them.
cp /usr/share/zelpa/materials/greetings.ktg "$scratch/greetings.ktg"
cp /usr/share/zelpa/materials/greetings.ktg "$scratch/no-extension"
for file in greetings.ktg no-extension; do
  type=$(gio info -a standard::content-type "$scratch/$file" | sed -n 's/.*content-type: //p')
  [ "$type" = application/x-zelpa-material ] || fail "$file is taken for $type"
done
# Read whole before it is searched: `grep -q` leaves at the first match, and gio, cut off while it
# still writes, would fail the pipe.
associations=$(gio mime application/x-zelpa-material)
grep -q org.zelpa.sorvel.desktop <<<"$associations" ||
  fail "sorvel is not the program for materials: $associations"
echo "package: materials are application/x-zelpa-material by name and content, opened by sorvel"

# sorvel as the user nobody, whose home is a fresh folder.
home="$scratch/home"
mkdir -p "$home"
$sudo chown nobody "$home"
display_file="$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$display_file")"
$sudo setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  XDG_RUNTIME_DIR="$home" /usr/bin/sorvel >"$scratch/sorvel.log" 2>&1 &
SORVEL_PID=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$scratch/sorvel.log"; fail "sorvel showed no window"; }
sleep 0.5
import -window root "$scratch/screen.png"
[ -z "${PACKAGE_SCREENSHOT:-}" ] || cp "$scratch/screen.png" "$PACKAGE_SCREENSHOT"
echo "package: sorvel shows \"$(xdotool getwindowname "$window")\""
folder="$home/.local/share/zelpa"
ls "$folder"/materials/*.ktg >/dev/null 2>&1 || fail "no sample materials in $folder"
[ "$(stat -c %U "$folder")" = nobody ] || fail "$folder is not the user's own"
echo "package: the per-user folder holds $(ls "$folder/materials" | wc -l) sample materials"
$sudo kill "$SORVEL_PID" 2>/dev/null || true
wait "$SORVEL_PID" 2>/dev/null || true
SORVEL_PID=""

$sudo dpkg -r zelpa >/dev/null
left=""
for file in $files; do
  [ -e "$file" ] && left="$left $file"
done
[ -z "$left" ] || fail "left behind:$left"
[ ! -e /usr/share/zelpa ] || fail "/usr/share/zelpa left behind"
echo "package: installed, started and removed without a trace in /usr"
