#!/usr/bin/env bash
# Kill trials: sorvel killed with SIGKILL at random moments of Japanese-to-Korean quizzes and of
# basic study, and ktgtool import killed at random moments of its save. After each kill it counts
# what was lost beyond the step in progress (an answer judged, a word studied, an import), files
# that no longer read whole, and temporary files of saves left in the folders.
# Usage: bench/kill_trials.sh BUILD_DIR [QUIZ_KILLS] [STUDY_KILLS] [IMPORT_KILLS]
# (defaults 80, 40 and 100). BUILD_DIR needs sorvel and ktgtool built.
source "$(dirname "$0")/../tests/e2e/lib.sh"
build=$(cd "$1" && pwd)
quiz_kills=${2:-80} study_kills=${3:-40} import_kills=${4:-100}
ktgtool="$build/bin/ktgtool"
run_under_x
# Study presses 判定 and 次へ by their captions through AT-SPI.
start_accessibility_bus
copy_program_folder "$build/bin/sorvel"

# Forty words of one meaning: 한 answers every question of the quiz.
words=()
for i in $(seq 0 39); do
  words+=("$(printf "\\u$(printf %x $((0xD55C - i * 28)))")"$'\tいち')
done
only_material "$ktgtool" K "${words[@]}"
material="$WORK/K.ktg"
count=40

lost_beyond=0 lost_in_progress=0 damaged=0 leftovers=0 kills=0 all_studied=0

# After a kill: the material still reads whole and no temporary file is left in folder $1.
check_files() {
  kills=$((kills + 1))
  "$ktgtool" info "$2" >/dev/null 2>&1 || { damaged=$((damaged + 1)); echo "kill $kills: $2 damaged"; }
  local left
  left=$(ls -A "$1" | grep -c '^\.zelpa-save-' || true)
  leftovers=$((leftovers + left))
}

# Every answer is right, so the answers kept are the right ones of the finished runs and of the
# run in progress.
kept_answers() {
  "$ktgtool" info "$material" | awk -F'\t' '/^j2k/ {
    for (i = 2; i <= NF; i++) {
      split($i, pair, "=")
      if (pair[1] == "running") running = pair[2]
      if (pair[1] == "correct" && running == 1) total += pair[2]
      if (pair[1] == "runs") { n = split(pair[2], runs, ","); for (r = 1; r <= n; r++) { split(runs[r], f, "/"); total += f[1] } }
    }
    print total + 0 }'
}

kill_sorvel() {
  sleep "$(printf '0.%03d' $((RANDOM % 300)))"
  kill -KILL "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=""
}

# Starts sorvel and a learning button at (76, $1); a continue notice captioned $2 is confirmed.
start_learning() {
  start_program sorvel "Vestra"
  xdotool mousemove --window "$WINDOW" 76 "$1" click 1
  local notice
  for _ in $(seq 100); do
    STUDY=$(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^K　　[0-9]*/$count\$" 2>/dev/null | head -n 1) || true
    [ -n "$STUDY" ] && return 0
    notice=$(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^$2\$" 2>/dev/null | head -n 1) || true
    if [ -n "$notice" ]; then
      focus_window "$notice"
      xdotool key Return
    fi
    sleep 0.1
  done
  return 1
}

# Presses 判定 (judge) or 次へ (next) in the study window once it shows; false when it does not.
study_press() {
  sleep 0.3
  STUDY=$(await_window "K　　[0-9]*/$count")
  [ -n "$STUDY" ] || return 1
  "press_$1" 2>/dev/null || return 1
}

echo "quiz: $quiz_kills kills"
judged=0
for _ in $(seq "$quiz_kills"); do
  start_learning 213 "出題\\(日->韓\\)" || { kill_sorvel; continue; }
  answers=$((RANDOM % 4 + 1))
  for a in $(seq "$answers"); do
    # After the last word of a run no question follows: the trial ends with the kill.
    STUDY=$(await_window "K　　[0-9]*/$count")
    [ -n "$STUDY" ] && [ -n "$(await_window "Zelpaキーボード")" ] || break
    type_on_keyboard_of "$STUDY" gks
    if [ "$a" = "$answers" ] && [ $((RANDOM % 4)) = 0 ]; then
      break  # killed while the answer is typed
    fi
    xdotool key Return  # 判定
    judged=$((judged + 1))
    [ "$a" = "$answers" ] || xdotool key Return  # 次へ
  done
  kill_sorvel
  check_files "$WORK" "$material"
  kept=$(kept_answers)
  # The answer judged last may not have been taken in before the kill.
  [ $((judged - kept)) -le 1 ] || { lost_beyond=$((lost_beyond + judged - kept - 1)); echo "quiz kill: $judged judged, $kept kept"; }
  [ $((judged - kept)) -ne 1 ] || lost_in_progress=$((lost_in_progress + 1))
  judged=$kept
done
echo "quiz: answers kept $judged; lost beyond the one in progress $lost_beyond; answers in progress lost $lost_in_progress"
quiz_beyond=$lost_beyond quiz_in_progress=$lost_in_progress

echo "study: $study_kills kills"
for _ in $(seq "$study_kills"); do
  before=$(head -n 1 "$WORK/cont.dat" 2>/dev/null | tr -d '\r' || echo 0)
  start_learning 135 "学習" || { kill_sorvel; continue; }
  studied=0
  for _ in $(seq $((RANDOM % 3 + 1))); do
    # The study window of each display is looked for anew.
    study_press next && study_press judge && study_press next && # study, Korean to Japanese
      study_press judge && study_press next || break             # Japanese to Korean
    studied=$((studied + 1))
  done
  all_studied=$((all_studied + studied))
  kill_sorvel
  check_files "$WORK" "$material"
  after=$(head -n 1 "$WORK/cont.dat" 2>/dev/null | tr -d '\r' || true)
  after=${after:-0}
  expected=$(((${before:-0} + studied) % count))
  # The word finished last may not have been taken in before the kill.
  [ "$after" != $(((expected + count - 1) % count)) ] || [ "$studied" = 0 ] ||
    lost_in_progress=$((lost_in_progress + 1))
  [ "$after" = "$expected" ] || [ "$after" = $(((expected + count - 1) % count)) ] ||
    { lost_beyond=$((lost_beyond + 1)); echo "study kill: from $before, $studied studied, $after kept"; }
done
echo "study: words studied $all_studied; lost beyond the one in progress $((lost_beyond - quiz_beyond));" \
  "words in progress lost $((lost_in_progress - quiz_in_progress))"

echo "ktgtool import: $import_kills kills"
imports="$SCRATCH/imports"
mkdir "$imports"
for part in 0 1; do
  { echo $'korean\tjapanese\texplanation\tlink'
    for i in $(seq 20000); do printf '%s%d\tword %d of %d\t\t\n' "가" "$i" "$i" "$part"; done; } >"$imports/$part.tsv"
done
for kill in $(seq "$import_kills"); do
  before=$("$ktgtool" info "$imports/m.ktg" 2>/dev/null | sed -n 's/^words\t//p' || true)
  "$ktgtool" import "$imports/$((kill % 2)).tsv" -o "$imports/m.ktg" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 400)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -e "$imports/m.ktg" ] && check_files "$imports" "$imports/m.ktg" || kills=$((kills + 1))
  after=$("$ktgtool" info "$imports/m.ktg" 2>/dev/null | sed -n 's/^words\t//p' || true)
  # A killed import leaves the material as it was or wholly imported, nothing between.
  case "${after:-0}" in "${before:-0}" | 20000 | 40000) ;; *) lost_beyond=$((lost_beyond + 1)); echo "import kill: $before words became $after";; esac
done

echo "answers judged: $judged; words studied: $all_studied"
echo "kills: $kills; lost beyond the step in progress: $lost_beyond; steps in progress lost: $lost_in_progress; files damaged: $damaged; temporary files left: $leftovers"
