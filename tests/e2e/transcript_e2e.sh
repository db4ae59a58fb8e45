#!/usr/bin/env bash
# Opens a transcript the way a file manager's "Open with" does, under a
# reparenting window manager (openbox, metacity or xfwm4) on a private X
# server: `gpa-calculator FILE.xlsx` shows the main window and a transcript
# window centred on the screen, and closing the main window takes the
# transcript window with it.
# Usage: transcript_e2e.sh <openbox|metacity|xfwm4> <path to gpa-calculator>
set -euo pipefail

wm=${1:?usage: $0 <openbox|metacity|xfwm4> <gpa-calculator>}
program=${2:?usage: $0 <openbox|metacity|xfwm4> <gpa-calculator>}
source "$(dirname "$0")/../x_session.sh"

require_tools Xvfb xauth xdotool xprop xwininfo wmctrl "$wm"
/usr/bin/python3 -c 'import openpyxl' 2>/dev/null || { echo "SKIP: no openpyxl"; exit 77; }
run_again_on_xvfb "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"

work=$(mktemp -d)
wm_pid=""
app_pid=""
trap 'end_session $app_pid $wm_pid' EXIT

fail() {
  echo "FAIL ($wm): $*"
  [[ -s $work/program.log ]] && tail -n 20 "$work/program.log"
  exit 1
}

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
chmod 700 "$work"
/usr/bin/python3 "$(dirname "$0")/transcript_workbook.py" "$work/成绩单.xlsx"

# The window manager keeps its settings in the scratch directory.
start_window_manager "$wm" "$work"

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  "$program" "$work/成绩单.xlsx" >"$work/program.log" 2>&1 &
app_pid=$!

transcript_window() { xdotool search --onlyvisible --name '成 绩 单' 2>/dev/null | head -n 1; }
shown() { [[ -n $(transcript_window) ]]; }
within 60 shown || fail "no transcript window came up"
window=$(transcript_window)
geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
((width == 720)) || fail "the transcript window is $width pixels wide"
((x == (1280 - 720) / 2)) || fail "the transcript window is not centred: x=$x"

# The program raises and activates the transcript window once it has shown it: wait for that,
# so that it cannot take the focus back after the main window is activated below, and Alt+F4
# closes the window meant.
transcript_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; }
within 60 transcript_active || fail "the transcript window was not made the active window"

# Closing the main window (Alt+F4 through the window manager) ends the
# program and every transcript window with it.
main=$(xdotool search --onlyvisible --name '^绩点计算程序$' | head -n 1)
[[ -n $main ]] || fail "no main window"
focus_window "$main" || fail "the main window did not take the focus"
xdotool key alt+F4
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
within 60 ended || fail "the program did not end with its main window; the active window is $(xdotool getactivewindow getwindowname 2>&1), the program's windows: $(for w in $(xdotool search --onlyvisible --class gpa-calculator); do xdotool getwindowname "$w"; done | tr '\n' ',')"
app_pid=""
echo "PASS"
