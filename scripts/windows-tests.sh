#!/usr/bin/env bash
# Cross-builds the core (engine, file services, steps), its tests and stocktake-cli for 64-bit
# Windows with MinGW-w64 and runs the whole test suite under wine, with code page 936 (Chinese
# Windows) and drive D: mapped to a temporary folder. Fails when a test fails.
# Called by scripts/setup.sh after the Linux tests; needs the packages setup.sh installs
# (g++-mingw-w64-x86-64-posix wine64 wine libz-mingw-w64-dev locales dpkg-dev).
#   STOCKTAKE_WINDOWS_BUILD_DIR   build folder (default build-win)
#   STOCKTAKE_WINDOWS_TARGETS     build only these targets (default: all but bench/ and fuzz/)
#   STOCKTAKE_WINDOWS_TESTS       run only the tests matching this ctest -R pattern
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$(date +%s)
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo

out=${STOCKTAKE_WINDOWS_BUILD_DIR:-build-win}
mkdir -p "$out"
out=$(cd "$out" && pwd)
deps=$out/deps
prefix=$deps/prefix
toolchain=$root/cmake/mingw-w64-x86_64.cmake
mingw=/usr/x86_64-w64-mingw32
jobs=$(nproc)
export STOCKTAKE_WINDOWS_PREFIX=$prefix

log() { printf '== windows: %s\n' "$*"; }

# --- Libraries without MinGW builds in Debian: built from Debian's source packages -------------
ensure_deb_src() {
  if grep -Eqs '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    return
  fi
  log "adding deb-src entries for apt-get source"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/stocktake-deb-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/stocktake-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# fetch NAME: unpacks Debian's source of NAME into $deps/src/NAME
fetch() {
  local name=$1
  [ -d "$deps/src/$name" ] && return
  ensure_deb_src
  rm -rf "$deps/download-$name" && mkdir -p "$deps/download-$name" "$deps/src"
  (cd "$deps/download-$name" && apt-get source -qq "$name" >/dev/null 2>&1 ||
     apt-get source "$name")
  mv "$(find "$deps/download-$name" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -1)" \
     "$deps/src/$name"
  rm -rf "$deps/download-$name"
}

# build_static NAME SOURCE_DIR CMAKE_ARGS...: builds and installs into $prefix, once
build_static() {
  local name=$1 src=$2; shift 2
  [ -f "$deps/$name.done" ] && return
  log "building $name for Windows"
  cmake -S "$src" -B "$deps/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$deps/build/$name" -j"$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
  # Only the CMake packages: the .pc files name no static dependencies.
  rm -rf "$prefix/lib/pkgconfig" "$prefix/share/pkgconfig"
  touch "$deps/$name.done"
}

zlib_args=(-DZLIB_LIBRARY="$mingw/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw/include")
fetch pugixml
fetch nlohmann-json3
build_static googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
build_static pugixml "$deps/src/pugixml" -DPUGIXML_BUILD_TESTS=OFF
build_static nlohmann-json "$deps/src/nlohmann-json3" -DJSON_BuildTests=OFF -DJSON_Install=ON
deps_done=$(date +%s)

# --- The core, its tests and stocktake-cli ------------------------------------------------------
log "building the core"
cmake -S . -B "$out/core" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DSTOCKTAKE_GUI=OFF "${zlib_args[@]}" >/dev/null
# Everything but the benchmarks and fuzzers, which measure Linux builds: the folders' own targets.
targets=${STOCKTAKE_WINDOWS_TARGETS:-$(sed -n 's/^build \([^ :]*\/all\): phony.*/\1/p' "$out/core/build.ninja" |
                                       grep -Ev '^(bench|fuzz)/')}
# shellcheck disable=SC2086
cmake --build "$out/core" -j"$jobs" --target $targets
built=$(date +%s)

# --- wine: Chinese Windows (code page 936), drive D: a temporary folder -------------------------
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  log "generating the zh_CN.UTF-8 locale"
  if grep -q 'zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  else
    echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
fi
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEPREFIX=${STOCKTAKE_WINEPREFIX:-/tmp/stocktake-wine-$(id -u)}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer prompts
export STOCKTAKE_EXPECT_CP936=1
mkdir -p "$WINEPREFIX"

drive_d=$(mktemp -d /tmp/stocktake-wine-d.XXXXXX)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$drive_d"
}
trap cleanup EXIT
# Without a persistent server every test start sets up and tears down wine, and ctest crawls.
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1
ln -sfn "$drive_d" "$WINEPREFIX/dosdevices/d:"
export STOCKTAKE_SCRATCH_DRIVE_D=1
booted=$(date +%s)

log "running the tests under wine"
status=0
(cd "$out/core" &&
   ctest --output-on-failure -j"$jobs" --timeout 600 ${STOCKTAKE_WINDOWS_TESTS:+-R "$STOCKTAKE_WINDOWS_TESTS"}) ||
  status=$?
finished=$(date +%s)

log "libraries $((deps_done - started)) s, core build $((built - deps_done)) s," \
    "wine start $((booted - built)) s, tests $((finished - booted)) s;" \
    "total $((finished - started)) s"
exit $status
