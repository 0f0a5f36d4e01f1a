#!/usr/bin/env bash
# The kit as a user meets it: install into a temporary prefix, build the Hellowin example out of
# tree with CMake (find_package + add_win32_program) and with plain g++ and pkg-config, run both
# headless with a script and check what they drew.
# usage: kit_build_test.sh SOURCE_DIR BUILD_DIR [EXTRA_FLAGS]
src=$1 build=$2 extra=${3:-}
source "$(dirname "$0")/lib.sh"

# Our headers sit in a folder of their own, never straight in include/.
[[ -f $prefix/include/win32-gdiplus/windows.h && -f $prefix/include/win32-gdiplus/gdiplus.h ]] || fail "headers not installed"
[[ ! -e $prefix/include/windows.h ]] || fail "headers installed straight into include/"

# With CMake: the example's own CMakeLists.txt, exactly as in the source tree.
cmake -S "$src/examples/hellowin" -B "$tmp/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" ${launcher[@]+-DCMAKE_CXX_COMPILER_LAUNCHER="${launcher[*]}"} -DCMAKE_CXX_FLAGS="$extra" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log"; fail "configure"; }
cmake --build "$tmp/cmake" >>"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log"; fail "CMake build"; }
[[ -f $tmp/cmake/fonts/aliases.conf ]] || fail "add_win32_program did not copy the font alias file beside the program"

# With pkg-config, the font alias file copied by hand from where the .pc file says it is.
mkdir -p "$tmp/pc/fonts"
compile_pc "$tmp/pc/hellowin" "$src/examples/hellowin/hellowin.cpp" || fail "pkg-config build"
cp "$(pkg-config --variable=fontaliases win32-gdiplus)" "$tmp/pc/fonts/aliases.conf"

printf 'size 480 320\nsnapshot shot.png\n' >"$tmp/script.txt"
for kind in cmake pc; do
  (cd "$tmp/$kind" && WIN32_BACKEND=headless WIN32_SCRIPT="$tmp/script.txt" WIN32_TRACE="$tmp/$kind.trace" \
     ./hellowin) || fail "$kind: hellowin exited with $?"
  mv "$tmp/shot.png" "$tmp/$kind.png"
  for line in "window Hellowin" "title Hello, GDI+" "gdiplus shutdown" "exit 0"; do
    grep -qxF "$line" "$tmp/$kind.trace" || fail "$kind: no trace line '$line'"
  done
  # The sky's gradient, the sun and its rim, the meadow, the house and its outline, the roof, the
  # white below, and both greetings (GDI+ text in dark blue, GDI text in black).
  python3 "$(dirname "$0")/snapshot_check.py" "$tmp/$kind.png" size=480x320 5,2=2864c8~6 5,150=b5d4fc~8 \
    65,55=ffc800 31,55=e67800 200,180=3ca03c 350,150=f0e6c8 300,140=000000 350,90=c81e1e 240,300=ffffff \
    'ink:20,215,250,250=14145a~40>=150' 'ink:20,258,330,280=000000~60>=100' || fail "$kind: snapshot"
done
cmp -s "$tmp/cmake.png" "$tmp/pc.png" || fail "the two builds drew different pictures"
echo "kit: installed, built with CMake and with pkg-config, both ran and drew the scene"
