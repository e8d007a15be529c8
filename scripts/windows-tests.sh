#!/usr/bin/env bash
# Cross-builds the core (engine, file services, steps), its tests and stocktake-cli for 64-bit
# Windows with MinGW-w64 and runs the whole test suite under wine, with code page 936 (Chinese
# Windows) and drive D: mapped to a temporary folder, on Xvfb for the window. Fails when a test fails.
# Called by scripts/setup.sh after the Linux tests; needs the packages setup.sh installs
# (g++-mingw-w64-x86-64-posix wine64 wine libz-mingw-w64-dev locales dpkg-dev xvfb).
#   STOCKTAKE_WINDOWS_BUILD_DIR   build folder (default build-win)
#   STOCKTAKE_WINDOWS_TARGETS     build only these targets (default: all but bench/ and fuzz/)
#   STOCKTAKE_WINDOWS_TESTS       run only the tests matching this ctest -R pattern
#   STOCKTAKE_QT_PAGES            the Qt painter's pages that the GDI painter's are compared with,
#                                 written by the Linux tests (default build/qt-pages)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$(date +%s)
source scripts/windows-deps.sh  # $out, $toolchain, $zlib_args, $jobs, log; the libraries built once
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
xvfb=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$drive_d"
}
trap cleanup EXIT
# The window's test drives it on a display: Xvfb of our own unless one is given. Wine's desktop
# takes the display it finds when the prefix starts, so the display comes first.
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 3>"$drive_d.display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$drive_d.display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$drive_d.display")
  rm -f "$drive_d.display"
fi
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
