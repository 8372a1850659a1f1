#!/usr/bin/env bash
# sorvel's Japanese-to-Korean quiz under a real window manager (openbox): the keyboard window
# opens with its frame directly below the modal study window's frame, stands above the study
# window and stays above it when the study window is activated, is opaque there, and takes the
# typing, which is drawn in the study window and judged right.
# Usage: sorvel_window_manager.sh SORVEL KTGTOOL
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
start_window_manager
ktgtool=$2
copy_program_folder "$1"
only_material "$ktgtool" Q $'한\tいち'

# The keyboard's frame directly below the study window's frame, title bar and all.
expect_keyboard_below() {
  for _ in $(seq 50); do
    [ "$(frame_top "$KEYBOARD")" = "$(frame_bottom "$STUDY")" ] && break
    sleep 0.1
  done
  [ "$(frame_top "$KEYBOARD")" = "$(frame_bottom "$STUDY")" ] ||
    fail "the keyboard's frame starts at $(frame_top "$KEYBOARD"), not below the study window's frame ($(frame_bottom "$STUDY"))"
  echo "the keyboard's frame starts right below the study window's frame"
}

# The keyboard above the study window in the stacking order, and opaque.
expect_keyboard_above_and_opaque() {
  local opacity
  for _ in $(seq 50); do
    is_above "$KEYBOARD" "$STUDY" && break
    sleep 0.1
  done
  is_above "$KEYBOARD" "$STUDY" ||
    fail "$1: the keyboard is below the study window ($(stacking_order | tr '\n' ' '))"
  opacity=$(window_opacity "$KEYBOARD")
  [ "$opacity" = none ] || [ "$opacity" = 0xffffffff ] ||
    fail "$1: the keyboard's opacity is $opacity, not opaque"
  echo "$1: the keyboard stands above the study window, opaque ($opacity)"
}

start_program sorvel "Vestra"
atspi press "日本語->韓国語"
STUDY=$(await_window "Q　　1/1")
[ -n "$STUDY" ] || fail "the question did not appear"
KEYBOARD=$(await_window "Zelpaキーボード")
[ -n "$KEYBOARD" ] || fail "the keyboard did not open with the question"
xprop -id "$STUDY" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
  fail "the study window is not modal: $(xprop -id "$STUDY" _NET_WM_STATE)"
expect_keyboard_above_and_opaque "the question opened"
expect_keyboard_below

focus_window "$KEYBOARD"
xdotool type --delay 100 gks
syllable_glyph $((0xD55C)) "$WORK/han.png"
region_shows "$STUDY" "" "$WORK/han.png" ||
  fail "what was typed on the keyboard is not drawn in the study window"
echo "typing g k s on the keyboard drew 한 in the modal study window"

focus_window "$STUDY"
expect_keyboard_above_and_opaque "the study window activated"
xdotool key Return  # 判定
xdotool key space  # 次へ: the run ends with its summary
close_run_summary
history=$("$ktgtool" info "$WORK/Q.ktg" | grep "^j2k")
grep -q "running=0.*runs=1/1$" <<<"$history" || fail "the finished run reads: $history"
echo "the answer was judged right and the run logged"
