#!/usr/bin/env bash
# tools/run_user.sh SOURCE [ARGS...]: builds a user's own Win32 + GDI+ program against the in-tree
# layer and runs it with ARGS (./run hands a path here). SOURCE is one source file, or a folder
# whose .cpp/.cc/.cxx/.c files (not its subfolders) make the program. The build goes through the
# same CMake package and add_win32_program() that an installed kit offers, from this build tree,
# into build/user/NAME; the program runs in the caller's folder, the environment passed through.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source_path=$(realpath "$1")
shift

if [[ -d $source_path ]]; then
  mapfile -t sources < <(find "$source_path" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.c' \) | sort)
  base=$(basename "$source_path")
elif [[ -f $source_path ]]; then
  sources=("$source_path")
  base=$(basename "${source_path%.*}")
else
  echo "run: no such file or folder: $source_path" >&2
  exit 2
fi
if ((${#sources[@]} == 0)); then
  echo "run: no source files (.cpp, .cc, .cxx, .c) in $source_path" >&2
  exit 2
fi
# The target name: the file or folder name, with anything CMake would refuse made an underscore.
name=$(printf '%s' "$base" | tr -c 'A-Za-z0-9_' '_')

# The layer's libraries, then the program as its own small CMake project.
bash "$root/tools/build.sh" -q -t win32main -t user32 -t gdi32 -t comdlg32 -t kernel32 -t gdiplus "$root/build"
dir=$root/build/user/$name
mkdir -p "$dir/project"
{
  echo "cmake_minimum_required(VERSION 3.25)"
  echo "project($name LANGUAGES C CXX)"
  echo "find_package(Win32Gdiplus REQUIRED)"
  printf 'add_win32_program(%s' "$name"
  for s in "${sources[@]}"; do printf ' "%s"' "$s"; done
  echo ")"
} >"$dir/project/CMakeLists.txt.new"
# Rewritten only when it changes, so an unchanged program is not configured again.
if ! cmp -s "$dir/project/CMakeLists.txt.new" "$dir/project/CMakeLists.txt"; then
  mv "$dir/project/CMakeLists.txt.new" "$dir/project/CMakeLists.txt"
else
  rm "$dir/project/CMakeLists.txt.new"
fi

options=(-G Ninja -DWin32Gdiplus_DIR="$root/build/kit")
if command -v ccache >/dev/null; then options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if command -v mold >/dev/null; then options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold); fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if [[ ! -f $dir/build.ninja ]]; then
  cmake -S "$dir/project" -B "$dir" "${options[@]}" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
cmake --build "$dir" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
rm -f "$log"
trap - EXIT
exec "$dir/$name" "$@"
