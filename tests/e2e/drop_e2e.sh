#!/usr/bin/env bash
# A file dropped on the main window the way a file manager drops it, under a
# reparenting window manager on a private X server, through the X server's own
# drag and drop (XDND) from a small drag source: a transcript window of the
# file comes up. A text dropped on the first course field is refused there and
# nothing is taken.
# Usage: drop_e2e.sh <openbox|metacity|xfwm4> <gpa-calculator> <drag_source>
set -euo pipefail

usage="usage: $0 <openbox|metacity|xfwm4> <gpa-calculator> <drag_source>"
wm=${1:?$usage}
program=${2:?$usage}
drag_source=${3:?$usage}
source "$(dirname "$0")/../x_session.sh"
read_window_geometry

require_tools Xvfb xauth xdotool xprop xwininfo wmctrl "$wm"
/usr/bin/python3 -c 'import openpyxl' 2>/dev/null || { echo "SKIP: no openpyxl"; exit 77; }
run_again_on_xvfb "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"

work=$(mktemp -d)
wm_pid=""
app_pid=""
source_pid=""
trap 'end_session $source_pid $app_pid $wm_pid' EXIT

fail() {
  echo "FAIL ($wm): $*"
  [[ -s $work/program.log ]] && tail -n 20 "$work/program.log"
  [[ -s $work/source.log ]] && tail -n 20 "$work/source.log"
  exit 1
}

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
chmod 700 "$work"
workbook=$work/成绩单.xlsx
/usr/bin/python3 "$(dirname "$0")/transcript_workbook.py" "$workbook"
start_window_manager "$wm" "$work"
xdotool mousemove 1 1

export -n QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=""
main_shown() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
  window=$(xdotool search --onlyvisible --name '^绩点计算程序$' 2>/dev/null | head -n 1 || true)
  [[ -n $window ]]
}
within 60 main_shown || fail "no main window came up"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
main_x=$X main_y=$Y

# Starts the drag source offering the given data (--file PATH or --text TEXT)
# at the top left of the screen and waits for it; sets source.
start_source() {
  : >"$work/source.log"
  QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$drag_source" "$@" >"$work/source.log" 2>&1 &
  source_pid=$!
  source=""
  source_shown() {
    kill -0 "$source_pid" 2>/dev/null || fail "the drag source ended: $(cat "$work/source.log")"
    source=$(xdotool search --onlyvisible --name '^drag source$' 2>/dev/null | head -n 1 || true)
    [[ -n $source ]]
  }
  within 60 source_shown || fail "the drag source did not come up"
  # To the left of the main window, whose left edge is hundreds of pixels in.
  xdotool windowmove "$source" 0 0
  source_clear() {
    eval "$(xdotool getwindowgeometry --shell "$source" | grep -E '^[XY]=')"
    ((X + 120 < main_x))
  }
  within 60 source_clear || fail "the drag source stays at $X,$Y, over the main window"
}
stop_source() {
  kill "$source_pid" 2>/dev/null || true
  wait "$source_pid" 2>/dev/null || true
  source_pid=""
}

# What xdotool runs in the middle of a gesture (exec --sync) and waits for; a
# failing wait stops the gesture. "started" waits for the drag to start,
# "answer" for an answer of the target (a status line of the drag source)
# newer than the last one it saw.
log=$work/source.log seen=$work/answers-seen
cat >"$work/wait.sh" <<'WAIT'
source "$2"
log=$3 seen=$4
count() { grep -c '^status ' "$log" || true; }
started() { grep -qx started "$log"; }
newer() { (($(count) > $(cat "$seen"))); }
case $1 in
  started) within 60 started ;;
  answer) within 60 newer && count >"$seen" ;;
esac
WAIT
x_session=$(cd "$(dirname "$0")/.." && pwd)/x_session.sh
# Adds the wait to the gesture being built.
wait_for() {
  gesture+=(exec --sync --terminator END bash "$work/wait.sh" "$1" "$x_session" "$log" "$seen" END)
}

# Drags from the source to the point x,y of the main window and drops there;
# the target's last answer there must be <accept|refuse>. The press, the moves
# and the release go through ONE xdotool connection: the X server keeps one
# client's requests in order, but may take a new client's move before the
# release a finished one left behind.
# The source asks the target about a place only when the pointer moves and
# its last question is answered, and drops moves meanwhile: so the pointer
# moves a pixel on the spot until three answers came while it stayed there,
# the last of which is about this very place. (getmouselocation is a round
# trip: each move has reached the source before xdotool waits.)
drag_to() {
  local x=$((main_x + $1)) y=$((main_y + $2)) verdict=$3
  echo 0 >"$seen"
  local gesture=(mousemove --window "$source" 60 60 mousedown 1)
  wait_for started
  local step round
  for step in 1 2 3 4 5 6 7 8 9 10; do
    gesture+=(mousemove $((60 + (x - 60) * step / 10)) $((60 + (y - 60) * step / 10)) sleep 0.02)
  done
  gesture+=(getmouselocation)
  for round in 1 2 3; do
    gesture+=(mousemove $((x + round % 2)) "$y" getmouselocation)
    wait_for answer
  done
  gesture+=(mouseup 1)
  xdotool "${gesture[@]}" >/dev/null || fail "the drag got no answers: $(cat "$log")"
  local last
  last=$(grep '^status ' "$log" | tail -n 1)
  [[ $last == "status $verdict" ]] || fail "the target's last answer at $x,$y was '$last', not $verdict"
  finished() { grep -q '^finished ' "$log"; }
  within 60 finished || fail "the drag did not end: $(cat "$log")"
  xdotool mousemove 1 1
}

# A text dropped on the first course field: the window refuses it at that very place (its last
# answer there), and the drag ends with nothing taken. A picture of the field is no check here: a
# hint or the hover look may come and go over it while a slow program catches up.
field_x=$((8 + 8 + 95)) field_y=$((42 + 20 + 9))
start_source --text 高等数学
drag_to "$field_x" "$field_y" refuse
grep -q '^finished ignore$' "$work/source.log" || fail "a text dropped on the course field was taken: $(cat "$work/source.log")"
echo "a text dropped on the course field is refused"
stop_source

# The workbook dropped on the free part of the title strip opens its transcript.
start_source --file "$workbook"
drag_to 300 12 accept
transcript_shown() { [[ -n $(xdotool search --onlyvisible --name "^成 绩 单 - $workbook\$" 2>/dev/null) ]]; }
within 60 transcript_shown || fail "no transcript window came up for the dropped file"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "PASS ($wm): a file dropped on the main window opens its transcript"
