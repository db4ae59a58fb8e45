#!/usr/bin/env bash
# Instructions of each program's GUI thread from exec to the end of its first
# paint (Qt's first flush of a window to the screen), counted by callgrind on an
# X server of its own; the counts do not depend on the machine's load.
#
#   bench/startup/first_paint_profile.sh [BUILD [TOP]]
#
# Prints the count of the program and the yardstick window and the TOP (20)
# functions of each by inclusive count; the callgrind files stay in
# BUILD/bench/startup/first-paint-profile for callgrind_annotate.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
top=${2:-20}
out=$build/bench/startup/first-paint-profile

for tool in valgrind callgrind_annotate; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [[ -z ${GPA_ON_XVFB:-} ]]; then
  export GPA_ON_XVFB=1
  exec bash "$root/scripts/private-x-server.sh" "-screen 0 1280x1024x24" "$0" "$build" "$top"
fi

rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb

# Runs one program under callgrind until its first flush has been written out.
profile() {
  local name=$1 program=$2
  # An uncounted start first fills the disk and font caches.
  timeout 20 "$program" >/dev/null 2>&1 &
  local warm=$!
  sleep 2
  kill "$warm" 2>/dev/null || true
  wait "$warm" 2>/dev/null || true

  valgrind --tool=callgrind --separate-threads=yes --dump-after='QWidgetRepaintManager::flush()' \
    --callgrind-out-file="$out/$name.%p" "$program" >/dev/null 2>"$out/$name.log" &
  local pid=$!
  # The first dump of the GUI thread (thread 1) is the start up to the first paint.
  local first=""
  for _ in $(seq 1 600); do
    first=$(find "$out" -name "$name.*.1-01" | head -n1)
    [[ -n $first ]] && break
    sleep 0.1
  done
  sleep 1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -n $first ]] || { echo "FAIL: $name never painted under callgrind" >&2; exit 1; }
  echo "$first"
}

program_file=$(profile program "$build/app/gpa-calculator")
floor_file=$(profile yardstick "$build/bench/startup/minimal-window")

count() { sed -n 's/^summary: //p' "$1"; }
program=$(count "$program_file")
floor=$(count "$floor_file")
awk -v p="$program" -v f="$floor" 'BEGIN {
  printf "GUI-thread instructions, exec to first paint: program %.1f M, yardstick %.1f M (%.3f times)\n",
    p / 1e6, f / 1e6, p / f }'

for file in "$program_file" "$floor_file"; do
  echo
  echo "$(basename "$file"): top $top by inclusive count, below main"
  # Leaves out the start's own chain (loader, libc, main) and counts of recursion (over 100 %).
  callgrind_annotate --inclusive=yes --threshold=100 "$file" 2>/dev/null |
    awk '/file:function/ { on = 1; next }
         on && NF && !/^-+$/ && !/below main|__libc_start|:main( |$)|\(100\.0%\)|\([0-9][0-9][0-9]\.[0-9]+%\)/' |
    head -n "$top" | cut -c1-160 || true
done
