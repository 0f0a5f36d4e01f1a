# Shared by the kit tests: a temporary prefix with the kit installed, and the compiler set-up of
# an out-of-tree build (ccache and mold when they are there, the sanitizer flags of this build).
# Expects: src (the source tree), build (this build tree), extra (flags for every compile and link).
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }

launcher=()
if command -v ccache >/dev/null; then
  # Paths below the temporary folder are hashed relative to it, so repeated runs hit the cache.
  export CCACHE_BASEDIR=$tmp CCACHE_NOHASHDIR=1
  launcher=(ccache)
fi
ldflags=$extra
if command -v mold >/dev/null; then ldflags="$ldflags -fuse-ld=mold"; fi
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}

cxx=${CXX:-g++}

fail() { echo "FAIL: $*" >&2; exit 1; }

# compile_pc OUT SOURCE [FLAGS...]: a plain g++ build with the flags pkg-config gives; FLAGS come
# after them, so they can undo one (-fno-short-wchar, -UUNICODE).
compile_pc() {
  local out=$1 source=$2
  shift 2
  # shellcheck disable=SC2046
  ${launcher[@]+"${launcher[@]}"} "$cxx" $extra $(pkg-config --cflags win32-gdiplus) "$@" -o "$out" "$source" \
    $ldflags $(pkg-config --libs win32-gdiplus)
}
