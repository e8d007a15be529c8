#!/usr/bin/env bash
# Installs what the project needs (Debian 12), builds it, and then either starts the window
# (`run`) or runs every test (`test`). Called by the README's two commands and by .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libpugixml-dev zlib1g-dev libicu-dev
                libgtest-dev nlohmann-json3-dev fonts-wqy-microhei)
test_packages=(python3-xlrd python3-xlwt python3-openpyxl libreoffice-calc-nogui gnumeric poppler-utils xvfb xauth
               liblnk-utils g++-mingw-w64-x86-64-posix wine64 wine libz-mingw-w64-dev locales dpkg-dev
               clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build_dir=${STOCKTAKE_BUILD_DIR:-build}
build() {
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build_dir" -j"$(nproc)"
}

case "$mode" in
  run)
    install_missing "${build_packages[@]}"
    build
    exec "$build_dir/app/stocktake"
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build
    (cd "$build_dir" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
    # Each reader's fuzz target for a few seconds on its seeds, with ASan and UBSan (clang): a
    # change that crashes on a seed, or soon after, stops here.
    STOCKTAKE_FUZZ_BUILD_DIR="$build_dir-fuzz" fuzz/run.sh 10
    if [ -x scripts/windows-tests.sh ]; then
      # The GDI painter's pages are compared under wine with the Qt painter's, written by the tests above.
      STOCKTAKE_QT_PAGES="$(cd "$build_dir" && pwd)/qt-pages" scripts/windows-tests.sh
    fi
    ;;
  *)
    echo "usage: $0 run|test" >&2; exit 2 ;;
esac
