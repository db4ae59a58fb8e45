# What the scripts that drive the program on an X server share; sourced, not run.

# Skips the test (status 77) when one of the tools is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# Polls a command until it succeeds, for at most the given seconds; status 1 if it never did.
# The deadlines are generous: a loaded machine is slow, never wrong.
# Usage: within <seconds> <command> [arguments...]
within() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Activates a window and waits until it has the keyboard focus itself. The window manager's word
# (_NET_ACTIVE_WINDOW, which xdotool's --sync waits for) may come before the program has taken
# the focus it offered, and until then a key goes elsewhere: the window manager's own Alt+F4
# closes the window it last saw focused, and xdotool sends a key meant for a window without the
# focus as a synthetic event, which nobody acts on.
# Usage: focus_window <window id>
focus_window() {
  local id=$1
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$id" ]]; }
  within 60 has_focus
}

# The main window's size and its close button's place, from the window's layout table:
# main_width, main_height, close_left, close_right (exclusive), close_x and close_y (its middle).
read_window_geometry() {
  eval "$("${GPA_WINDOW_GEOMETRY:?the tests set GPA_WINDOW_GEOMETRY}")"
}

# The one way a test gets an X server: scripts/private-x-server.sh, which lets
# Xvfb choose a free display itself, so that parallel tests never share one.
private_x_server=$(cd "$(dirname "${BASH_SOURCE[0]}")/../scripts" && pwd)/private-x-server.sh
# shellcheck source=../scripts/session-bus.sh
source "$(dirname "$private_x_server")/session-bus.sh"

# Ends a script's session: the given programs, waiting for each (a program writes its settings as
# it ends), then the session's bus with the services it started, and only then removes the scratch
# directory $work that served them as their home. For the script's exit trap, in single quotes so
# that the ids are read when it runs:
#   trap 'end_session $app_pid $wm_pid' EXIT
end_session() {
  local pid
  for pid in "$@"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  end_session_bus
  rm -rf "$work"
}

# Runs the calling script again, once, on an X server of its own, started with
# the given server arguments and stopped afterwards; the first run ends here.
# Usage: run_again_on_xvfb "<server arguments>" "$0" "$@"
run_again_on_xvfb() {
  local server=$1
  shift
  if [[ -z ${GPA_ON_XVFB:-} ]]; then
    exec env GPA_ON_XVFB=1 bash "$private_x_server" "$server" bash "$@"
  fi
}

# Starts a reparenting window manager (openbox, metacity or xfwm4) on the
# display and waits until it manages the screen and takes keys; sets wm_pid.
# Needs xdotool, xprop and wmctrl. Its log goes to
# <scratch directory>/wm.log; HOME and XDG_CONFIG_HOME should point into the
# scratch directory first, so that it keeps its settings there. Calls the
# script's own `fail` when it cannot start.
# Usage: start_window_manager <openbox|metacity|xfwm4> <scratch directory>
start_window_manager() {
  local wm=$1 work=$2
  case $wm in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    metacity) metacity --sm-disable --replace >"$work/wm.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
    *) fail "unknown window manager $wm" ;;
  esac
  wm_pid=$!
  wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm_pid" 2>/dev/null || fail "$wm ended at its start: $(cat "$work/wm.log")"
    return 1
  }
  within 60 wm_ready || fail "$wm did not start: $(cat "$work/wm.log")"
  settle_keyboard
}

# The first key that xdotool sends in a session switches the keyboard that the server reports to
# its clients, and a window manager then takes its key bindings again: a key that arrives
# meanwhile passes them by (openbox's Alt+F4 reached the program instead). A key that nothing
# binds takes that switch first, and a request that the window manager answers after it (one
# workspace more, then one fewer) shows that it has taken its bindings again.
settle_keyboard() {
  xdotool key Shift_L
  local desktops
  desktops=$(xprop -root _NET_NUMBER_OF_DESKTOPS | sed -n 's/.* = \([0-9]*\)$/\1/p')
  [[ -n $desktops ]] || fail "the window manager gives no number of workspaces"
  desktops_are() { xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q " = $1\$"; }
  wmctrl -n $((desktops + 1))
  within 60 desktops_are $((desktops + 1)) || fail "the window manager added no workspace"
  wmctrl -n "$desktops"
  within 60 desktops_are "$desktops" || fail "the window manager kept the added workspace"
}
