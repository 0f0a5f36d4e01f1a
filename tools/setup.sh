#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it only calls apt-get
# when something is missing. A stamp beside the build (build/.setup-stamp) records the package
# list once all of it is installed; while the list and the package database are unchanged, a
# second run reads the stamp and nothing else, and otherwise it costs one dpkg query.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
stamp=$root/build/.setup-stamp

packages=(
  # build, tests, benchmarks; ccache and mold make rebuilds cheap
  cmake ninja-build g++ pkg-config python3 libgtest-dev libbenchmark-dev clang libclang-rt-dev ccache mold
  # desktop backend
  qt6-base-dev
  # system sounds
  libcanberra-dev sound-theme-freedesktop
  # fonts
  libfontconfig-dev libfreetype-dev libharfbuzz-dev fonts-unfonts-core fonts-liberation2 fonts-nanum
  # Type 1 faces (common on desktops with printing packages), so that every face format stays covered
  fonts-urw-base35
  # image codecs
  libjpeg62-turbo-dev libpng-dev libgif-dev zlib1g-dev
  # desktop tests and the gallery check
  xvfb xauth xdotool imagemagick x11-utils libx11-dev chromium
  # comparison benchmark only
  libcairo2-dev
)

key=$(printf '%s\n' "${packages[@]}" | cksum)
if [[ -f $stamp && $(<"$stamp") == "$key" && $stamp -nt /var/lib/dpkg/status ]]; then
  exit 0
fi

declare -A installed=()
while IFS='|' read -r state name; do
  [[ $state == ii* ]] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev}|${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

mkdir -p "$(dirname "$stamp")"
printf '%s' "$key" >"$stamp"
