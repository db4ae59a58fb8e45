#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those that are missing. Non-interactive; uses sudo when not root.
# Silent and quick (one dpkg query) when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland libgl-dev
  qt6-base-private-dev  # the tests deliver drops as the window system does
  libgtest-dev libgmock-dev libbenchmark-dev
  # The distribution's default clang for the fuzzers (its libFuzzer runtime is added below) and
  # clang-format for `make format-check`; the scripts find whichever version is installed.
  clang clang-format
  xvfb xauth xdotool x11-utils imagemagick libxcb-damage0-dev libfontconfig-dev
  weston openbox metacity xfwm4 wmctrl
  desktop-file-utils appstream librsvg2-bin
  locales
  fonts-wqy-microhei fonts-arphic-uming fonts-arphic-ukai fonts-dejavu-core
  qt6-translations-l10n
  at-spi2-core python3-pyatspi dbus-daemon dbus-bin dbus-x11
  # The command line: workbooks, its manual page, its test fixtures and the pandas comparison.
  libquazip1-qt6-dev libfreexl-dev libxlsxwriter-dev man-db groff-base python3-openpyxl python3-xlwt python3-pandas
)

# The runtime that goes with the default clang (clang-14 on Debian 12): what the installed
# metapackage depends on, else what the archive's would bring.
clang_depends=$(dpkg-query -W -f='${Depends}' clang 2>/dev/null ||
  apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: //p')
clang_major=$(grep -o 'clang-[0-9][0-9]*' <<<"$clang_depends" | head -n1 | cut -d- -f2)
packages+=("libclang-rt-${clang_major:-14}-dev")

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
