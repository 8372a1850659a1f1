#!/usr/bin/env bash
# jamkey as a screen reader sees it, through the accessibility bus (AT-SPI): the jamo buttons are
# named by their jamo and can be pressed by name, and the text line's name is the text, after
# typed keys as after pressed buttons.
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus

readonly LINE="入力した文字"

# Waits until the text line reads `expected`.
expect_line() {
  local read
  read=$(await_output "$1" atspi name "$LINE")
  [ "$read" = "$1" ] || fail "after $2 the text line reads '$read', not '$1'"
  echo "after $2 the text line reads '$1'"
}

copy_program_folder "$1"
start_program jamkey "Zelpaキーボード"
shown=$(atspi name "$LINE") || fail "the text line is not on the accessibility bus"
[ -z "$shown" ] || fail "the empty text line reads '$shown'"
echo "the text line is on the accessibility bus, empty"
xdotool type --delay 100 gks
expect_line "한" "typing g k s"
atspi press "ㄱ"
expect_line "한ㄱ" "pressing the button ㄱ"
atspi press "ㅏ"
expect_line "한가" "pressing the button ㅏ"
xdotool key BackSpace
expect_line "한ㄱ" "BackSpace"
