#!/usr/bin/env bash
# Checks every tracked C++ source and header against .clang-format and names
# each file that differs; with --fix, formats them in place instead. Uses the
# newest clang-format installed.
#
#   scripts/check-format.sh [--fix]      (make format-check / make format)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/llvm-tools.sh
if ! clang_format=$(llvm_tool clang-format); then
  echo "check-format.sh: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format.sh: the tracked files come from git; run it in a git checkout" >&2
  exit 1
fi
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
((${#files[@]} > 0)) || { echo "check-format.sh: no C++ files are tracked" >&2; exit 1; }
if (($# == 1)) && [[ $1 == --fix ]]; then
  "$clang_format" -i -- "${files[@]}"
  exit 0
fi
(($# == 0)) || { echo "usage: $0 [--fix]" >&2; exit 2; }

# One run over every file; its findings read "<file>:<line>:<column>: error: ...".
if report=$("$clang_format" --dry-run -Werror -- "${files[@]}" 2>&1); then
  echo "${#files[@]} files formatted as .clang-format asks"
  exit 0
fi
head -n 40 <<<"$report" >&2
mapfile -t failing < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
echo "not formatted as .clang-format asks ($(basename "$clang_format") $(llvm_major "$clang_format")):" >&2
printf '  %s\n' "${failing[@]}" >&2
echo "run 'make format' and commit the result" >&2
exit 1
