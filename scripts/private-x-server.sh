#!/usr/bin/env bash
# Runs a command on an X server of its own, then stops that server.
#
# Xvfb chooses the display number itself (-displayfd): it binds the first free
# one and only then writes the number, so any number of these can start at the
# same moment without two of them taking one display, which `xvfb-run -a`
# (look for a free lock file, then start a server there) cannot promise. The
# number arrives once the server accepts connections, so no client has to wait
# or retry. The server admits only a fresh cookie from a private authority
# file, and it is stopped by its own process id. The session has a D-Bus
# session bus of its own (session-bus.sh), ended with everything on it before
# the server.
#
# The command sees DISPLAY, XAUTHORITY, DBUS_SESSION_BUS_ADDRESS and
# GPA_SESSION_BUS_PID; its status is this script's.
# Usage: private-x-server.sh "<Xvfb arguments>" command [arguments...]
set -euo pipefail

if (($# < 2)); then
  echo "usage: $0 \"<Xvfb arguments>\" command [arguments...]" >&2
  exit 2
fi
server_args=$1
shift

for tool in Xvfb xauth; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs xvfb and xauth)"
    exit 77
  fi
done

# shellcheck source=session-bus.sh
source "$(dirname "$0")/session-bus.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/private-x.XXXXXX")
server_pid=""
stop_server() {
  end_session_bus
  if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

auth=$work/Xauthority
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes every cookie of its file, whatever display an entry names.
: >"$auth"
xauth -q -f "$auth" add :0 . "$cookie"

fifo=$work/display
mkfifo "$fifo"
# shellcheck disable=SC2086 # the server's arguments are words
# -noreset: a server resets when its last client goes, and refuses a client that connects at
# that moment ("could not connect to display"); resetting also puts the pointer back in the
# middle of the screen. A session's short clients (xdotool, xprop) come and go all the time.
Xvfb -displayfd 3 -auth "$auth" -nolisten tcp -noreset $server_args 3>"$fifo" \
  </dev/null >"$work/server.log" 2>&1 &
server_pid=$!

number=""
# EOF before a number means the server ended without binding a display.
read -r number <"$fifo" || true
if [[ ! $number =~ ^[0-9]+$ ]]; then
  echo "FAIL: Xvfb did not start: $(cat "$work/server.log")" >&2
  exit 1
fi

xauth -q -f "$auth" add ":$number" . "$cookie"
export DISPLAY=":$number" XAUTHORITY="$auth"
start_session_bus
status=0
"$@" || status=$?
# A failed command shows what the server said, and whether it was still there.
if ((status != 0 && status != 77)); then
  kill -0 "$server_pid" 2>/dev/null || echo "the X server of :$number had ended" >&2
  # Less the lines of its search for a free display.
  said=$(grep -v '^_XSERVTrans' "$work/server.log" || true)
  [[ -z $said ]] || printf 'the X server of :%s said:\n%s\n' "$number" "$said" >&2
fi
exit "$status"
