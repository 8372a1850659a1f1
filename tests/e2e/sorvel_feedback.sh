#!/usr/bin/env bash
# The score at the end of a run and the retry of the missed words: a four-word Japanese-to-Korean
# quiz answered right twice and wrong twice ends with a summary of 2 of 4 that lists the two
# missed words; 間違えた単語だけもう一度 asks exactly those two, and both runs are logged. The
# results window (成績) then opens from the menu. Usage: sorvel_feedback.sh SORVEL KTGTOOL
# With ZELPA_E2E_SHOTS set, screenshots are left in that folder.
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
ktgtool=$2

copy_program_folder "$1"
only_material "$ktgtool" Q "한	いち" "말	に" "가	さん" "글	よん"
declare -A keys=([いち]=gks [に]=akf [さん]=rk [よん]=rmf)

shoot() {
  [ -n "${ZELPA_E2E_SHOTS:-}" ] && import -window root "$ZELPA_E2E_SHOTS/$1.png"
  return 0
}

# The meaning the question shown asks for, read through the accessibility bus.
asked_meaning() {
  local text texts
  for _ in $(seq 50); do
    texts=$(atspi texts -)
    while read -r text; do
      [ -n "$text" ] && [ -n "${keys[$text]:-}" ] && { printf '%s' "$text"; return 0; }
    done <<<"$texts"
    sleep 0.2
  done
  fail "no meaning is shown in the question"
}

# Answers the question shown: right (its Korean) or wrong (앙). Prints the meaning asked.
answer() {
  local study keyboard meaning
  study=$(await_window "Q　　[1-4]/4")
  [ -n "$study" ] || fail "no question appeared"
  keyboard=$(await_window "Zelpaキーボード")
  [ -n "$keyboard" ] || fail "the keyboard did not open"
  meaning=$(asked_meaning)
  sleep 0.3
  focus_window "$keyboard"
  if [ "$1" = right ]; then xdotool type --delay 60 "${keys[$meaning]}"; else xdotool type --delay 60 dkd; fi
  focus_window "$study"
  xdotool key Return  # 判定
  sleep 0.3
  [ "$1" = wrong ] && shoot "wrong-$meaning"
  xdotool key Return  # 次へ
  # The next window (question or summary) takes the place of this one.
  for _ in $(seq 50); do
    xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "" 2>/dev/null | grep -qx "$study" || break
    sleep 0.1
  done
  printf '%s' "$meaning"
}

# Waits (up to 10 s) until the program shows every text given.
await_texts() {
  local texts expected
  for _ in $(seq 50); do
    texts=$(atspi texts -)
    for expected in "$@"; do
      grep -qxF "$expected" <<<"$texts" || continue 2
    done
    return 0
  done
  fail "expected $*; the program shows: $texts"
}

expect_summary() {
  SUMMARY=$(await_window "結果")
  [ -n "$SUMMARY" ] || fail "no summary after the run"
  await_texts "$@"
}

start_program sorvel "Vestra"
atspi press "日本語->韓国語"
right1=$(answer right)
right2=$(answer right)
wrong1=$(answer wrong)
wrong2=$(answer wrong)
echo "asked $right1 and $right2 (answered right), $wrong1 and $wrong2 (answered wrong)"
expect_summary "4 問中 2 問正解（50%）" "前回の記録はありません" "$wrong1" "$wrong2"
sleep 0.3
shoot summary
shown=$(atspi texts -)
for meaning in "$right1" "$right2"; do
  grep -qxF "$meaning" <<<"$shown" && fail "the summary lists $meaning, which was answered right"
done
echo "the summary reads 2 of 4 (50%) and lists the two missed words"

atspi press "間違えた単語だけもう一度"
again1=$(answer right)
again2=$(answer right)
[ "$(printf '%s\n' "$again1" "$again2" | sort)" = "$(printf '%s\n' "$wrong1" "$wrong2" | sort)" ] ||
  fail "the retry asked $again1 and $again2, not the missed $wrong1 and $wrong2"
expect_summary "2 問中 2 問正解（100%）" "前回（50%）より 50 ポイント上がりました"
echo "the retry asked exactly the two missed words and sums up 2 of 2, 50 points up"
close_run_summary
history=$("$ktgtool" info "$WORK/Q.ktg" | grep "^j2k")
grep -q "running=0.*runs=2/4,2/2$" <<<"$history" || fail "the history reads: $history"
echo "both runs are logged: $history"

atspi press "成績"
results=$(await_window "成績")
[ -n "$results" ] || fail "成績 opened no results window"
await_texts "日本語->韓国語" "2 回、前回 2 問中 2 問正解（100%）"
shoot results
echo "成績 shows the two runs of 日本語->韓国語"
