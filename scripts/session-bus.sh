# A D-Bus session bus of the X session's own; sourced, not run.
#
# A desktop session has a session bus. Without one, the first program that asks for it (Qt's
# accessibility bridge, a window manager's settings) autolaunches one through dbus-launch, tied to
# the display: it and the services it starts (the AT-SPI bus, xfconfd, dconf) outlive the test
# and write into its home while the test removes it. A bus of the session's own is ended, with
# every program on it, when the session says so.

# Starts the bus and exports DBUS_SESSION_BUS_ADDRESS and GPA_SESSION_BUS_PID. Leaves the session
# without a bus where dbus-daemon is not installed.
start_session_bus() {
  command -v dbus-daemon >/dev/null || return 0
  local address pid
  { read -r address && read -r pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1) || true
  [[ -n $address && $pid =~ ^[0-9]+$ ]] || return 0
  export DBUS_SESSION_BUS_ADDRESS=$address GPA_SESSION_BUS_PID=$pid
}

# The process ids of the programs connected to the session bus, one a line.
session_bus_clients() {
  local name
  for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListNames 2>/dev/null | sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
      sed -n 's/^ *uint32 \([0-9]*\)$/\1/p' || true
  done
}

# Ends the session bus and every program on it, and returns once they are all gone, so that
# nothing of the session writes into its home afterwards. Does nothing without a bus, or twice.
end_session_bus() {
  local bus=${GPA_SESSION_BUS_PID:-}
  GPA_SESSION_BUS_PID=
  # A test may have ended it already, and its number may since have gone to another process.
  [[ -n $bus && $(ps -o comm= -p "$bus" 2>/dev/null) == dbus-daemon ]] || return 0
  local clients pid
  clients=$(session_bus_clients | sort -u | grep -vx "$bus" || true)
  kill "$bus" $clients 2>/dev/null || true
  # They are not this shell's children: poll until each has ended, for at most a minute. One that
  # has ended may stay a zombie until its parent reaps it, and a zombie writes nothing.
  local deadline=$((SECONDS + 60))
  for pid in $bus $clients; do
    while [[ $(ps -o stat= -p "$pid" 2>/dev/null) == [^Z]* ]] && ((SECONDS < deadline)); do
      sleep 0.05
    done
  done
}
