#!/usr/bin/env bash
# jamkey under a real window manager (openbox): the keyboard is translucent (200/255) and stays
# above another window that is activated over it, and it takes typing before and after the
# pattern dialog; the text line is read through the accessibility bus.
source "$(dirname "$0")/lib.sh"
run_under_x
start_accessibility_bus
start_window_manager

readonly LINE="入力した文字"
readonly TRANSLUCENT=0xc8c8c8c8  # 200/255 of the full 32-bit opacity

expect_line() {
  local read
  read=$(await_output "$1" atspi name "$LINE")
  [ "$read" = "$1" ] || fail "after $2 the text line reads '$read', not '$1'"
  echo "after $2 the text line reads '$1'"
}

# With `other` activated, the keyboard above it in the stacking order and translucent.
expect_on_top_and_translucent() {
  local opacity
  focus_window "$other"
  [ "$(xdotool getactivewindow)" = "$other" ] || fail "$1: the other window was not activated"
  for _ in $(seq 50); do
    is_above "$WINDOW" "$other" && break
    sleep 0.1
  done
  is_above "$WINDOW" "$other" || fail "$1: the keyboard is below the other window ($(stacking_order | tr '\n' ' '))"
  opacity=$(window_opacity "$WINDOW")
  [ "$opacity" = "$TRANSLUCENT" ] || fail "$1: the keyboard's opacity is $opacity, not $TRANSLUCENT"
  echo "$1: the keyboard stays above the other window, opacity $opacity"
}

copy_program_folder "$1"
start_program jamkey "Zelpaキーボード"
xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
  fail "the window manager does not keep the keyboard above: $(xprop -id "$WINDOW" _NET_WM_STATE)"

# Another program's window, large enough to cover the keyboard; it ends with the X server.
xmessage -name other -geometry 700x500+0+0 "another window" 2>/dev/null &
other=""
for _ in $(seq 100); do
  other=$(xdotool search --onlyvisible --classname '^other$' 2>/dev/null | head -n 1) && [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "the other window did not appear"
expect_on_top_and_translucent "another window activated"

focus_window "$WINDOW"
xdotool type --delay 100 "gks r"
expect_line "한 ㄱ" "typing g k s, space, r"

open_menu alt+o
xdotool key p
dialog=$(await_window "コピー・貼り付けパターン")
[ -n "$dialog" ] || fail "the pattern dialog did not appear"
escape_back_to "$dialog" "Zelpaキーボード" "the keyboard did not come back after the pattern dialog"
xdotool type --delay 100 " k"
expect_line "한 ㄱ ㅏ" "the pattern dialog, then space and k"
expect_on_top_and_translucent "after the pattern dialog"
