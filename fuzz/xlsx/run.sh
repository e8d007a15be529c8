#!/usr/bin/env bash
# Builds the .xlsx fuzz targets with clang and runs each on its seed corpus for SECONDS (default
# 120 each). New inputs go to a scratch folder; a crash is written to crash-* in the current
# folder: keep it in tests/outside/xlsx/fuzz_regressions/<reader>/ (fuzz_regression_test reads them).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-120}
build=build-xlsx-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOCKTAKE_FUZZ=ON \
  -DSTOCKTAKE_GUI=OFF -DSTOCKTAKE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build "$build" --target xlsx_package_fuzz xlsx_spreadsheet_ml_fuzz xlsx_html_table_fuzz -j2
regressions=tests/outside/xlsx/fuzz_regressions
fixtures=tests/outside/xlsx/fixtures
for reader in package spreadsheet_ml html_table; do
  work=$(mktemp -d)
  seeds=$(mktemp -d)
  case $reader in
    package) cp "$fixtures"/*.xlsx "$seeds"/ ;;
    spreadsheet_ml) cp "$fixtures"/*.xml "$seeds"/ ;;
    html_table) cp "$fixtures"/*.htm "$seeds"/ ;;
  esac
  [ -d "$regressions/$reader" ] && cp "$regressions/$reader"/* "$seeds"/ 2>/dev/null || true
  "$build/fuzz/xlsx/xlsx_${reader}_fuzz" "$work" "$seeds" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1
  rm -rf "$work" "$seeds"
done
