#!/usr/bin/env bash
# sorvel's start-up time beside a bare Qt window: the wall time from starting the program to its
# window captioned "Vestra" being mapped, and to its first paint (what the learner waits for), in
# a private Xvfb server that reports both (bench/first_paint.py). Four programs take turns run
# after run, so a slow moment of the machine falls on all of them alike:
#   - bare_window, a plain QWidget of the menu's size and caption (the baseline);
#   - bare_buttons, the same window showing the menu's Japanese buttons (the baseline with
#     Japanese text, whose fonts a bare window never loads);
#   - sorvel in a copy of the program folder with the sample materials;
#   - sorvel in a copy holding 1,000 materials of 1,000 words each in 100 folders, config.dat
#     naming one of them, so start-up searches all of them and reads that one whole.
# Prints the median of each and its ratios to the baselines beside the goals. A program may do
# work before its window is mapped or between that and its first paint (the bare windows load
# their fonts only to paint), so both ratios are shown.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (RUNS defaults to 15)
# BUILD_DIR needs the targets sorvel, ktgtool, bare_window, bare_buttons, sample_materials and
# euc2uni_table.
set -euo pipefail

fail() {
  echo "startup.sh: $1" >&2
  exit 1
}

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd) || exit 2
RUNS=${2:-15}
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || { echo "RUNS must be a positive number" >&2; exit 2; }
TIMER=$(dirname "$0")/first_paint.py
BARE=$BUILD/bench/bare_window
BUTTONS=$BUILD/bench/bare_buttons
SORVEL=$BUILD/bin/sorvel
KTGTOOL=$BUILD/bin/ktgtool
for program in "$BARE" "$BUTTONS" "$SORVEL" "$KTGTOOL"; do
  [ -x "$program" ] || fail "$program is missing; build it first"
done

WORK=""
XVFB_PID=""

clean_up() {
  [ -n "$WORK" ] && rm -rf "$WORK"
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  return 0
}
trap clean_up EXIT
trap 'exit 130' INT TERM

WORK=$(mktemp -d)

# An X server of our own. Xvfb picks a free display and reports it once it accepts connections;
# it must not reset when its last client leaves, or the next start could not connect.
unset QT_QPA_PLATFORM
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.05
done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$WORK/display")"
export DISPLAY

# Appends to the variable named $2 the UTF-8 bytes of the code point $1 (U+0800 to U+FFFF), the
# same whatever the locale.
append_utf8() {
  local -n text=$2
  local escaped bytes
  printf -v escaped '\\x%02x\\x%02x\\x%02x' $((0xE0 | $1 >> 12)) $((0x80 | ($1 >> 6 & 0x3F))) \
    $((0x80 | ($1 & 0x3F)))
  printf -v bytes '%b' "$escaped"
  text+=$bytes
}

# 1,000 distinct words: three Hangul syllables (the first differs from word to word, since 37
# shares no factor with the 11,172 syllables) and three hiragana each.
write_words() {
  local i korean japanese
  {
    printf 'korean\tjapanese\texplanation\tlink\n'
    for ((i = 0; i < 1000; i++)); do
      korean="" japanese=""
      append_utf8 $((0xAC00 + i * 37 % 11172)) korean
      append_utf8 $((0xAC00 + (i * 101 + 5) % 11172)) korean
      append_utf8 $((0xAC00 + (i * 211 + 17) % 11172)) korean
      append_utf8 $((0x3042 + i % 82)) japanese
      append_utf8 $((0x3042 + i / 82 % 82)) japanese
      append_utf8 $((0x3042 + i * 7 % 82)) japanese
      printf '%s\t%s\tword %d\t\n' "$korean" "$japanese" "$i"
    done
  } >"$1"
}

# Two copies of the program folder, without settings an earlier start may have left there.
SAMPLE=$WORK/sample
THOUSAND=$WORK/thousand
for folder in "$SAMPLE" "$THOUSAND"; do
  mkdir "$folder"
  cp -r "$BUILD/bin/." "$folder/"
  rm -f "$folder/config.dat" "$folder/sorvel.dat"
done
rm -rf "$THOUSAND/materials"
write_words "$WORK/words.tsv"
"$KTGTOOL" import "$WORK/words.tsv" -o "$WORK/one.ktg" --title T >/dev/null
for ((folder = 0; folder < 100; folder++)); do
  sub=$(printf '%s/d%03d' "$THOUSAND" "$folder")
  mkdir "$sub"
  names=()
  for ((material = 0; material < 10; material++)); do
    names+=("$(printf '%s/m%03d%d.ktg' "$sub" "$folder" "$material")")
  done
  tee "${names[@]}" <"$WORK/one.ktg" >/dev/null
done
# sorvel names its materials by the folder it runs from, with links resolved.
printf '%s\r\n' "$(cd "$THOUSAND" && pwd -P)/d050/m0500.ktg" >"$THOUSAND/config.dat"

# Starts a program and times its window captioned exactly "Vestra" (up to 30 s), then ends it.
# Sets MAPPED_US and PAINTED_US.
MAPPED_US=0
PAINTED_US=0
time_start() {
  local times
  times=$("$TIMER" Vestra "$1") || fail "$1 could not be timed"
  read -r MAPPED_US PAINTED_US <<<"$times"
}

# One start of each before measuring fills the file and font caches.
for program in "$BARE" "$BUTTONS" "$SAMPLE/sorvel" "$THOUSAND/sorvel"; do
  time_start "$program"
done

names=(bare buttons sample thousand)
programs=("$BARE" "$BUTTONS" "$SAMPLE/sorvel" "$THOUSAND/sorvel")
declare -A mapped painted
for ((run = 0; run < RUNS; run++)); do
  for i in "${!programs[@]}"; do
    time_start "${programs[$i]}"
    mapped[${names[$i]}]+=" $MAPPED_US"
    painted[${names[$i]}]+=" $PAINTED_US"
  done
done

# The median of the given microseconds, in microseconds.
median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# shellcheck disable=SC2086 # the lists of numbers are split on purpose
medians=$(for name in "${names[@]}"; do
  echo "$(median ${mapped[$name]}) $(median ${painted[$name]})"
done)
echo "Start-up to the \"Vestra\" window mapped / first painted, median of $RUNS runs:"
awk '{ m[NR] = $1; p[NR] = $2 } END {
  name[1] = "bare_window"; name[2] = "bare_buttons (Japanese buttons)"
  name[3] = "sorvel, sample materials"; name[4] = "sorvel, 1,000 materials x 1,000 words"
  for (i = 1; i <= 4; i++)
    printf "  %-38s %7.1f ms / %7.1f ms\n", name[i], m[i] / 1000, p[i] / 1000
  print "  against bare_window (mapped / painted):"
  row(name[3], 3, 1, 1.5)
  row(name[4], 4, 1, 2)
  print "  against bare_buttons (mapped / painted):"
  row(name[3], 3, 2, 1.3)
}
function row(label, i, base, goal) {
  printf "  %-38s %5.2fx / %5.2fx  goal <= %gx: %s / %s\n", label, m[i] / m[base], p[i] / p[base],
    goal, verdict(m[i] / m[base], goal), verdict(p[i] / p[base], goal)
}
function verdict(ratio, goal) { return ratio <= goal ? "met" : "MISSED" }' <<<"$medians"
