#!/usr/bin/env bash
# Checks the installed tree the way the .deb ships it.
#   check_installed.sh install  DESTDIR BUILD_DIR
#   check_installed.sh desktop  DESTDIR APP_ID
#   check_installed.sh metainfo DESTDIR APP_ID
#   check_installed.sh icons    DESTDIR APP_ID SIZE...
#   check_installed.sh closes   DESTDIR APP_ID EXPECT_PROGRAM(0|1)
#   check_installed.sh manpage  DESTDIR
#   check_installed.sh cli      DESTDIR EXPECT_PROGRAM(0|1)
#   check_installed.sh transcript DESTDIR EXPECT_PROGRAM(0|1)
# Exit status 77 means skipped.
set -euo pipefail

arguments=("$@")
step=$1
dest=$2
shift 2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null || fail "$1 not found (run scripts/install-deps.sh)"
}

do_install() {
  local build=$1
  rm -rf "$dest"
  DESTDIR="$dest" cmake --install "$build" --prefix /usr
}

check_desktop() {
  local file=$dest/usr/share/applications/$1.desktop
  need desktop-file-validate
  [[ -f $file ]] || fail "no desktop entry at $file"
  desktop-file-validate "$file"
  grep -qx "Icon=$1" "$file" || fail "the desktop entry does not name the icon $1"
  # Files handed over by a file manager, and the tables they may be.
  grep -qx "Exec=gpa-calculator %F" "$file" || fail "the desktop entry does not take files (%F)"
  local type
  for type in text/csv text/tab-separated-values text/html \
    application/vnd.openxmlformats-officedocument.spreadsheetml.sheet \
    application/vnd.ms-excel application/vnd.oasis.opendocument.spreadsheet; do
    grep -q "^MimeType=.*$type;" "$file" || fail "the desktop entry does not list $type"
  done
}

check_metainfo() {
  local file=$dest/usr/share/metainfo/$1.metainfo.xml
  need appstreamcli
  [[ -f $file ]] || fail "no AppStream metadata at $file"
  appstreamcli validate --no-net "$file"
  # The tree check also finds the desktop entry the metadata launches.
  appstreamcli validate-tree --no-net "$dest"
  grep -q "<launchable type=\"desktop-id\">$1.desktop</launchable>" "$file" ||
    fail "the metadata does not launch $1.desktop"
}

# Width and height from the PNG's IHDR chunk: two big-endian 32-bit numbers at byte 16.
png_size() {
  local signature
  signature=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [[ $signature == 89504e470d0a1a0a ]] || fail "$1 is not a PNG file"
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

check_icons() {
  local id=$1 size file
  shift
  for size in "$@"; do
    file=$dest/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $file ]] || fail "no ${size}x${size} icon at $file"
    [[ $(png_size "$file") == "${size}x${size}" ]] ||
      fail "$file is $(png_size "$file"), not ${size}x${size}"
    echo "ok: ${size}x${size}"
  done
  [[ -f $dest/usr/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"
}

# Starts the program the way its desktop entry does, on a private X server, clicks the close
# button of its main window and expects it to end with status 0.
check_closes() {
  local id=$1 expect_program=$2
  local exec_line display window geometry
  if [[ $expect_program != 1 ]]; then
    echo "the program target is not part of this build"
    exit 77
  fi
  need Xvfb
  need xauth
  need xdotool
  exec_line=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$dest/usr/share/applications/$id.desktop")
  [[ -x $dest/usr/bin/$exec_line ]] || fail "Exec=$exec_line is not installed in $dest/usr/bin"

  # The check runs again on an X server of its own.
  source "$(dirname "$0")/../x_session.sh"
  run_again_on_xvfb "-screen 0 1280x1024x24" "$0" "${arguments[@]}"
  display=$DISPLAY

  # Globals, so that the exit trap still sees them after a failure.
  work=$(mktemp -d)
  program_pid=
  trap 'end_session $program_pid' EXIT

  mkdir -m 700 "$work/runtime"
  env DISPLAY="$display" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8 HOME="$work" \
    XDG_RUNTIME_DIR="$work/runtime" PATH="$dest/usr/bin:$PATH" \
    "$exec_line" >"$work/program.log" 2>&1 &
  program_pid=$!

  # The main window is the program's visible window of the main window's size.
  read_window_geometry
  window=
  main_window_shown() {
    local candidate
    for candidate in $(DISPLAY=$display xdotool search --onlyvisible --pid "$program_pid" '' 2>/dev/null); do
      geometry=$(DISPLAY=$display xdotool getwindowgeometry --shell "$candidate")
      if grep -qx "WIDTH=$main_width" <<<"$geometry" && grep -qx "HEIGHT=$main_height" <<<"$geometry"; then
        window=$candidate
        return 0
      fi
    done
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its window: $(cat "$work/program.log")"
    return 1
  }
  within 60 main_window_shown || fail "no ${main_width}x$main_height window appeared: $(cat "$work/program.log")"
  eval "$geometry"

  # Once the fade-in has ended (Qt writes full opacity as 0xFFFFFFFF), press the close button in
  # the title strip.
  opaque() { DISPLAY=$display xprop -id "$window" _NET_WM_WINDOW_OPACITY | grep -q '= 4294967295'; }
  within 60 opaque || fail "the window did not fade in"
  DISPLAY=$display xdotool mousemove --sync $((X + close_x)) $((Y + close_y)) click 1

  program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
  within 60 program_ended || fail "the program is still running a minute after its close button was clicked"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  cat "$work/program.log"
  [[ $status == 0 ]] || fail "the program ended with status $status"
  echo "ok: the program closed through its close button with status 0"
}

# The manual page is installed compressed and renders without a warning.
check_manpage() {
  local file=$dest/usr/share/man/man1/gpa-calculator.1.gz warnings page
  need man
  [[ -f $file ]] || fail "no manual page at $file"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "the manual page renders with warnings: $warnings"
  page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null)
  for part in NAME SYNOPSIS OPTIONS "EXIT STATUS" EXAMPLES "gpa-calculator calc --by 学号"; do
    grep -qF -- "$part" <<<"$page" || fail "the manual page lacks \"$part\""
  done
  echo "ok: the manual page"
}

# The installed program hands its command line to its helper under libexec,
# with no display at all.
check_cli() {
  local expect_program=$1 out status
  if [[ $expect_program != 1 ]]; then
    echo "the program target is not part of this build"
    exit 77
  fi
  # Global, so that the exit trap still sees it.
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  printf '学号,成绩,学分\n1,86,3\n2,abc,1\n' >"$work/class.csv"
  out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
    "$dest/usr/bin/gpa-calculator" calc --by 学号 --format csv class.csv) && status=0 || status=$?
  [[ $status == 1 ]] || fail "calc ended with status $status, not 1"
  [[ $out == $'group,学号,name,courses,average,credits,counted,fault_message,fault_file,fault_line\n1,1,,1,3.700,3,1,,,\n2,2,,1,,,,"您填写的成绩中有非法数据，请点击资料查看！ (成绩 ""abc""; --word abc=skip, =pass or =POINT names it)",class.csv,3' ]] ||
    fail "calc printed: $out"
  [[ $("$dest/usr/bin/gpa-calculator" --version) == "gpa-calculator 1.0.0" ]] || fail "--version"
  echo "ok: the installed command line"
}

# The installed program, given a table to open, loads its transcript module from libexec and
# shows the transcript window on it.
check_transcript() {
  local expect_program=$1 display
  if [[ $expect_program != 1 ]]; then
    echo "the program target is not part of this build"
    exit 77
  fi
  need Xvfb
  need xauth
  need xdotool
  source "$(dirname "$0")/../x_session.sh"
  run_again_on_xvfb "-screen 0 1280x1024x24" "$0" "${arguments[@]}"
  display=$DISPLAY

  work=$(mktemp -d)
  program_pid=
  trap 'end_session $program_pid' EXIT
  mkdir -m 700 "$work/runtime"
  printf '学号,成绩,学分\n1,86,3\n' >"$work/class.csv"
  env DISPLAY="$display" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8 HOME="$work" \
    XDG_RUNTIME_DIR="$work/runtime" "$dest/usr/bin/gpa-calculator" "$work/class.csv" \
    >"$work/program.log" 2>&1 &
  program_pid=$!
  transcript_shown() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
    DISPLAY=$display xdotool search --onlyvisible --pid "$program_pid" --name 'class\.csv' \
      >/dev/null 2>&1
  }
  within 60 transcript_shown || fail "no transcript window on class.csv: $(cat "$work/program.log")"
  echo "ok: the installed program opens a transcript window"
}

case $step in
  install) do_install "$@" ;;
  desktop) check_desktop "$@" ;;
  metainfo) check_metainfo "$@" ;;
  icons) check_icons "$@" ;;
  closes) check_closes "$@" ;;
  manpage) check_manpage "$@" ;;
  cli) check_cli "$@" ;;
  transcript) check_transcript "$@" ;;
  *) fail "unknown step $step" ;;
esac
