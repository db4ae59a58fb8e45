#!/usr/bin/env bash
# Builds the libFuzzer targets of the engine and the table reader with the
# newest installed clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs each for a bounded time, starting from a copy of its seed corpus. Fails on any crash or broken invariant; the
# input that broke it is kept in <build-dir>/fuzz-artifacts.
#
#   scripts/fuzz.sh [build-dir]      (default: build-fuzz in the checkout)
#
# FUZZ_SECONDS sets the time per fuzzer (default 60).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
fuzzers=(number_text calculate_sheet table_reader html_reader ods_reader merged_ranges)

source "$root/scripts/llvm-tools.sh"
if ! clang=$(llvm_tool clang++); then
  echo "fuzz.sh: no clang++ is installed (scripts/install-deps.sh installs one)" >&2
  exit 1
fi

# The whole fuzz build carries the coverage and sanitizer flags, so that the
# engine library is instrumented too; only the fuzzers are built from it.
echo "== fuzzing with $clang (clang $(llvm_major "$clang"))"
CXX=$clang cmake -S "$root" -B "$build" \
  -DCMAKE_CXX_COMPILER="$clang" \
  -DGPA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake --build "$build" -j "$jobs" --target "${fuzzers[@]/#/fuzz_}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
# The symbolizer of the same LLVM release reads what that clang wrote.
if symbolizer=$(llvm_tool llvm-symbolizer "$(llvm_major "$clang")"); then
  export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/fuzz-artifacts"
for name in "${fuzzers[@]}"; do
  mkdir -p "$work/$name"
  cp "$root/tests/fuzz/corpus/$name/"* "$work/$name/"
  echo "== fuzz_$name for ${seconds}s"
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$work/$name"
done
echo "fuzzing found nothing"
