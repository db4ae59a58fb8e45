#!/usr/bin/env bash
# A transcript opened the way a file manager opens it (`gpa-calculator
# FILE.xlsx`) on a Wayland compositor (a headless weston of its own, through
# Qt's wayland platform): the compositor maps the main window and a 720 x 600
# transcript window titled with the file, the program prints nothing on stderr
# (no warning about window opacity or anything else), and a termination
# request closes both windows and ends it with status 0.
# Usage: wayland_transcript.sh <path to gpa-calculator>
set -euo pipefail

program=${1:?usage: $0 <gpa-calculator>}
source "$(dirname "$0")/../x_session.sh"
source "$(dirname "$0")/wayland_session.sh"
read_window_geometry
/usr/bin/python3 -c 'import openpyxl' 2>/dev/null || { echo "SKIP: no openpyxl"; exit 77; }

work=$(mktemp -d)
chmod 700 "$work"
weston_pid=""
app_pid=""
cleanup() {
  [[ -n $app_pid ]] && kill -KILL "$app_pid" 2>/dev/null || true
  stop_weston
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

workbook=$work/成绩单.xlsx
/usr/bin/python3 "$(dirname "$0")/transcript_workbook.py" "$workbook"
start_weston "$work"

HOME=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 \
  "$program" "$workbook" >"$work/program.out" 2>"$work/program.err" &
app_pid=$!

main_size="" transcript_size=""
both_mapped() {
  main_size=$(toplevel_size 绩点计算程序)
  # Qt adds the program's name to a window title that lacks it.
  transcript_size=$(toplevel_size "成 绩 单 - $workbook — 绩点计算程序")
  [[ -n $main_size && -n $transcript_size ]] && return 0
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.err")"
  return 1
}
within 60 both_mapped ||
  fail "the compositor shows no transcript window beside the main window ($(weston-debug scene-graph 2>/dev/null | grep 'top-level window' || true))"
[[ $main_size == "${main_width}x$main_height" ]] ||
  fail "the main window is $main_size, not ${main_width}x$main_height"
[[ $transcript_size == 720x600 ]] || fail "the transcript window is $transcript_size, not 720x600"
echo "the main window ($main_size) and the transcript window ($transcript_size) are mapped"

# A termination request closes the main window the way its close button does,
# and every transcript window with it.
kill -TERM "$app_pid"
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
within 60 program_ended || fail "the program still runs a minute after SIGTERM"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$work/program.err")"
[[ ! -s $work/program.err ]] || fail "the program printed on stderr: $(sort "$work/program.err" | uniq -c)"
echo "PASS: the program ended with status 0 and printed nothing on stderr"
