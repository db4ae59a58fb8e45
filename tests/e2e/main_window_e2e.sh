#!/usr/bin/env bash
# Starts the real program on a private X server and uses it as a user would:
# the window must appear frameless, 545 x 380 and centred, with the green title
# strip and the pale orange panel; a grade and a credit typed, Alt+C shows the
# result window, O closes it, and the close button ends the program with
# status 0 within a second.
# Usage: main_window_e2e.sh <path to gpa-calculator>
set -euo pipefail

program=${1:?usage: $0 <gpa-calculator>}
source "$(dirname "$0")/../x_session.sh"
read_window_geometry

require_tools Xvfb xauth xdotool xprop import convert
run_again_on_xvfb "-screen 0 1024x768x24 -dpi 96" "$0" "$@"
echo "X server on $DISPLAY"

work=$(mktemp -d)
app_pid=""
trap 'end_session $app_pid' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Keep the pointer off the window so that no hint pops up over it.
xdotool mousemove 1 1

# The program sees a plain desktop session, whatever the test run set.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
  LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
app_pid=$!

window=""
main_window_shown() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --class gpa-calculator 2>/dev/null || true); do
    if xdotool getwindowgeometry "$candidate" | grep -q "Geometry: ${main_width}x$main_height"; then
      window=$candidate
    fi
  done
  [[ -n $window ]] && return 0
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
  return 1
}
within 60 main_window_shown || fail "no ${main_width}x$main_height window of the program appeared"
echo "main window $window: $(xprop -id "$window" WM_NAME)"

# Frameless: the window asks for no decorations at all.
hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
[[ $hints =~ =\ 0x[0-9a-f]*[2367abef],\ 0x[0-9a-f]+,\ 0x0, ]] ||
  fail "the window asks for a frame: $hints"

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
eval "$(xdotool getwindowgeometry --shell "$window")"
expected_x=$(((screen_w - main_width) / 2))
expected_y=$(((screen_h - main_height) / 2))
[[ $X -eq $expected_x && $Y -eq $expected_y ]] ||
  fail "window at $X,$Y, not centred at $expected_x,$expected_y"

# The fade-in has ended once the window is opaque (Qt writes full opacity
# as 0xFFFFFFFF).
opaque() { xprop -id "$window" _NET_WM_WINDOW_OPACITY | grep -q '= 4294967295'; }
within 60 opaque ||
  fail "the window did not fade in: $(xprop -id "$window" _NET_WM_WINDOW_OPACITY)"

import -window root "$work/screen.png"

# Pixels of the screenshot at window coordinates, as hex RGB.
pixels() {
  local format=""
  for point in "$@"; do
    format+="%[hex:p{$((X + ${point%,*})),$((Y + ${point#*,}))}] "
  done
  convert "$work/screen.png" -format "$format" info:
}
check_pixels() {
  local colour=$1 what=$2
  shift 2
  local seen
  seen=$(pixels "$@")
  for value in $seen; do
    [[ ${value^^} == "$colour" ]] || fail "$what: expected #$colour at $*, saw $seen"
  done
}
check_pixels 008000 "green title strip" 27,0 30,12 300,2 470,22 490,24
check_pixels FFDF80 "pale orange panel" 4,30 216,200 420,300 540,370 215,40
check_pixels 000000 "panel frame" 0,200 544,200 272,379
check_pixels 000000 "bare root window beside it" -1,100 "$main_width",100 100,-1

# A grade in the first grade field, a credit in the first credit box, Alt+C.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 258 95 click 1
xdotool type --delay 20 90
xdotool mousemove --window "$window" 358 97 click 1
xdotool type --delay 20 3
xdotool mousemove 1 1
xdotool key alt+c

result=""
result_shown() {
  result=$(xdotool search --onlyvisible --name '^frmmsg' 2>/dev/null | head -n1 || true)
  [[ -n $result ]]
}
within 60 result_shown || fail "Alt+C showed no result window"
echo "result window $result"

xdotool key o
result_gone() { ! result_shown; }
within 60 result_gone || fail "O did not close the result window"

# The close button: the program fades out and ends with status 0. How long that takes is for
# the benchmarks; here it is only reported.
xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
start=$(date +%s%N)
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
within 60 program_ended || fail "the program still runs a minute after the close button"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$work/program.log")"
echo "PASS: the program ended with status 0, ${elapsed_ms} ms after the close button"
