#!/usr/bin/env bash
# Installs the Debian packages that are missing: with `run`, those that building and running the
# program need; with `all` (the default), also those of the tests, benchmarks, fuzzers, format
# check and stress runs. Non-interactive; uses sudo when not root.
# Silent and quick (one dpkg query) when nothing is missing.
#
#   scripts/install-deps.sh [run|all]
set -euo pipefail

set_name=${1:-all}
if [[ $set_name != run && $set_name != all ]]; then
  echo "usage: $0 [run|all]" >&2
  exit 2
fi

# Building and running the program.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland libgl-dev
  librsvg2-bin
  locales
  fonts-wqy-microhei fonts-arphic-uming fonts-arphic-ukai fonts-dejavu-core
  qt6-translations-l10n
  # The table readers: workbooks (QuaZip, freexl), merged ranges of .xls (libgsf), HTML tables
  # (libxml2).
  libquazip1-qt6-dev libfreexl-dev libgsf-1-dev libxml2-dev
  libxlsxwriter-dev  # workbooks written by `calc -o`
)

# Only the tests, benchmarks, fuzzers and checks.
test_packages=(
  qt6-base-private-dev  # the tests deliver drops as the window system does
  libgtest-dev libgmock-dev libbenchmark-dev
  # The distribution's default clang for the fuzzers (its libFuzzer runtime is added below) and
  # clang-format for `make format-check`; the scripts find whichever version is installed.
  clang clang-format
  xvfb xauth xdotool x11-utils imagemagick libxcb-damage0-dev libfontconfig-dev
  weston openbox metacity xfwm4 wmctrl
  libxcb1-dev  # the drop test's drag source reads the drop target's answers
  desktop-file-utils appstream
  at-spi2-core python3-pyatspi dbus-daemon dbus-bin dbus-x11
  libglib2.0-bin  # gdbus, a program on the tests' session bus that must end with it
  orca  # the screen reader test hears what it says
  # The command line's manual page, its test fixtures (gnumeric's ssconvert writes the .ods and
  # .xls of another program) and the pandas comparison.
  man-db groff-base python3-openpyxl python3-xlwt python3-pandas gnumeric
  stress-ng  # the CPU load beside `make stress`
  nodejs  # DuckDB and Polars through their npm packages in `make bench`
)

packages=("${run_packages[@]}")
if [[ $set_name == all ]]; then
  packages+=("${test_packages[@]}")

  # The runtime that goes with the default clang (clang-14 on Debian 12): what the installed
  # metapackage depends on, else what the archive's would bring.
  clang_depends=$(dpkg-query -W -f='${Depends}' clang 2>/dev/null ||
    apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: //p')
  clang_major=$(grep -o 'clang-[0-9][0-9]*' <<<"$clang_depends" | head -n1 | cut -d- -f2)
  packages+=("libclang-rt-${clang_major:-14}-dev")
  # A node from elsewhere (NodeSource's) brings its own npm, which Debian's would conflict with.
  command -v npm >/dev/null || packages+=(npm)
fi

# Every package dpkg knows, with its state; "ii" is installed. Packages it has
# never heard of are left out (and make it exit 1).
declare -A installed=()
while read -r name state; do
  [[ $state == ii ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
