#!/usr/bin/env bash
# `cmake --install` makes its prefix the whole program folder: every file the build laid out in
# the program folder, the same bytes and the same modes, the executables runnable, every file
# and folder writable by its owner, and no bin/ or share/ split.
#     install_folder.sh CMAKE BUILD_FOLDER PROGRAM_FOLDER
set -euo pipefail

fail() { echo "$1"; exit 1; }

cmake=$1 build=$2 built=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix/zelpa" >/dev/null

# The settings and positions of runs from the build folder are no part of the program.
listing() { (cd "$1" && find . -type f ! -name '*.dat' ! -name sorvel.ini -printf '%P %m\n' | sort); }
diff <(listing "$built") <(listing "$prefix/zelpa") ||
  fail "the installed folder is not the program folder (left: built, right: installed)"
while read -r file _; do
  cmp -s "$built/$file" "$prefix/zelpa/$file" || fail "$file differs from the built one"
done < <(listing "$built")
for file in jamkey sorvel ktgtool euc2uni.dll sorvel.hlp info.html ripso.ico ripso2.ico ripso.png; do
  [ -f "$prefix/zelpa/$file" ] || fail "$file is missing from the installed folder"
done
ls "$prefix"/zelpa/materials/*.ktg >/dev/null 2>&1 || fail "the sample materials were not installed"
for split in bin share lib; do
  [ ! -e "$prefix/zelpa/$split" ] || fail "the installed folder is split: $split/"
done
unwritable=$(find "$prefix/zelpa" ! -perm -u+w)
[ -z "$unwritable" ] || fail "not writable after installing: $unwritable"

# The installed folder works on its own.
"$prefix/zelpa/ktgtool" info "$prefix/zelpa/materials/greetings.ktg" | grep -q '^title' ||
  fail "the installed ktgtool cannot read an installed material"
echo "install: the program folder laid out whole and writable in $prefix/zelpa"
