# Shared steps of the end-to-end checks: a real X server, the program in it, keys from xdotool.
set -euo pipefail

fail() { echo "$1"; exit 1; }

# Gives the script an X server of its own. Xvfb picks a free display itself and reports it only
# once it accepts connections, so scripts running side by side never share or race for one. It
# must not reset when its last client leaves: a program started during a reset cannot connect.
run_under_x() {
  unset QT_QPA_PLATFORM
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  [ -s "$display_file" ] || { echo "Xvfb did not start"; exit 1; }
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
  rm -f "$display_file"
  trap clean_up EXIT
  # ZELPA_E2E_WINDOW_MANAGER=1 runs the whole check once more under a window manager.
  [ "${ZELPA_E2E_WINDOW_MANAGER:-}" = 1 ] && start_window_manager
  return 0
}

clean_up() {
  stop_program
  local pid
  for pid in "${WM_PID:-}" "${DBUS_SESSION_BUS_PID:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  [ -n "${WM_PID:-}" ] && wait "$WM_PID" 2>/dev/null
  [ -n "${SCRATCH:-}" ] && rm -rf "$SCRATCH"
  [ -n "${RUNTIME_DIR:-}" ] && rm -rf "$RUNTIME_DIR"
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  return 0
}

# Starts openbox in the script's X server and waits until it manages windows. Sets WM_PID.
start_window_manager() {
  [ -n "${WM_PID:-}" ] && return 0
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# The X windows of the root's stacking order, bottom first, as xdotool writes window ids.
stacking_order() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/, /\n/g' |
    while read -r id; do printf '%d\n' "$id"; done
}

# True when window $1 stands above window $2 in the stacking order.
is_above() {
  local order
  order=$(stacking_order)
  local upper lower
  upper=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  lower=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

# The top and bottom edges of a window's frame, the window manager's decoration included.
frame_top() {
  local y top
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  top=$(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F'[=,] *' '{print $4}')
  echo $((y - ${top:-0}))
}
frame_bottom() {
  local bottom
  bottom=$(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F'[=,] *' '{print $5}')
  xwininfo -id "$1" | awk -v b="${bottom:-0}" '/Absolute upper-left Y/ {y=$4} /Height/ {h=$2} END {print y + h + b}'
}

# A window's _NET_WM_WINDOW_OPACITY in hex, or "none" when it has none (opaque).
window_opacity() {
  local value
  value=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY | sed -n 's/^_NET_WM_WINDOW_OPACITY(CARDINAL) = //p')
  if [ -n "$value" ]; then printf '0x%08x' "$value"; else printf none; fi
}

# Starts a private session bus with the accessibility bus behind it, so the program's controls can
# be read as a screen reader reads them. Qt joins AT-SPI only when asked or when a screen reader
# runs.
start_accessibility_bus() {
  RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR=$RUNTIME_DIR
  eval "$(dbus-launch --sh-syntax)"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# atspi press NAME [WINDOW]: presses the program's shown push button captioned NAME (in the
#   window captioned WINDOW when given), as a screen reader does.
# atspi point NAME [WINDOW]: prints the screen position "X Y" of that button's centre.
# atspi name DESCRIPTION: prints the name of the program's control so described.
# atspi texts -: prints the names of the program's shown texts (labels, drawn Korean), one a line.
# Waits (up to 15 s) for the program to appear on the accessibility bus and for the control.
atspi() {
  timeout 30 /usr/bin/python3 - "$PROGRAM_PID" "$@" <<'PYTHON'
import sys, time
import pyatspi

pid, command, key = int(sys.argv[1]), sys.argv[2], sys.argv[3]
window = sys.argv[4] if len(sys.argv) > 4 else None

def shown_button(node):
    return (node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == key
            and node.getState().contains(pyatspi.STATE_SHOWING))

if command == "texts":
    def shown_text(node):
        return (node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)
                and node.getState().contains(pyatspi.STATE_SHOWING))
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            for node in pyatspi.findAllDescendants(application, shown_text):
                print(node.name)
    sys.exit(0)
wanted = {
    "press": shown_button,
    "point": shown_button,
    "name": lambda node: node.description == key,
}[command]

def find():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.get_process_id() != pid:
            continue
        for top in application:
            if top is not None and (window is None or top.name == window):
                node = pyatspi.findDescendant(top, wanted)
                if node is not None:
                    return node
    return None

for _ in range(75):
    node = find()
    if node is not None:
        break
    time.sleep(0.2)
else:
    sys.exit("no such control: " + " ".join(sys.argv[2:]))
if command == "press":
    node.queryAction().doAction(0)
elif command == "point":
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(box.x + box.width // 2, box.y + box.height // 2)
else:
    print(node.name)
PYTHON
}

# Clicks the program's shown push button captioned $1 (in the window captioned $2 when given)
# with the pointer, where the button is seen on the screen.
click_button() {
  local at
  at=$(atspi point "$@") || fail "no button $* to click"
  # shellcheck disable=SC2086 # "X Y"
  xdotool mousemove $at click 1
}

# Leaves sorvel's scratch folder with one material and no remembered choice: ktgtool $1 makes
# $WORK/$2.ktg titled $2 from the words that follow, each "korean<TAB>japanese".
only_material() {
  local ktgtool=$1 title=$2 word
  shift 2
  rm -rf "$WORK/materials" "$WORK/config.dat"
  printf 'korean\tjapanese\texplanation\tlink\n' >"$WORK/words.tsv"
  for word in "$@"; do
    printf '%s\t\t\n' "$word" >>"$WORK/words.tsv"
  done
  "$ktgtool" import "$WORK/words.tsv" -o "$WORK/$title.ktg" --title "$title" >/dev/null
}

# A scratch copy of the program folder of program $1, named $2 (default "program"), in a scratch
# folder that is removed when the script ends and also keeps the registry stand-in and the
# desktop entries. jamkey has run there before (its settings file exists), so it asks no
# first-run question. Sets WORK to the program folder.
copy_program_folder() {
  SCRATCH=$(mktemp -d)
  WORK="$SCRATCH/${2:-program}"
  mkdir "$WORK"
  cp -r "$(dirname "$1")/." "$WORK/"
  export XDG_CONFIG_HOME="$SCRATCH/.config" XDG_DATA_HOME="$SCRATCH/.local/share"
  [ -e "$WORK/jamkey.dat" ] || : >"$WORK/jamkey.dat"
}

# Waits (up to 30 s) until the program shows a window captioned exactly `title` and prints its
# id. Only mapped windows count: keys sent to a window not yet mapped are lost.
await_window() {
  local title=$1 window=""
  for _ in $(seq 300); do
    window=$(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^$title\$" 2>/dev/null | head -n 1) &&
      [ -n "$window" ] && break
    sleep 0.1
  done
  printf '%s' "$window"
}

# Closes window $1 with Escape (the close box's way, or No in a question) and waits until the
# window captioned $2 is shown, then gives it the focus; fails with $3 when it is not. Sets WINDOW.
escape_back_to() {
  focus_window "$1"
  xdotool key Escape
  WINDOW=$(await_window "$2")
  [ -n "$WINDOW" ] || fail "$3"
  focus_window "$WINDOW"
}

# Closes the summary that a finished quiz run ends with (閉じる, its default button) and waits for
# the menu. Sets WINDOW.
close_run_summary() {
  local summary
  summary=$(await_window "結果")
  [ -n "$summary" ] || fail "no summary after the run"
  focus_window "$summary"
  xdotool key Return
  WINDOW=$(await_window "Vestra")
  [ -n "$WINDOW" ] || fail "the menu did not come back after the summary"
}

# The caption a window manager shows for a window (its _NET_WM_NAME).
window_caption() {
  xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Gives a window the keyboard focus. Without a window manager the window under the pointer has
# it, so the pointer goes there too; a window manager is asked to activate the window.
focus_window() {
  xdotool mousemove --window "$1" 10 10
  if [ -n "${WM_PID:-}" ]; then
    xdotool windowactivate --sync "$1" 2>/dev/null || true
  else
    xdotool windowfocus --sync "$1" 2>/dev/null || true
  fi
}

# Opens a menu of the program with `keys` (e.g. alt+o) and waits until it is shown, so the next
# key reaches the menu and not the window beneath it.
open_menu() {
  local window
  xdotool key "$1"
  for _ in $(seq 100); do
    for window in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "" 2>/dev/null); do
      xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DROPDOWN_MENU && return 0
    done
    sleep 0.1
  done
  fail "no menu opened with $1"
}

# Starts a program of the scratch folder and waits for its own main window (never one left by an
# earlier start). Sets PROGRAM_PID and WINDOW.
start_program() {
  local program=$1 title=$2
  "$WORK/$program" &
  PROGRAM_PID=$!
  WINDOW=$(await_window "$title")
  [ -n "$WINDOW" ] || { echo "no window captioned $title appeared"; exit 1; }
  sleep 0.5
  focus_window "$WINDOW"
}

stop_program() {
  if [ -n "${PROGRAM_PID:-}" ]; then
    kill "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
  fi
  PROGRAM_PID=""
}

# With ZELPA_E2E_SHOTS set, leaves a screenshot of the whole screen there as $1.png.
shoot() {
  [ -n "${ZELPA_E2E_SHOTS:-}" ] && import -window root "$ZELPA_E2E_SHOTS/$1.png"
  return 0
}

# Types two-set keys $2 on the keyboard window that opens with study window $1 and gives the
# study window the focus again, ready for 判定.
type_on_keyboard_of() {
  local keyboard
  keyboard=$(await_window "Zelpaキーボード")
  [ -n "$keyboard" ] || fail "the keyboard did not open"
  sleep 0.3
  focus_window "$keyboard"
  xdotool type --delay 60 "$2"
  focus_window "$1"
}

# The study window's buttons 判定 and 次へ.
# Waits for the study window captioned $1 (a question), types two-set keys $2 on its keyboard and
# judges the answer (Return presses 判定, the default button).
answer_question() {
  local study
  study=$(await_window "$1")
  [ -n "$study" ] || fail "question $1 did not appear"
  type_on_keyboard_of "$study" "$2"
  xdotool key Return
}
press_judge() { atspi press "判定"; }
press_next() { atspi press "次へ"; }

# Waits until `command` prints `expected` (up to 15 s); prints what it printed last.
await_output() {
  local expected=$1 output=""
  shift
  for _ in $(seq 150); do
    output=$("$@" 2>/dev/null) || true
    [ "$output" = "$expected" ] && break
    sleep 0.1
  done
  printf '%s' "$output"
}

# Grabs window $2, or of it only the region $3 (a crop geometry of ImageMagick), into a
# black-and-white picture $1: glyph strokes black, everything light white.
grab_window() {
  import -window "$2" "$1.raw.png"
  if [ -n "${3:-}" ]; then
    convert "$1.raw.png" -crop "$3" +repage -colorspace gray -threshold 50% "$1"
  else
    convert "$1.raw.png" -colorspace gray -threshold 50% "$1"
  fi
}

# The 18 × 18 glyph of a syllable, cut from its sheet into a picture file.
syllable_glyph() {
  local code=$(( $1 - 0xAC00 )) out=$2 source_dir
  source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  local sheet=$(( code / 588 )) row=$(( code % 588 / 28 )) column=$(( code % 28 ))
  convert "$source_dir/data/glyphs/sheet$(printf %02d $sheet).png" \
    -crop "18x18+$(( 28 * column ))+$(( 24 * row ))" +repage -colorspace gray "$out"
}

# True when window $1 shows, in its region $2 (all of it when ""), every picture that follows,
# pixel for pixel; grabs again for up to 15 s, since the program draws in its own time. The last
# grab stays in $WORK/shot.png.
region_shows() {
  local window=$1 region=$2 picture missing
  shift 2
  for _ in $(seq 50); do
    grab_window "$WORK/shot.png" "$window" "$region"
    missing=""
    for picture in "$@"; do
      contains_picture "$WORK/shot.png" "$picture" || missing=$picture
    done
    [ -z "$missing" ] && return 0
    sleep 0.3
  done
  return 1
}

# True when the program's window shows every given picture in its top, where the keyboard's text
# line lies under the menu bar. (Searching the whole window for a glyph takes seconds.)
window_shows() {
  region_shows "$WINDOW" x64+0+0 "$@"
}

# True once window $1 shows at least 200 pixels of exactly the colour $2 (e.g. "#0000ff"), as the
# study window's mark does: ○ in blue for a right answer, × in red for a wrong one.
shows_colour() {
  local count
  for _ in $(seq 50); do
    count=$(import -window "$1" png:- 2>/dev/null |
      convert - -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null) || count=0
    [ "${count:-0}" -ge 200 ] && return 0
    sleep 0.2
  done
  return 1
}

# True when the picture contains `needle` pixel for pixel somewhere.
contains_picture() {
  local haystack=$1 needle=$2 differing
  differing=$(compare -metric AE -subimage-search "$haystack" "$needle" null: 2>&1 >/dev/null | cut -d' ' -f1) || true
  [ "$differing" = "0" ]
}
