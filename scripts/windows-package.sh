#!/usr/bin/env bash
# Builds the Windows programs and writes dist/stocktake-windows-x64.zip: the window
# (stocktake.exe), stocktake-cli.exe and 使用说明.txt at its top, each program linked statically
# with no DLL beside it. Installs the cross build's Debian packages when they are missing.
#   STOCKTAKE_WINDOWS_BUILD_DIR   build folder (default build-win)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev python3 googletest)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  s=""; [ "$(id -u)" = 0 ] || s=sudo
  $s apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $s apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

source scripts/windows-deps.sh  # $out, $toolchain, $zlib_args, $jobs, log; the libraries built once

log "building the programs"
cmake -S . -B "$out/core" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DSTOCKTAKE_GUI=OFF "${zlib_args[@]}" >/dev/null
cmake --build "$out/core" -j"$jobs" --target stocktake stocktake-cli

# Only the system's own DLLs may be imported: a store has nothing else.
for exe in stocktake.exe stocktake-cli.exe; do
  foreign=$(x86_64-w64-mingw32-objdump -p "$out/core/app/$exe" | sed -n 's/^\s*DLL Name: //p' |
              grep -Eiv '^(kernel32|user32|gdi32|shell32|ole32|oleaut32|comctl32|comdlg32|advapi32|msvcrt|ws2_32|shlwapi|uxtheme|api-ms-win-[a-z0-9-]*)\.dll$' || true)
  if [ -n "$foreign" ]; then
    echo "$exe needs DLLs a store does not have: $foreign" >&2
    exit 1
  fi
done

mkdir -p dist
python3 - "$out/core/app" app/windows/使用说明.txt dist/stocktake-windows-x64.zip <<'PY'
import os, sys, zipfile
programs, guide, archive = sys.argv[1:]
with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_DEFLATED) as z:  # names in UTF-8 (bit 11)
    for exe in ("stocktake.exe", "stocktake-cli.exe"):
        z.write(os.path.join(programs, exe), exe)
    z.write(guide, "使用说明.txt")
os.replace(archive + ".part", archive)
PY
log "wrote dist/stocktake-windows-x64.zip ($(du -k dist/stocktake-windows-x64.zip | cut -f1) KB)"
