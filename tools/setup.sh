#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it only calls apt-get
# when something is missing, so a second run costs one dpkg query.
set -euo pipefail

packages=(
  # build, tests, benchmarks
  cmake ninja-build g++ pkg-config python3 libgtest-dev libbenchmark-dev clang libclang-rt-dev
  # desktop backend
  qt6-base-dev
  # system sounds
  libcanberra-dev sound-theme-freedesktop
  # fonts
  libfontconfig-dev libfreetype-dev libharfbuzz-dev fonts-unfonts-core fonts-liberation2 fonts-nanum
  # image codecs
  libjpeg62-turbo-dev libpng-dev libgif-dev zlib1g-dev
  # desktop tests and the gallery check
  xvfb xauth xdotool imagemagick x11-utils libx11-dev chromium
  # comparison benchmark only
  libcairo2-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
