#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz, then runs each on its seeds for SECONDS (default 300), one after the other.
#
#   fuzz/run.sh [SECONDS] [TARGET...]    targets: compound_file xlsx_package spreadsheet_ml
#                                                 html_table text_table zip open (default: all)
#
# The seeds are fuzz/corpus/<target> (for open, the seeds of the five workbook shapes) and the
# kept crashers fuzz/regressions/<target>, and, for compound_file and open,
# ../shared/corpus/xls-public or STOCKTAKE_XLS_CORPUS when there; inputs the fuzzer finds go to a
# scratch folder and are thrown away. A crash stops the run with the input in
# build-fuzz/crashes/<target>/: fix the fault, then keep the input in fuzz/regressions/<target>/
# (tests/fuzz reads every file there). scripts/setup.sh test runs each target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
shapes=(compound_file xlsx_package spreadsheet_ml html_table text_table)
all=("${shapes[@]}" zip open)
xls_corpus=${STOCKTAKE_XLS_CORPUS:-../shared/corpus/xls-public}
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
build=${STOCKTAKE_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${STOCKTAKE_FUZZ_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOCKTAKE_FUZZ=ON \
  -DSTOCKTAKE_GUI=OFF -DSTOCKTAKE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
  if [ "$target" = open ]; then seeds=("${shapes[@]/#/fuzz/corpus/}"); else seeds=(fuzz/corpus/"$target"); fi
  [ -d fuzz/regressions/"$target" ] && seeds+=(fuzz/regressions/"$target")
  case $target in compound_file | open) [ -d "$xls_corpus" ] && seeds+=("$xls_corpus") ;; esac
  work=$(mktemp -d)
  crashes="$build/crashes/$target"
  mkdir -p "$crashes"
  echo "== $target: ${seconds} s on ${seeds[*]}"
  status=0
  "$build/fuzz/fuzz_$target" "$work" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$crashes/" || status=$?
  rm -rf "$work"
  if [ "$status" != 0 ]; then
    echo "fuzz/run.sh: $target found a fault; its input is in $crashes/" >&2
    exit "$status"
  fi
done
