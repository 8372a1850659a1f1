#!/usr/bin/env bash
# A material that `ktgtool import` changes while sorvel quizzes it is read again, not written
# over: the word imported and every answer judged are both in the file, and the learner is told.
# Usage: sorvel_reload.sh SORVEL KTGTOOL
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2

copy_program_folder "$1"
# Three words of one meaning: 한 answers every question, whatever the shuffled order.
only_material "$ktgtool" K $'한\tいち' $'말\tいち' $'가\tいち'
material="$WORK/K.ktg"

history() { "$ktgtool" info "$material" | grep "^j2k"; }
answered() { history | sed -n 's/.*answered=\([0-9]*\).*/\1/p'; }

start_program sorvel "Vestra"
atspi press "日本語->韓国語"
answer_question "K　　1/3" gks
[ "$(await_output 1 answered)" = 1 ] || fail "the first answer did not reach the disk: $(history)"
xdotool key Return  # 次へ
printf 'korean\tjapanese\texplanation\tlink\n무\tむ\t\t\n' >"$WORK/more.tsv"
"$ktgtool" import "$WORK/more.tsv" -o "$material" >/dev/null || fail "ktgtool import failed"
answer_question "K　　2/3" gks
[ "$(await_output 2 answered)" = 2 ] || fail "the second answer did not reach the disk: $(history)"
"$ktgtool" export "$material" | grep -q "^무	む	" || fail "the imported word was written over"
xdotool key Return  # 次へ
notice=$(await_window "出題\\(日->韓\\)")
[ -n "$notice" ] || fail "the learner was not told that the material was read again"
atspi texts - | grep -q "読み込み直しました" || fail "the notice reads: $(atspi texts -)"
focus_window "$notice"
xdotool key Return
answer_question "K　　3/4" gks
xdotool key Return  # 次へ
close_run_summary
[ "$(history)" = "j2k	running=0	run-size=3	position=3	answered=3	correct=3	runs=3/3" ] ||
  fail "the finished run reads: $(history)"
"$ktgtool" info "$material" | grep -q "^words	4$" || fail "the material reads: $("$ktgtool" info "$material")"
echo "imported while quizzed: the word and the three answers are kept, the learner was told"
