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

# Runs the calling script again, once, on an X server of its own that xvfb-run
# starts with the given server arguments and stops afterwards; the first run
# ends here. Usage: run_again_on_xvfb "<server arguments>" "$0" "$@"
run_again_on_xvfb() {
  local server=$1
  shift
  if [[ -z ${GPA_ON_XVFB:-} ]]; then
    exec env GPA_ON_XVFB=1 xvfb-run -a -s "$server" bash "$@"
  fi
}
