#!/usr/bin/env bash
# sorvel's start-up time beside a bare Qt window: the wall time from starting the program to its
# window captioned "Vestra" being mapped, in a private Xvfb server. Four programs take turns
# run after run, so a slow moment of the machine falls on all of them alike:
#   - bare_window, a plain QWidget of the menu's size and caption (the baseline);
#   - bare_buttons, the same window showing the menu's Japanese buttons (the baseline with
#     Japanese text, whose fonts a bare window never loads);
#   - sorvel in a copy of the program folder with the sample materials;
#   - sorvel in a copy holding 1,000 materials of 1,000 words each in 100 folders, config.dat
#     naming one of them, so start-up searches all of them and reads that one whole.
# Prints the median of each and its ratio to the baselines beside the goals.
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
BARE=$BUILD/bench/bare_window
BUTTONS=$BUILD/bench/bare_buttons
SORVEL=$BUILD/bin/sorvel
KTGTOOL=$BUILD/bin/ktgtool
for program in "$BARE" "$BUTTONS" "$SORVEL" "$KTGTOOL"; do
  [ -x "$program" ] || fail "$program is missing; build it first"
done

WORK=""
XVFB_PID=""
PROGRAM_PID=""

stop_program() {
  if [ -n "$PROGRAM_PID" ]; then
    kill "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
  fi
  PROGRAM_PID=""
}

clean_up() {
  stop_program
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

# The microseconds since the epoch, without starting a process.
now_us() {
  local -n into=$1
  # shellcheck disable=SC2034 # a reference to the caller's variable
  into=${EPOCHREALTIME//[!0-9]/}
}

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

# Starts a program and polls every few milliseconds until its window captioned exactly "Vestra"
# is mapped (up to 30 s), then stops it. Sets ELAPSED_US to the time in between.
ELAPSED_US=0
time_start() {
  local start now
  now_us start
  "$1" >/dev/null 2>&1 &
  PROGRAM_PID=$!
  until xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '^Vestra$' >/dev/null 2>&1; do
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$1 ended before showing its window"
    now_us now
    [ $((now - start)) -lt 30000000 ] || fail "$1 showed no window captioned Vestra in 30 s"
    sleep 0.002
  done
  now_us now
  ELAPSED_US=$((now - start))
  stop_program
}

# One start of each before measuring fills the file and font caches.
for program in "$BARE" "$BUTTONS" "$SAMPLE/sorvel" "$THOUSAND/sorvel"; do
  time_start "$program"
done

bare=() buttons=() sample=() thousand=()
for ((run = 0; run < RUNS; run++)); do
  time_start "$BARE"
  bare+=("$ELAPSED_US")
  time_start "$BUTTONS"
  buttons+=("$ELAPSED_US")
  time_start "$SAMPLE/sorvel"
  sample+=("$ELAPSED_US")
  time_start "$THOUSAND/sorvel"
  thousand+=("$ELAPSED_US")
done

# The median of the given microseconds, in microseconds.
median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

bare_us=$(median "${bare[@]}")
buttons_us=$(median "${buttons[@]}")
sample_us=$(median "${sample[@]}")
thousand_us=$(median "${thousand[@]}")
echo "Start-up to the mapped \"Vestra\" window, median of $RUNS runs:"
awk -v b="$bare_us" -v j="$buttons_us" -v s="$sample_us" -v t="$thousand_us" 'BEGIN {
  printf "  %-38s %8.1f ms\n", "bare_window", b / 1000
  printf "  %-38s %8.1f ms\n", "bare_buttons (Japanese buttons)", j / 1000
  print "  against bare_window:"
  row("sorvel, sample materials", s, b, 1.5)
  row("sorvel, 1,000 materials x 1,000 words", t, b, 2)
  print "  against bare_buttons:"
  row("sorvel, sample materials", s, j, 1.3)
}
function row(name, us, base, goal) {
  printf "  %-38s %8.1f ms  %5.2fx  goal <= %gx: %s\n", name, us / 1000, us / base, goal,
    us / base <= goal ? "met" : "MISSED"
}'
