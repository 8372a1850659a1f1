#!/usr/bin/env bash
# A Japanese-to-Korean quiz killed with SIGKILL after three judged answers, nothing closed: the
# material holds the three answers, a restart continues at the fourth word, and no temporary file
# of a save is left in the program folder. Usage: sorvel_kill.sh SORVEL KTGTOOL
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2

copy_program_folder "$1"
# Five words of one meaning: 한 answers every question, whatever the shuffled order.
only_material "$ktgtool" K $'한\tいち' $'말\tいち' $'가\tいち' $'나\tいち' $'다\tいち'
material="$WORK/K.ktg"

answered() {
  "$ktgtool" info "$material" | sed -n 's/^j2k\t.*answered=\([0-9]*\).*/\1/p'
}

# Answers question `position` of 5 with 한 and judges it.
judge_question() {
  answer_question "K　　$1/5" gks
  [ "$(await_output "$1" answered)" = "$1" ] || fail "answer $1 did not reach the disk: $(answered) answered"
  [ "${2:-}" = last ] || xdotool key Return  # 次へ
}

start_program sorvel "Vestra"
atspi press "日本語->韓国語"
judge_question 1
judge_question 2
judge_question 3 last
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=""
"$ktgtool" info "$material" | grep -q "^j2k	running=1	run-size=5	position=2	answered=3	correct=3	" ||
  fail "after the kill the history reads: $("$ktgtool" info "$material" | grep j2k)"
leftovers=$(ls -A "$WORK" | grep '^\.zelpa-save-' || true)
[ -z "$leftovers" ] || fail "temporary files were left: $leftovers"
echo "killed after three judged answers: the material holds them, no temporary file"

start_program sorvel "Vestra"
atspi press "日本語->韓国語"
notice=$(await_window "出題\\(日->韓\\)")
[ -n "$notice" ] || fail "no continue message after the kill"
sleep 0.3
focus_window "$notice"
xdotool key Return
judge_question 4
judge_question 5
close_run_summary
history=$("$ktgtool" info "$material" | grep "^j2k")
[ "$history" = "j2k	running=0	run-size=5	position=4	answered=5	correct=5	runs=5/5" ] ||
  fail "the finished run reads: $history"
echo "restarted: continued at the fourth word; the run is logged as 5 of 5 right"
