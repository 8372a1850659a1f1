#!/usr/bin/env bash
# sorvel's menu under a real X server, in a program folder whose name is not UTF-8: three
# materials in two folders are found, the material choice picks the second by its title, closing
# the menu ends the program and remembers the choice with the folder's bytes, and the next start
# loads it again, as basic study's caption shows; a double-click on OK starts nothing beneath it.
# Usage: sorvel_menu.sh SORVEL KTGTOOL
# With ZELPA_E2E_SHOTS set, screenshots of the menu and the dialog are left in that folder.
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2

copy_program_folder "$1" $'\xb6\xb3\xb4\xde'  # 教材 in EUC-JP, a name no UTF-8 text gives
rm -rf "$WORK/materials" "$WORK/config.dat"
mkdir -p "$WORK/a" "$WORK/b"
printf 'korean\tjapanese\texplanation\tlink\n가\tか\t\t\n' >"$WORK/words.tsv"
"$ktgtool" import "$WORK/words.tsv" -o "$WORK/a/one.ktg" --title "一番目" >/dev/null
"$ktgtool" import "$WORK/words.tsv" -o "$WORK/a/two.KTG" --title "二番目" >/dev/null
"$ktgtool" import "$WORK/words.tsv" -o "$WORK/b/three.ktg" --title "三番目" >/dev/null

await_exit() {
  for _ in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || { PROGRAM_PID=""; return 0; }
    sleep 0.1
  done
  fail "$1"
}

# Opens the material choice with 教材選択 and steps down to the second title: the list has the
# focus and no entry chosen. Sets dialog.
choose_second() {
  atspi press "教材選択"
  dialog=$(await_window "教材の選択")
  [ -n "$dialog" ] || fail "教材選択 did not open the material choice"
  sleep 0.5
  focus_window "$dialog"
  xdotool key Down Down
}

start_program sorvel "Vestra"
shoot menu
choose_second
# Return presses the default button OK.
shoot choice
xdotool key Return
caption=$(await_output "二番目" window_caption "$WINDOW")
[ "$caption" = "二番目" ] || fail "after choosing the second material the caption is '$caption'"
echo "教材選択: the menu shows the chosen title"

focus_window "$WINDOW"
atspi press "閉じる"
await_exit "閉じる did not end sorvel"
expected=$(printf '%s\r\n' "$WORK/a/two.KTG")
[ "$(cat "$WORK/config.dat")" = "$expected" ] || fail "config.dat holds '$(cat -A "$WORK/config.dat")'"
echo "閉じる: sorvel ended and config.dat remembers $WORK/a/two.KTG"

start_program sorvel "Vestra"
atspi press "基本学習"
study=$(await_window "二番目　　1/1")
[ -n "$study" ] || fail "basic study after the restart did not show the chosen material"
escape_back_to "$study" "Vestra" "the menu did not come back after basic study"

# A double-click on OK: its second click must not fall through to 日本語->韓国語, which lies
# under OK's left half, and start a quiz.
choose_second
at=$(atspi point "OK" "教材の選択") || fail "the material choice has no OK button"
# shellcheck disable=SC2086 # "X Y"
xdotool mousemove $at click --repeat 2 --delay 80 1
sleep 1.5
for shown in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "" 2>/dev/null); do
  case "$(window_caption "$shown")" in
    出題* | *　　*) fail "the double-click on OK started a quiz: $(window_caption "$shown")" ;;
  esac
done
echo "a double-click on OK chose the material and started nothing"

focus_window "$WINDOW"
atspi press "閉じる"
await_exit "閉じる did not end the second start"
[ "$(cat "$WORK/config.dat")" = "$expected" ] || fail "the second start did not keep the choice"
echo "restart: the remembered material is current again, and basic study shows its title"
