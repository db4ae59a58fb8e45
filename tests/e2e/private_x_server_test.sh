#!/usr/bin/env bash
# The tests' X server launcher under the load it meets in `ctest -j`: servers
# started at the same moment must each get a display of their own, admit only
# their own cookie, pass the command's status through and be gone afterwards,
# with the session's bus.
# Under `xvfb-run -a` two of them could take one display number.
set -euo pipefail

launcher=$(cd "$(dirname "$0")/../../scripts" && pwd)/private-x-server.sh
source "$(dirname "$0")/../x_session.sh"
require_tools Xvfb xauth xdpyinfo dbus-daemon gdbus

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Each client records its display and the server's process, then checks that
# a stranger without the cookie is refused.
servers=12
pids=()
for i in $(seq "$servers"); do
  bash "$launcher" "-screen 0 320x240x24" bash -c '
    xdpyinfo >/dev/null || exit 3
    XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 && exit 4
    echo "$DISPLAY" >"$1"
  ' _ "$work/display.$i" >"$work/log.$i" 2>&1 &
  pids+=($!)
done
for i in $(seq "$servers"); do
  status=0
  wait "${pids[$((i - 1))]}" || status=$?
  case $status in
    0) ;;
    3) fail "client $i could not reach its own server: $(cat "$work/log.$i")" ;;
    4) fail "client $i's server admitted a client without its cookie" ;;
    *) fail "client $i ended with $status: $(cat "$work/log.$i")" ;;
  esac
done
distinct=$(cat "$work"/display.* | sort -u | wc -l)
((distinct == servers)) || fail "$servers servers started at once shared displays: $(cat "$work"/display.*)"

# The command's status is the launcher's, and the server ends with it.
status=0
bash "$launcher" "-screen 0 320x240x24" bash -c 'echo "$DISPLAY" >"$1"; exit 7' _ "$work/last" || status=$?
((status == 7)) || fail "the command's status 7 came back as $status"
number=$(sed 's/^://' "$work/last")
if [[ -e /tmp/.X11-unix/X$number ]] && xdpyinfo -display ":$number" >/dev/null 2>&1; then
  fail "the server of display :$number outlived its command"
fi

# The session has a bus of its own, and it ends with the session together with every program on
# it, which would otherwise write into a home the test removes (a window manager's settings
# service, the accessibility bus).
bash "$launcher" "-screen 0 320x240x24" bash -c '
  source "$2"
  [[ -n $DBUS_SESSION_BUS_ADDRESS ]] || exit 3
  gdbus monitor --session --dest org.freedesktop.DBus >/dev/null 2>&1 &
  echo "$GPA_SESSION_BUS_PID $!" >"$1"
  on_the_bus() { session_bus_clients | grep -qx "$!"; }
  within 60 on_the_bus || exit 4
' _ "$work/bus" "$(dirname "$0")/../x_session.sh" || fail "no session bus with a program on it"
ended() { [[ $(ps -o stat= -p "$1" 2>/dev/null) != [^Z]* ]]; }
read -r bus client <"$work/bus"
ended "$bus" || fail "the session's bus outlived it"
ended "$client" || fail "a program on the session's bus outlived it"

# A server that cannot start is reported, not waited for.
status=0
bash "$launcher" "-no-such-option" true >"$work/bad" 2>&1 || status=$?
((status == 1)) || fail "a server that cannot start gave status $status"
grep -q 'Xvfb did not start' "$work/bad" || fail "no message for a server that cannot start"
echo "PASS"
