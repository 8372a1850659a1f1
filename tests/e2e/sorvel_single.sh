#!/usr/bin/env bash
# One sorvel per program folder: a second start brings the running one to the front and ends; a
# sorvel killed leaves a stale lock that the next start takes over. Under a window manager the
# menu becomes the active window again after jamkey took that place. Usage: sorvel_single.sh
# SORVEL KTGTOOL
source "$(dirname "$0")/lib.sh"
run_under_x

# The window the window manager names active, in decimal as xdotool gives ids.
active_window() {
  printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')"
}

copy_program_folder "$1"
start_program sorvel "Vestra"
first=$PROGRAM_PID menu=$WINDOW

if [ -n "${WM_PID:-}" ]; then
  "$WORK/jamkey" &
  cover=$!
  covering=$(PROGRAM_PID=$cover await_window "Zelpaキーボード")
  [ -n "$covering" ] || fail "jamkey did not open"
  focus_window "$covering"
  [ "$(active_window)" = "$covering" ] || fail "jamkey did not become the active window"
fi

timeout 10 "$WORK/sorvel" || fail "the second sorvel did not end by itself (status $?)"
kill -0 "$first" 2>/dev/null || fail "the first sorvel ended"
[ "$(xdotool search --all --onlyvisible --name '^Vestra$' | wc -l)" = 1 ] ||
  fail "more than one menu is shown"
if [ -n "${WM_PID:-}" ]; then
  for _ in $(seq 50); do [ "$(active_window)" = "$menu" ] && break; sleep 0.1; done
  [ "$(active_window)" = "$menu" ] || fail "the second start did not bring the menu to the front"
  kill "$cover"
fi
echo "a second start raised the first sorvel and ended"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
start_program sorvel "Vestra"
echo "after a kill the next start opened its menu"
