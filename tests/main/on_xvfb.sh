#!/usr/bin/env bash
# Runs a widget test on the X11 platform of an X server of its own, started
# and stopped around it. Skips (77) where Xvfb is missing.
# Usage: on_xvfb.sh <test executable> [arguments...]
set -euo pipefail

source "$(dirname "$0")/../x_session.sh"
require_tools Xvfb xauth

work=$(mktemp -d)
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT

# Not exec: the trap removes the runtime directory afterwards.
status=0
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
  bash "$private_x_server" "-screen 0 1024x768x24 -dpi 96" "$@" || status=$?
exit "$status"
