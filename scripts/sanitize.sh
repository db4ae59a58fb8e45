#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer and runs every test once that way. The first report stops the
# process that made it, so the test fails with the report in its output.
#
#   scripts/sanitize.sh [build-dir]        (default: build-asan in the checkout)
#
# Extra ctest arguments can be given in CTEST_ARGS (e.g. CTEST_ARGS="-R soak").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-asan}
jobs=${JOBS:-$(nproc)}

# Extra CMake options can be given in CMAKE_FLAGS, split at blanks like a command line's words.
read -r -a cmake_flags <<<"${CMAKE_FLAGS:-}"
read -r -a ctest_args <<<"${CTEST_ARGS:-}"
bash "$root/scripts/configure.sh" "$build" -DGPA_SANITIZE=ON "${cmake_flags[@]}"
cmake --build "$build" -j "$jobs"

# Leaks are suppressed only inside system libraries, never in our own code.
# Qt is built without frame pointers: only the slow unwinder gives whole
# allocation stacks, which the reports and the suppressions need.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:print_summary=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1:report_error_type=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0:report_objects=1
source "$root/scripts/llvm-tools.sh"
if symbolizer=$(llvm_tool llvm-symbolizer); then
  export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cd "$build"
start=$(date +%s)
status=0
ctest --output-on-failure -j "$jobs" --timeout 600 "${ctest_args[@]}" || status=$?
echo "sanitized test run: $(($(date +%s) - start)) s, ctest status $status"
exit "$status"
