#!/usr/bin/env bash
# Starts the real program on a private X server under a reparenting window
# manager (openbox, metacity or xfwm4) and uses it as a user would there:
# the main window is centred; the subject list and a credit list open under
# their boxes; a quick click and a press and release on the title strip leave
# the window where it is, and it does not follow the pointer afterwards; a slow
# drag moves it by exactly the drag; the wheel over a box the user is not in
# changes nothing; the message window is centred and the reference window at
# 13,13, and Alt+F4 on either destroys its window; minimize takes the program
# away and restoring brings every window back; the close button ends it; at
# scale 1.5 the windows keep their exact device size.
# Usage: window_manager_e2e.sh <openbox|metacity|xfwm4> <path to gpa-calculator>
set -euo pipefail

wm=${1:?usage: $0 <openbox|metacity|xfwm4> <gpa-calculator>}
program=${2:?usage: $0 <openbox|metacity|xfwm4> <gpa-calculator>}
source "$(dirname "$0")/../x_session.sh"
read_window_geometry

require_tools Xvfb xauth xdotool xprop xwininfo wmctrl import convert compare "$wm"
run_again_on_xvfb "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"

work=$(mktemp -d)
wm_pid=""
app_pid=""
trap 'end_session $app_pid $wm_pid' EXIT

fail() {
  echo "FAIL ($wm): $*"
  if [[ -s $work/program.log ]]; then
    echo "the program's output, with the input events it received:"
    tail -n 60 "$work/program.log"
  fi
  exit 1
}

echo "X server on $DISPLAY, window manager $wm"

# The window manager keeps its settings in the scratch directory, not in the
# home of whoever runs the tests.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
chmod 700 "$work"
start_window_manager "$wm" "$work"

# Keep the pointer off the window so that no hint pops up over it.
xdotool mousemove 1 1

# Qt logs every input event the program receives, so that a failure shows what it saw.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb \
  QT_LOGGING_RULES="qt.qpa.input.events=true;qt.qpa.input=true" \
  LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
app_pid=$!

# The visible windows of the program, one id a line.
program_windows() { xdotool search --onlyvisible --class gpa-calculator 2>/dev/null || true; }
# Sets X and Y to a window's place on the screen; fails once it is gone.
place_of() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  eval "$(grep -E '^[XY]=' <<<"$geometry")"
}
# The one visible window of the program named exactly $1.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true; }
exists() { xwininfo -id "$1" >/dev/null 2>&1; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

window=""
find_main_window() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
  for candidate in $(program_windows); do
    if xdotool getwindowgeometry "$candidate" 2>/dev/null | grep -q "Geometry: ${main_width}x$main_height"; then
      window=$candidate
      return 0
    fi
  done
  return 1
}
within 60 find_main_window || fail "no ${main_width}x$main_height window of the program appeared"

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
place_of "$window"
[[ $X -eq $(((screen_w - main_width) / 2)) && $Y -eq $(((screen_h - main_height) / 2)) ]] ||
  fail "main window at $X,$Y, not centred"
echo "main window $window centred at $X,$Y"
focus_window "$window" || fail "the main window did not take the focus"

# Clicks the arrow of the box at window rectangle $1,$2 (w x h $3,$4) and
# checks that its list opens right under it, then closes the list.
check_list_opens_under() {
  local name=$1 left=$2 top=$3 width=$4 height=$5
  local before popup=""
  before=$(program_windows)
  place_of "$window"
  local box_x=$((X + left)) box_bottom=$((Y + top + height))
  xdotool mousemove --window "$window" $((left + width - 7)) $((top + height / 2)) click 1
  find_popup() {
    for candidate in $(program_windows); do
      grep -qx "$candidate" <<<"$before" || { popup=$candidate && return 0; }
    done
    return 1
  }
  within 60 find_popup || fail "the list of $name did not open"
  place_of "$popup"
  ((X >= box_x - 2 && X <= box_x + 2 && Y >= box_bottom - 2 && Y <= box_bottom + 2)) ||
    fail "the list of $name opened at $X,$Y, not under its box at $box_x,$box_bottom"
  echo "the list of $name opens under its box at $X,$Y"
  xdotool key Escape
  popup_closed() { ! viewable "$popup"; }
  within 60 popup_closed || fail "Escape did not close the list of $name"
  xdotool mousemove 1 1
}
check_list_opens_under FlatCBsubject 20 37 189 20

# A quick click (a touchpad tap) and a slow press and release on the free part
# of the strip: the window stays, and stays when the pointer moves on.
place_of "$window"
start_x=$X start_y=$Y
# The press, the release and the moves go through one xdotool connection: the X
# server keeps one client's requests in order, but may take a new client's move
# before the release a finished one left behind.
stays_after() {
  local what=$1
  shift
  local moves=()
  for step in 1 2 3 4 5 6; do
    moves+=(mousemove $((start_x + 300 + 15 * step)) $((start_y + 12 + 9 * step)) sleep 0.05)
  done
  xdotool mousemove --window "$window" 300 12 "$@" "${moves[@]}"
  sleep 0.3
  place_of "$window"
  [[ $X -eq $start_x && $Y -eq $start_y ]] ||
    fail "$what on the strip moved the window from $start_x,$start_y to $X,$Y"
  echo "$what leaves the window at $X,$Y"
}
stays_after "a quick click" click 1
stays_after "a press and release without movement" mousedown 1 sleep 0.3 mouseup 1

# A slow drag of 40,25 in small steps with the button held.
drag=(mousemove --window "$window" 300 12 mousedown 1)
for step in $(seq 1 20); do
  drag+=(mousemove $((start_x + 300 + 2 * step)) $((start_y + 12 + step * 5 / 4)) sleep 0.03)
done
xdotool "${drag[@]}" mouseup 1
dragged() { place_of "$window" && [[ $X -eq $((start_x + 40)) && $Y -eq $((start_y + 25)) ]]; }
within 60 dragged || fail "a drag of 40,25 moved the window from $start_x,$start_y to $X,$Y"
echo "a drag of 40,25 moved the window to $X,$Y"
xdotool mousemove 1 1
sleep 0.3
place_of "$window"
[[ $X -eq $((start_x + 40)) && $Y -eq $((start_y + 25)) ]] ||
  fail "the window followed the pointer after the drag, to $X,$Y"

# The program knows where its window went: the credit box's list opens under it.
check_list_opens_under FCBxf1 328 87 81 21

# The wheel over a credit box the user is not in changes nothing; in the box
# it turns the entries (which shows that the wheel reaches the program).
no_hint() { [[ $(program_windows | wc -l) -eq 1 ]]; }
credit_box_picture() {
  xdotool mousemove 1 1
  within 60 no_hint || fail "a hint stayed up: $(program_windows)"
  place_of "$window"
  import -window root -crop "81x21+$((X + 328))+$((Y + 199))" +repage "$work/$1.png"
}
xdotool mousemove --window "$window" 258 95 click 1
credit_box_picture before
xdotool mousemove --window "$window" 360 209 click --repeat 3 --delay 50 5
credit_box_picture unfocused
[[ $(compare -metric AE "$work/before.png" "$work/unfocused.png" null: 2>&1) == 0 ]] ||
  fail "the wheel changed a credit box that did not have the focus"
xdotool mousemove --window "$window" 350 209 click 1 sleep 0.2 click 5
xdotool mousemove --window "$window" 258 95 click 1
credit_box_picture focused
[[ $(compare -metric AE "$work/before.png" "$work/focused.png" null: 2>&1) != 0 ]] ||
  fail "the wheel did not change the credit box that had the focus"
echo "the wheel changes a credit box only while it has the focus"

# Alt+F4, the window manager's close, releases a window: its X window goes.
close_by_window_manager() {
  local what=$1 id=$2
  focus_window "$id" || fail "the $what did not take the focus"
  xdotool key alt+F4
  gone() { ! exists "$id"; }
  within 60 gone || fail "Alt+F4 left the $what's window behind ($(xwininfo -id "$id" | grep 'Map State'))"
  kill -0 "$app_pid" 2>/dev/null || fail "Alt+F4 on the $what ended the program"
  viewable "$window" || fail "Alt+F4 on the $what took the main window away"
  echo "Alt+F4 released the $what"
}

xdotool key alt+a
message=""
message_shown() { message=$(window_named frmmsg) && [[ -n $message ]]; }
within 60 message_shown || fail "Alt+A showed no message window"
place_of "$message"
[[ $X -eq $(((screen_w - 360) / 2)) && $Y -eq $(((screen_h - 131) / 2)) ]] ||
  fail "message window at $X,$Y, not centred"
close_by_window_manager "message window" "$message"

focus_window "$window" || fail "the main window did not take the focus"
xdotool key alt+z
reference=""
reference_shown() { reference=$(window_named 资料) && [[ -n $reference ]]; }
within 60 reference_shown || fail "Alt+Z showed no reference window"
place_of "$reference"
[[ $X -eq 13 && $Y -eq 13 ]] || fail "reference window at $X,$Y, not at 13,13"
close_by_window_manager "reference window" "$reference"

# Minimize takes every window of the program away; restoring the main window
# through the window manager brings them all back.
focus_window "$window" || fail "the main window did not take the focus"
xdotool key alt+z
within 60 reference_shown || fail "Alt+Z showed no second reference window"
focus_window "$window" || fail "the main window did not take the focus"
xdotool mousemove --window "$window" 508 12 click 1
xdotool mousemove 1 1
all_away() { ! viewable "$window" && ! viewable "$reference"; }
within 60 all_away || fail "minimize left a window on the screen"
xprop -id "$window" WM_STATE | grep -q Iconic || fail "the main window is not iconic after minimize"
wmctrl -i -a "$window"
all_back() { viewable "$window" && viewable "$reference"; }
within 60 all_back || fail "restoring did not bring every window back"
place_of "$window"
[[ $X -eq $((start_x + 40)) && $Y -eq $((start_y + 25)) ]] ||
  fail "the restored main window is at $X,$Y"
echo "minimize and restore took and brought back every window"

# The close button: the program fades out and ends with status 0.
focus_window "$window" || fail "the main window did not take the focus"
xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
within 60 program_ended || fail "the program still runs after the close button"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$work/program.log")"
echo "the close button ended the program"

# At scale 1.5 the windows keep their exact device size: 298 x 371 is
# 447 x 557 device pixels, an odd size a window manager that keeps to resize
# steps must not round.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5 \
  LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
size_of() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p'; }
scaled_main_shown() { window=$(window_named 绩点计算程序) && [[ -n $window && $(size_of "$window") == 818x570 ]]; }
within 60 scaled_main_shown || fail "no 818x570 main window at scale 1.5 (size $(size_of "$window"))"
focus_window "$window" || fail "the main window did not take the focus"
xdotool key alt+z
within 60 reference_shown || fail "Alt+Z showed no reference window at scale 1.5"
scaled_reference_exact() { [[ $(size_of "$reference") == 447x557 ]]; }
within 60 scaled_reference_exact || fail "the reference window is $(size_of "$reference") at scale 1.5, not 447x557"
echo "at scale 1.5 the windows keep their exact size"
kill -TERM "$app_pid"
within 60 program_ended || fail "the program still runs after SIGTERM"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS ($wm)"
