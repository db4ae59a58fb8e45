# What the scripts that drive the program on a headless weston share; sourced, not run.
# Expects tests/x_session.sh (for `within`) to be sourced first, and a `fail` function.

# Starts a weston of its own on the headless backend, its socket in the given
# private runtime directory, and waits until it listens. No X display, no user
# weston.ini; --debug lets weston-debug read the scene graph. Sets weston_pid.
# Usage: start_weston <runtime directory>
start_weston() {
  local runtime=$1
  require_tools weston weston-debug
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR=$runtime
  export WAYLAND_DISPLAY=gpa-wayland
  weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --no-config --idle-time=0 \
    --debug >"$runtime/weston.log" 2>&1 &
  weston_pid=$!
  weston_ready() {
    [[ -S $runtime/$WAYLAND_DISPLAY ]] && return 0
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$runtime/weston.log")"
    return 1
  }
  within 60 weston_ready || fail "weston opened no socket: $(cat "$runtime/weston.log")"
}

# Stops the weston start_weston started, if it runs.
stop_weston() {
  [[ -n ${weston_pid:-} ]] || return 0
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

# The size (WIDTHxHEIGHT) of the program's mapped top-level window of exactly
# the given title, empty while there is none. The compositor's scene graph
# lists it as "top-level window '<title>' of <app id>", then its position as
# "(x, y) -> (x + width, y + height)".
# Usage: toplevel_size <title>
toplevel_size() {
  local graph
  graph=$(weston-debug scene-graph 2>/dev/null) || return 0
  grep -A1 -F "top-level window '$1' of ${GPA_APP_ID:?the tests set GPA_APP_ID}" <<<"$graph" |
    sed -n 's/.*position: (\([-0-9]*\), \([-0-9]*\)) -> (\([-0-9]*\), \([-0-9]*\)).*/\1 \2 \3 \4/p' |
    awk '{ print $3 - $1 "x" $4 - $2 }' || true
}
