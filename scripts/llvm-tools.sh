# shellcheck shell=bash
# Finds LLVM tools by what is installed rather than by a fixed version: Debian
# ships each as `name-N` (and the default version also as plain `name`).
# Sourced by the scripts that need clang, clang-format or llvm-symbolizer.
#
#   llvm_tool <name> [major]   prints the path of the newest <name> or <name>-N on
#                              PATH, or the one whose major version is [major];
#                              fails (status 1, nothing printed) when there is none
#   llvm_major <path>          prints the major version a tool reports

llvm_major() {
  "$1" --version 2>/dev/null | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p' | head -n1
}

llvm_tool() {
  local name=$1 wanted=${2:-} best="" best_major=-1 candidate suffix major
  while read -r candidate; do
    suffix=${candidate#"$name"}
    [[ -z $suffix || $suffix =~ ^-[0-9]+$ ]] || continue
    candidate=$(command -v "$candidate") || continue
    major=$(llvm_major "$candidate")
    [[ -n $major ]] || continue
    if [[ -n $wanted ]]; then
      [[ $major == "$wanted" ]] || continue
    fi
    if ((major > best_major)); then
      best=$candidate
      best_major=$major
    fi
  done < <(compgen -c -- "$name" | sort -u)
  [[ -n $best ]] || return 1
  echo "$best"
}
