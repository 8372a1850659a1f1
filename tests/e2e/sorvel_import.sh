#!/usr/bin/env bash
# A word list from a spreadsheet brought in through the material choice under a real X server: a
# two-column CSV outside the program folder is opened, its preview's OK makes the material, the
# menu shows it chosen, and a quiz runs on its words; then sorvel started with a material from
# elsewhere (as the file manager opens it) copies it in after asking and chooses it.
# Usage: sorvel_import.sh SORVEL KTGTOOL
# With ZELPA_E2E_SHOTS set, screenshots are left in that folder.
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2

copy_program_folder "$1"
rm -f "$WORK/config.dat"
printf '韓国語,日本語\r\n사과,りんご\r\n"안녕하세요","こんにちは、おはよう"\r\n배,\r\n' >"$SCRATCH/list.csv"

start_program sorvel "Vestra"
atspi press "教材選択"
dialog=$(await_window "教材の選択")
[ -n "$dialog" ] || fail "教材選択 did not open the material choice"
sleep 0.5
shoot choice
atspi press "単語リストの取り込み…"

# The file dialog: its file name field has the focus.
opener=""
for _ in $(seq 100); do
  for window in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "" 2>/dev/null); do
    case "$(window_caption "$window")" in
      Vestra | 教材の選択 | "") ;;
      *) opener=$window ;;
    esac
  done
  [ -n "$opener" ] && break
  sleep 0.1
done
[ -n "$opener" ] || fail "単語リストの取り込み… opened no file dialog"
sleep 0.5
focus_window "$opener"
xdotool type --delay 20 "$SCRATCH/list.csv"
xdotool key Return

preview=$(await_window "単語リストの取り込み")
[ -n "$preview" ] || fail "no preview of the word list"
sleep 0.5
shoot preview
ls "$WORK"/list.ktg 2>/dev/null && fail "the material was written before OK"
# The title field has the focus with the file's name; Return presses OK.
focus_window "$preview"
xdotool key Return
caption=$(await_output "list" window_caption "$WINDOW")
[ "$caption" = "list" ] || fail "after the import the menu shows '$caption'"
[ "$("$ktgtool" info "$WORK/list.ktg" | sed -n 's/^words\t//p')" = 2 ] ||
  fail "the material does not hold the two words"
echo "import: the CSV became the material list.ktg, chosen in the menu"

# 韓国語->日本語: the quiz asks the material's two words.
focus_window "$WINDOW"
atspi press "韓国語->日本語"
study=$(await_window "list　　1/2")
[ -n "$study" ] || fail "the quiz on the imported material did not start"
shoot quiz
echo "import: a quiz runs on the imported words"

# Opened from the file manager: a material outside the program folder is copied in after asking,
# then chosen.
stop_program
printf 'korean\tjapanese\texplanation\tlink\n나무\t木\t\t\n' >"$SCRATCH/tree.tsv"
"$ktgtool" import "$SCRATCH/tree.tsv" -o "$SCRATCH/tree.ktg" --title "木の教材" >/dev/null
"$WORK/sorvel" "$SCRATCH/tree.ktg" &
PROGRAM_PID=$!
question=$(await_window "教材を開く")
[ -n "$question" ] || fail "opening a material from elsewhere asked nothing"
sleep 0.3
focus_window "$question"
xdotool key Return
WINDOW=$(await_window "木の教材")
[ -n "$WINDOW" ] || fail "the material opened from elsewhere is not chosen"
cmp -s "$SCRATCH/tree.ktg" "$WORK/tree.ktg" || fail "the material was not copied into the program folder"
echo "import: a material opened from elsewhere is copied in and chosen"

# While it runs, a material opened again goes to the running sorvel: no second one starts.
"$ktgtool" import "$SCRATCH/tree.tsv" -o "$SCRATCH/second.ktg" --title "二つ目" >/dev/null
first=$PROGRAM_PID
"$WORK/sorvel" "$SCRATCH/second.ktg" &
second=$!
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "a second sorvel kept running"
question=$(await_window "教材を開く")
[ -n "$question" ] || fail "the running sorvel was not handed the material"
sleep 0.3
focus_window "$question"
xdotool key Return
WINDOW=$(await_window "二つ目")
[ -n "$WINDOW" ] || fail "the running sorvel did not choose the material handed to it"
[ "$PROGRAM_PID" = "$first" ] || fail "not the first sorvel"
echo "import: a material opened while sorvel runs is chosen by the running one"
