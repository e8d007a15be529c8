#!/usr/bin/env bash
# Builds the .xls fuzz target with clang and runs it on the seed corpus (our fixtures and, when
# present, the public corpus) for SECONDS (default 300); further arguments go to libFuzzer
# (-max_len=8192 for many small inputs). New inputs go to a scratch folder; a crash is written
# to crash-* in the current folder: keep it in tests/outside/xls/fuzz_regressions.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-300}
build=build-xls-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOCKTAKE_FUZZ=ON \
  -DSTOCKTAKE_GUI=OFF -DSTOCKTAKE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build "$build" --target xls_read_workbook_fuzz -j2
work=$(mktemp -d)
seeds=(tests/outside/xls/fixtures)
[ -d tests/outside/xls/fuzz_regressions ] && seeds+=(tests/outside/xls/fuzz_regressions)
[ -d ../shared/corpus/xls-public ] && seeds+=(../shared/corpus/xls-public)
"$build/fuzz/xls/xls_read_workbook_fuzz" "$work" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 "${@:2}"
rm -rf "$work"
