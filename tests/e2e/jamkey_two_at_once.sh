#!/usr/bin/env bash
# Two jamkey in one program folder: a pattern chosen in each survives both closing, and the one
# closed last says that it read the other's settings again; the one still running shows and
# copies with the pattern the other saved.
source "$(dirname "$0")/lib.sh"
run_under_x

# The six words of jamkey.dat as decimal numbers, "1 3 0 2 0 0".
settings_words() { od -An -t d4 -v "$WORK/jamkey.dat" | xargs; }

# Starts a jamkey and names it: sets ${1}_PID and ${1}_WINDOW.
start_jamkey() {
  start_program jamkey "Zelpaキーボード"
  printf -v "${1}_PID" '%s' "$PROGRAM_PID"
  printf -v "${1}_WINDOW" '%s' "$WINDOW"
  PROGRAM_PID=""
}

# Makes jamkey $1 the one the keys go to.
use_jamkey() {
  local pid="${1}_PID" window="${1}_WINDOW"
  PROGRAM_PID=${!pid}
  WINDOW=${!window}
  focus_window "$WINDOW"
}

# In the pattern dialog of the jamkey in use: the keys $1 (from the copy choice shown), then OK.
# With $2, a screenshot named so of the dialog before the keys.
choose_in_dialog() {
  local dialog
  open_menu alt+o
  xdotool key p
  dialog=$(await_window "コピー・貼り付けパターン")
  [ -n "$dialog" ] || fail "the pattern dialog did not open"
  focus_window "$dialog"
  [ -n "${2:-}" ] && shoot "$2"
  # shellcheck disable=SC2086 # a list of keys
  xdotool key $1 Return
  focus_window "$WINDOW"
}

# Closes the jamkey in use with ﾌｧｲﾙ → 閉じる; with $1, first answers the box captioned 設定 that
# must come then, screenshot named $1.
close_jamkey() {
  local box
  open_menu alt+f
  xdotool key c
  if [ -n "${1:-}" ]; then
    box=$(await_window "設定")
    [ -n "$box" ] || fail "no notice that the settings were merged at the end"
    shoot "$1"
    focus_window "$box"
    xdotool key Return
  fi
  for _ in $(seq 150); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PROGRAM_PID" 2>/dev/null && fail "jamkey did not end"
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=""
}

copy_program_folder "$1"

# The first chooses 16進 for copying, the second 10進 for pasting; the first closes, then the
# second, which keeps both.
start_jamkey FIRST
start_jamkey SECOND
use_jamkey FIRST
choose_in_dialog "Down Down Down"
use_jamkey SECOND
choose_in_dialog "Tab Tab Down Down"
use_jamkey FIRST
close_jamkey
[ "$(settings_words)" = "1 3 0 0 0 0" ] || fail "the first saved $(settings_words)"
use_jamkey SECOND
close_jamkey merged_at_the_end
[ "$(settings_words)" = "1 3 0 2 0 0" ] || fail "the second saved $(settings_words), not both choices"
echo "two jamkey: both choices kept in jamkey.dat ($(settings_words)), the second said so"

# The first chooses 10進 for copying and closes; the second's dialog then shows 10進 with a notice,
# and its copy of 도비 gives references in decimal.
start_jamkey FIRST
start_jamkey SECOND
use_jamkey FIRST
choose_in_dialog "Down Down space"
close_jamkey
[ "$(settings_words)" = "1 2 0 2 0 0" ] || fail "the first saved $(settings_words)"
use_jamkey SECOND
choose_in_dialog "" dialog_read_again
xdotool type --delay 100 ehql
xdotool key ctrl+c
copied=$(await_output "&#46020;&#48708;" xclip -o -selection clipboard)
[ "$copied" = "&#46020;&#48708;" ] || fail "the second copied '$copied', not in the pattern the first saved"
echo "two jamkey: the second copied with the first's new pattern: $copied"
