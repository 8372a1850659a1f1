#!/usr/bin/env bash
# A Japanese-to-Korean quiz under a real X server, typed on the keyboard window while the study
# window is modal: one answer right and drawn in the study window, one wrong, the study window
# closed mid-run, sorvel ended and started again, the continue message, the run finished; ktgtool
# then reads the history from the saved material. Usage: sorvel_quiz.sh SORVEL KTGTOOL
# With ZELPA_E2E_SHOTS set, screenshots are left in that folder.
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2

copy_program_folder "$1"
rm -rf "$WORK/materials" "$WORK/config.dat"
# Three words of one meaning: whatever order the quiz shuffles them into, 한 answers every
# question and 가가 none.
printf 'korean\tjapanese\texplanation\tlink\n한\tいち\t\t\n말\tいち\t\t\n가\tいち\t\t\n' >"$WORK/words.tsv"
"$ktgtool" import "$WORK/words.tsv" -o "$WORK/quiz.ktg" --title "Q" >/dev/null

await_exit() {
  for _ in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || { PROGRAM_PID=""; return 0; }
    sleep 0.1
  done
  fail "$1"
}

# Waits for the study window of question `position` and the keyboard window below it; sets STUDY
# and KEYBOARD.
await_question() {
  STUDY=$(await_window "Q　　$1/3")
  [ -n "$STUDY" ] || fail "question $1 did not appear"
  KEYBOARD=$(await_window "Zelpaキーボード")
  [ -n "$KEYBOARD" ] || fail "the keyboard did not open with question $1"
  local study_bottom keyboard_top
  for _ in $(seq 50); do
    study_bottom=$(frame_bottom "$STUDY")
    keyboard_top=$(frame_top "$KEYBOARD")
    [ "$keyboard_top" = "$study_bottom" ] && break
    sleep 0.1
  done
  [ "$keyboard_top" = "$study_bottom" ] || fail "the keyboard opened at $keyboard_top, not below the study window ($study_bottom)"
  sleep 0.3
}

# Types two-set keys on the keyboard window while the study window is modal.
type_on_keyboard() {
  focus_window "$KEYBOARD"
  xdotool type --delay 60 "$1"
}

# Presses the focused button of the study window with Return: 判定 first, then 次へ.
press_in_study() {
  focus_window "$STUDY"
  xdotool key Return
}

# True once the study window shows the glyph of 한, drawn from the glyph sheets into it.
study_shows_han() {
  syllable_glyph $((0xD55C)) "$WORK/han.png"
  for _ in $(seq 50); do
    import -window "$STUDY" "$WORK/study.raw.png" 2>/dev/null &&
      convert "$WORK/study.raw.png" -colorspace gray -threshold 50% "$WORK/study.png" &&
      contains_picture "$WORK/study.png" "$WORK/han.png" && return 0
    sleep 0.3
  done
  return 1
}

start_program sorvel "Vestra"
atspi press "日本語->韓国語"
await_question 1
type_on_keyboard gks
study_shows_han || fail "what was typed on the keyboard is not drawn in the study window"
shoot question
press_in_study
sleep 0.5
shoot right
press_in_study
echo "question 1: the keyboard opened below, typing showed 한 in the study window, judged and Next"

await_question 2
type_on_keyboard rkrk
press_in_study
sleep 0.5
shoot wrong
# The study window closes with Cancel mid-run.
escape_back_to "$STUDY" "Vestra" "the menu did not come back after the study window closed"
atspi press "閉じる"
await_exit "閉じる did not end sorvel"
"$ktgtool" info "$WORK/quiz.ktg" | grep -q "^j2k	running=1	run-size=3	position=1" ||
  fail "after the break the history reads: $("$ktgtool" info "$WORK/quiz.ktg" | grep j2k)"
echo "question 2: answered wrong, window closed; sorvel ended with the run open at position 1"

start_program sorvel "Vestra"
atspi press "日本語->韓国語"
notice=$(await_window "出題\\(日->韓\\)")  # a regular expression
[ -n "$notice" ] || fail "no continue message on the second start"
sleep 0.3
focus_window "$notice"
xdotool key Return
await_question 3
type_on_keyboard gks
press_in_study
press_in_study
close_run_summary
history=$("$ktgtool" info "$WORK/quiz.ktg" | grep "^j2k")
[ "$history" = "j2k	running=0	run-size=3	position=2	answered=3	correct=2	runs=2/3" ] ||
  fail "the finished run reads: $history"
echo "question 3: continued after the restart; the run is logged as 2 of 3 right"
