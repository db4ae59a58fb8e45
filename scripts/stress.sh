#!/usr/bin/env bash
# Runs the whole test suite again and again under `ctest -j$(nproc)` while stress-ng keeps two
# CPUs busy beside it, so that tests which lean on timing or on each other show up. Prints the
# failed tests of each run and, at the end, how often each test failed; each failed run's log
# stays in <build-dir>/stress/. Exits 1 if any run failed.
#
#   scripts/stress.sh <build-dir> [runs, 20 unless given]
set -uo pipefail

build=${1:?usage: $0 <build-dir> [runs]}
runs=${2:-20}
logs=$build/stress
mkdir -p "$logs"

stress-ng --cpu 2 --quiet &
hog=$!
trap 'kill "$hog" 2>/dev/null; wait "$hog" 2>/dev/null' EXIT

declare -A failures=()
failed_runs=0
for ((run = 1; run <= runs; ++run)); do
  log=$logs/run-$run.log
  if (cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure) \
    >"$log" 2>&1; then
    echo "run $run/$runs: passed"
    rm -f "$log"
    continue
  fi
  ((++failed_runs))
  # ctest ends with "The following tests FAILED:" and one "<number> - <name> (<why>)" a line.
  mapfile -t failed < <(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p' "$log")
  echo "run $run/$runs: ${#failed[@]} failed: ${failed[*]:-(see $log)}"
  for name in "${failed[@]}"; do
    failures[$name]=$((${failures[$name]:-0} + 1))
  done
done

echo "stress: $((runs - failed_runs)) of $runs runs passed"
for name in "${!failures[@]}"; do
  echo "  $name failed in ${failures[$name]} of $runs runs"
done
((failed_runs == 0))
