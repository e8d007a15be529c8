# Sourced by scripts/windows-tests.sh and scripts/windows-package.sh from the project root: the
# cross build's folders and the libraries that Debian has no MinGW builds of (GoogleTest,
# pugixml, nlohmann-json), built once from Debian's sources into $STOCKTAKE_WINDOWS_BUILD_DIR/deps.
# Sets out, deps, prefix, toolchain, mingw, jobs, zlib_args, sudo and log.
root=$PWD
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
