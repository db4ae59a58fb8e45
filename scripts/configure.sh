#!/usr/bin/env bash
# Configures a build tree with Ninja, only when it needs it: when it is not
# configured yet, when it was configured with another generator (which CMake
# cannot switch in place), or when a CMake option is given that its cache does
# not hold already (-DNAME=VALUE options are compared with it). Once configured,
# the build reruns CMake by itself whenever a CMakeLists.txt changes.
# Prints nothing but CMake's warnings and errors.
#
#   scripts/configure.sh <build-dir> [cmake options...]
set -euo pipefail

build=${1:?usage: $0 <build-dir> [cmake options...]}
shift
generator=Ninja
cache=$build/CMakeCache.txt

# Whether the cache holds every option as given.
cache_holds_options() {
  local option name value
  for option in "$@"; do
    [[ $option =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || return 1
    name=${BASH_REMATCH[1]}
    value=${BASH_REMATCH[3]}
    grep -qxF -- "$name:$(sed -n "s/^$name:\([A-Z]*\)=.*/\1/p" "$cache" | head -n1)=$value" \
      "$cache" || return 1
  done
}

if [[ -f $cache ]]; then
  configured_with=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  if [[ $configured_with != "$generator" ]]; then
    echo "$build was configured for $configured_with; configuring it again for $generator"
    rm -rf "$cache" "$build/CMakeFiles"
  elif [[ -f $build/build.ninja ]] && cache_holds_options "$@"; then
    exit 0
  fi
fi

cmake -S "$(dirname "$0")/.." -B "$build" -G "$generator" "$@" >/dev/null
