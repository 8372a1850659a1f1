#!/usr/bin/env bash
# A lesson code made by ktgtool, put on the clipboard by xclip and pasted with the lesson-code
# dialog's paste button: the word is studied, asked Korean to Japanese (the answer typed with
# xdotool into the edit box) and Japanese to Korean on the keyboard, both answers judged right, and
# saved in the lesson's own material in the program folder. Usage: sorvel_lesson.sh SORVEL KTGTOOL
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2

copy_program_folder "$1"
rm -rf "$WORK/materials" "$WORK/config.dat"
printf 'korean\tjapanese\texplanation\tlink\n가\tいぬ\t\t\n' >"$WORK/current.tsv"
"$ktgtool" import "$WORK/current.tsv" -o "$WORK/current.ktg" --title "いま" >/dev/null
printf 'korean\tjapanese\texplanation\tlink\n한\tかん\t\t\n' >"$WORK/lesson.tsv"
"$ktgtool" lesson "$WORK/lesson.tsv" --title "第一課" >"$WORK/code.txt"

await_exit() {
  for _ in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || { PROGRAM_PID=""; return 0; }
    sleep 0.1
  done
  fail "$1"
}


await_study() {
  STUDY=$(await_window "いま")
  [ -n "$STUDY" ] || fail "the study window did not show the lesson word ($1)"
  sleep 0.5
  focus_window "$STUDY"
}

start_program sorvel "Vestra"
xclip -selection clipboard -i "$WORK/code.txt"
atspi press "メルマガコード入力"
dialog=$(await_window "メルマガコード入力")
[ -n "$dialog" ] || fail "the lesson-code dialog did not open"
sleep 0.5
focus_window "$dialog"
atspi press "メルマガコード貼り付け"
sleep 0.5
atspi press "OK" "メルマガコード入力"

await_study "study"
press_next
sleep 0.5
await_study "Korean to Japanese"
xdotool type --delay 80 "かん"
press_judge
shows_colour "$STUDY" "#0000ff" || fail "the Japanese answer かん was not judged right (no blue ○)"
[ -n "${ZELPA_E2E_SHOTS:-}" ] && import -window root "$ZELPA_E2E_SHOTS/lesson-k2j.png"
press_next
sleep 0.5
await_study "Japanese to Korean"
type_on_keyboard_of "$STUDY" gks
press_judge
shows_colour "$STUDY" "#0000ff" || fail "the Korean answer 한 was not judged right (no blue ○)"
press_next
WINDOW=$(await_window "Vestra")
[ -n "$WINDOW" ] || fail "the menu did not come back after the lesson"
info=$("$ktgtool" info "$WORK/第一課.ktg" 2>&1 | head -n 2 | tr '\n' ' ')
[ "$info" = "title	第一課 words	1 " ] || fail "the lesson material reads: $info"
"$ktgtool" info "$WORK/current.ktg" | grep -q "^words	1" || fail "the current material changed"
echo "lesson code: pasted from xclip, studied, answered both ways and saved as 第一課.ktg"

# Help opened from the lesson-code dialog takes the mouse while the dialog is still open.
focus_window "$WINDOW"
atspi press "メルマガコード入力"
dialog=$(await_window "メルマガコード入力")
[ -n "$dialog" ] || fail "the lesson-code dialog did not open again"
sleep 0.5
click_button "ヘルプ" "メルマガコード入力"
help=$(await_window "ヘルプ")
[ -n "$help" ] || fail "ヘルプ did not open the help"
sleep 0.5
import -window "$help" "$WORK/help-before.png"
read -r width height < <(xwininfo -id "$help" | awk '/Width:/ {w=$2} /Height:/ {print w, $2}')
xdotool mousemove --window "$help" $((width / 2)) $((height / 2)) click 4 click 4 click 4
scrolled=""
for _ in $(seq 20); do
  sleep 0.2
  import -window "$help" "$WORK/help-after.png"
  differing=$(compare -metric AE "$WORK/help-before.png" "$WORK/help-after.png" null: 2>&1 || true)
  [ "${differing%% *}" != 0 ] && scrolled=yes && break
done
[ -n "$scrolled" ] || fail "the help window does not scroll while the lesson-code dialog is open"
echo "help: opened from the lesson-code dialog, it scrolls while the dialog is open"
