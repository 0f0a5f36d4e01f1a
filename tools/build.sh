#!/usr/bin/env bash
# tools/build.sh [-q] [-t TARGET]... DIR [CMAKE OPTIONS...]: configures DIR (the first time, or
# again when options are given) and builds the named targets, or everything. With -q the build
# tool's output is shown only when the build fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
quiet=0
targets=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -q) quiet=1; shift ;;
    -t) targets+=("$2"); shift 2 ;;
    *) break ;;
  esac
done
dir=$1
shift

build() {
  if [[ ! -f "$dir/build.ninja" || $# -gt 0 ]]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  fi
  # Ninja itself, not through cmake --build: one process less on every ./run.
  ninja -C "$dir" ${targets[@]+"${targets[@]}"}
}

if ((quiet)); then
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  if ! build "$@" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
else
  build "$@"
fi
