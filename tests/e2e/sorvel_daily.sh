#!/usr/bin/env bash
# sorvel's windows working together in daily use: in the Japanese-to-Korean quiz the answer is
# typed while the study window stays active and Enter judges it; a wrong answer opens the
# explanation above the keyboard, where its 閉じる button is clicked as it is seen; after a copy
# minimised the programs and the study window was restored, the next question shows the keyboard
# again. Usage: sorvel_daily.sh SORVEL KTGTOOL
# With ZELPA_E2E_SHOTS set, screenshots are left in that folder.
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2
copy_program_folder "$1"
rm -rf "$WORK/materials" "$WORK/config.dat"
printf 'korean\tjapanese\texplanation\tlink\n한\tいち\t一つ目の説明\t\n' >"$WORK/words.tsv"
"$ktgtool" import "$WORK/words.tsv" -o "$WORK/Q.ktg" --title "Q" >/dev/null

# Waits until window $1 is no longer shown; fails with $2 when it stays.
await_gone() {
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "" 2>/dev/null | grep -qx "$1" ||
      return 0
    sleep 0.1
  done
  fail "$2"
}

# Starts the quiz from the menu and waits for the question and the keyboard; sets STUDY and
# KEYBOARD. A run still open first gives the continue message, answered with Return.
start_quiz() {
  atspi press "日本語->韓国語"
  if [ "${1:-}" = continued ]; then
    local notice
    notice=$(await_window "出題\\(日->韓\\)")
    [ -n "$notice" ] || fail "no continue message"
    focus_window "$notice"
    xdotool key Return
  fi
  STUDY=$(await_window "Q　　1/1")
  [ -n "$STUDY" ] || fail "the question did not appear"
  KEYBOARD=$(await_window "Zelpaキーボード")
  [ -n "$KEYBOARD" ] || fail "the keyboard is not shown with the question"
  sleep 0.3
  focus_window "$STUDY"
}

start_program sorvel "Vestra"

# A wrong answer typed in the active study window: the explanation opens above the keyboard.
start_quiz
xdotool type --delay 80 rk
xdotool key Return
EXPLANATION=$(await_window "解説")
[ -n "$EXPLANATION" ] || fail "the explanation did not open after a wrong answer"
sleep 0.5
shoot daily-explanation
if [ -n "${WM_PID:-}" ]; then
  is_above "$EXPLANATION" "$KEYBOARD" ||
    fail "the explanation stands below the keyboard ($(stacking_order | tr '\n' ' '))"
fi
click_button "閉じる" "解説"
await_gone "$EXPLANATION" "a click on the explanation's 閉じる button did not close it"
shows_colour "$STUDY" "#ff0000" || fail "the wrong answer shows no red ×"
echo "a wrong answer opened 解説 above the keyboard; 閉じる closed it where it was seen"
focus_window "$STUDY"
xdotool key Return  # 次へ: the run ends with its summary
close_run_summary

# A copy minimises the programs; the study window is restored and closed; the next question
# shows the keyboard again.
start_quiz
focus_window "$KEYBOARD"
xdotool key ctrl+c
if [ -n "${WM_PID:-}" ]; then
  await_gone "$KEYBOARD" "the copy did not minimise the keyboard"
  xdotool windowactivate --sync "$STUDY" 2>/dev/null || xdotool windowmap "$STUDY"
  STUDY=$(await_window "Q　　1/1")
  [ -n "$STUDY" ] || fail "the study window was not restored"
fi
shoot daily-restored
escape_back_to "$STUDY" "Vestra" "the menu did not come back after the study window closed"
start_quiz continued
shoot daily-keyboard-back
echo "after a copy minimised the programs, the next question showed the keyboard again"

# 한 typed while the study window is active, and Enter: judged right.
xdotool type --delay 80 gks
xdotool key Return
shows_colour "$STUDY" "#0000ff" || fail "g k s and Enter typed in the study window were not judged right"
shoot daily-right
echo "g k s typed while the study window was active, then Enter, was judged ○"
xdotool key Return  # 次へ: the run ends with its summary
close_run_summary
history=$("$ktgtool" info "$WORK/Q.ktg" | grep "^j2k")
grep -q "running=0.*,1/1$" <<<"$history" || fail "the last run reads: $history"
