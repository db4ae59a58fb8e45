#!/usr/bin/env bash
# The program on a Wayland compositor (a headless weston of its own, through
# Qt's wayland platform): it starts, maps its 545 x 380 window, prints nothing
# on stderr (no warning about window opacity or anything else), and a
# termination request ends it through its close path (the fade-out, then the
# close) with status 0. Then the main window's fade tests run there too.
# Usage: wayland_smoke.sh <path to gpa-calculator> <path to tst_main_shell>
set -euo pipefail

program=${1:?usage: $0 <gpa-calculator> <tst_main_shell>}
source "$(dirname "$0")/../x_session.sh"
source "$(dirname "$0")/wayland_session.sh"
read_window_geometry
shell_test=${2:?usage: $0 <gpa-calculator> <tst_main_shell>}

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

start_weston "$work"

QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 "$program" >"$work/program.out" 2>"$work/program.err" &
app_pid=$!

size=""
window_mapped() {
  size=$(toplevel_size 绩点计算程序)
  [[ -n $size ]] && return 0
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.err")"
  return 1
}
within 60 window_mapped || fail "the compositor shows no window of the program"
[[ $size == "${main_width}x$main_height" ]] ||
  fail "the program's window is $size, not ${main_width}x$main_height"
echo "window mapped, $size"

# A termination request closes the window the way the close button does.
kill -TERM "$app_pid"
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
within 60 program_ended || fail "the program still runs a minute after SIGTERM"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$work/program.err")"
[[ ! -s $work/program.err ]] || fail "the program printed on stderr: $(sort "$work/program.err" | uniq -c)"
echo "the program ended with status 0 and printed nothing on stderr"

# The fades tick by tick on this platform, asking it for no opacity.
QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 QT_ENABLE_HIGHDPI_SCALING=0 "$shell_test" -silent ||
  fail "the main window's shell tests failed on Wayland"
echo "PASS"
