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

# The main window's size and its close button's place, from the window's layout table:
# main_width, main_height, close_left, close_right (exclusive), close_x and close_y (its middle).
read_window_geometry() {
  eval "$("${GPA_WINDOW_GEOMETRY:?the tests set GPA_WINDOW_GEOMETRY}")"
}

# The one way a test gets an X server: scripts/private-x-server.sh, which lets
# Xvfb choose a free display itself, so that parallel tests never share one.
private_x_server=$(cd "$(dirname "${BASH_SOURCE[0]}")/../scripts" && pwd)/private-x-server.sh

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
