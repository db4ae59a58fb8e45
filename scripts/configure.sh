#!/usr/bin/env bash
# Configures a build tree with Ninja, only when it needs it: when it is not
# configured yet, when it was configured with another generator (which CMake
# cannot switch in place), or when CMake options are given. Once configured,
# the build reruns CMake by itself whenever a CMakeLists.txt changes.
# Prints nothing but CMake's warnings and errors.
#
#   scripts/configure.sh <build-dir> [cmake options...]
set -euo pipefail

build=${1:?usage: $0 <build-dir> [cmake options...]}
shift
generator=Ninja
cache=$build/CMakeCache.txt

if [[ -f $cache ]]; then
  configured_with=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  if [[ $configured_with != "$generator" ]]; then
    echo "$build was configured for $configured_with; configuring it again for $generator"
    rm -rf "$cache" "$build/CMakeFiles"
  elif (($# == 0)) && [[ -f $build/build.ninja ]]; then
    exit 0
  fi
fi

cmake -S "$(dirname "$0")/.." -B "$build" -G "$generator" "$@" >/dev/null
